#include "port/win/command_line.h"

namespace port::win {

namespace {

std::string& commandLine() {
    static std::string text;
    return text;
}

}  // namespace

std::string quoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        return arg;
    }
    // Backslashes are literal unless they precede a quote: double those,
    // and the run before the closing quote.
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

void setCommandLine(int argc, const char* const* argv) {
    std::string text;
    for (int i = 0; i < argc; ++i) {
        if (argv[i] == nullptr) {
            break;
        }
        if (i > 0) {
            text += ' ';
        }
        text += quoteArgument(argv[i]);
    }
    commandLine() = std::move(text);
}

const std::string& getCommandLine() {
    return commandLine();
}

}  // namespace port::win
