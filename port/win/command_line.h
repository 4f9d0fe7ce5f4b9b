// The process's command line as one text, rebuilt from argv with the
// platform's quoting so that code written for a single command-line string
// can read it.
#pragma once

#include <string>

namespace port::win {

// Stores the command line of the process; the program entry calls it once.
void setCommandLine(int argc, const char* const* argv);

// The stored command line; empty until setCommandLine ran.
const std::string& getCommandLine();

// One argument quoted as the platform's argument splitter expects it back.
std::string quoteArgument(const std::string& arg);

}  // namespace port::win
