/*
 * Both constructors turn their input into a list of words and hand it to readWords, which fills
 * the options_ map. The getters look names up in that map without the prefix and convert the
 * stored text at each call, so nothing is checked while parsing.
 */
#include "core/system/cmd_line.h"

#include <vector>

#include "core/str/convert.h"
#include "core/str/string_utils.h"

namespace kx::app {

// One pass over the words: with the prefix "--", the words "game --level 3 --fast" store level as
// "3" and fast as an empty string.
template <typename Words>
void CmdLine::readWords(const Words& words, size_t first, const std::string& prefix) {
    for (size_t i = first; i < words.size(); ++i) {
        const std::string word = words[i];
        if (!str::startsWith(word, prefix)) {
            continue;
        }
        std::string name = word.substr(prefix.size());
        std::string value;
        // "--name=value" is the same option as "--name value".
        if (const size_t equals = name.find('='); equals != std::string::npos) {
            // Copied before resize cuts it off the name. Only the first "=" splits, so "--a=b=c"
            // gives a the value "b=c".
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < words.size() && !str::startsWith(words[i + 1], prefix)) {
            // Moves i as well, so the loop does not visit the value as a word of its own.
            value = words[++i];
        }
        // A repeated option keeps its last value, even an empty one.
        options_[name] = value;
    }
}

CmdLine::CmdLine(const char* text, const std::string& prefix) {
    if (text) {
        readWords(str::split(std::string(text), " ", false), 1, prefix);
    }
}

CmdLine::CmdLine(s32 count, char** arguments, const std::string& prefix) {
    if (count < 2 || !arguments) {
        return;
    }
    std::vector<std::string> words;
    for (s32 i = 0; i < count; ++i) {
        // A null argument becomes an empty word, since std::string cannot be built from null.
        words.emplace_back(arguments[i] ? arguments[i] : "");
    }
    readWords(words, 1, prefix);
}

bool CmdLine::has(const std::string& name) const {
    // Tells an option given without a value from an absent one, which getString cannot.
    return options_.count(name) != 0;
}

std::string CmdLine::getString(const std::string& name) const {
    const auto it = options_.find(name);
    return it == options_.end() ? std::string() : it->second;
}

s32 CmdLine::getInteger(const std::string& name) const {
    return str::parseS32(getString(name), nullptr);
}

float CmdLine::getReal(const std::string& name) const {
    return str::parseReal(getString(name), nullptr);
}

bool CmdLine::getBool(const std::string& name) const {
    return str::parseBool(getString(name), nullptr);
}

}  // namespace kx::app
