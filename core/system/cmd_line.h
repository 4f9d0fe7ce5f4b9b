// The program's command line as a map of named options with typed getters.
#pragma once

#include <map>
#include <string>

#include "core/code/types.h"

namespace kx::app {

class CmdLine {
public:
    // Words are split at blanks (quotes mean nothing); the first word, the
    // program, is skipped. A word with the prefix is an option; the next word
    // is its value unless it has the prefix too. Other words are ignored.
    CmdLine(const char* text, const std::string& prefix);
    // The same over an argument vector, each argument one word.
    CmdLine(s32 count, char** arguments, const std::string& prefix);

    bool has(const std::string& name) const;
    // Empty when absent or given without a value.
    std::string getString(const std::string& name) const;
    // 0 (false) when absent or not a number (boolean).
    s32 getInteger(const std::string& name) const;
    float getReal(const std::string& name) const;
    bool getBool(const std::string& name) const;
    void clear() { options_.clear(); }

    const std::map<std::string, std::string>& getOptions() const { return options_; }

private:
    template <typename Words>
    void readWords(const Words& words, size_t first, const std::string& prefix);

    std::map<std::string, std::string> options_;
};

}  // namespace kx::app
