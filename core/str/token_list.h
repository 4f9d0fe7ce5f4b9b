// A small text file read as a list of names separated by line breaks and commas,
// handed out by index (the asset namespace list is one).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/code/types.h"

namespace kx::fs {
class File;
}

namespace kx::str {

class TokenList {
public:
    // Reads the file through file system 0; a missing or empty file gives no tokens.
    // With keepText the text is kept in memory and the file closed; without it the
    // file stays open and each token is read from it when asked for.
    TokenList(const std::string& fileName, bool keepText);
    // Reads the other list's file again.
    TokenList(const TokenList& other);
    TokenList& operator=(const TokenList& other);
    ~TokenList();

    s32 getTokenCount() const { return static_cast<s32>(tokens_.size()); }
    // Empty for an index outside the list.
    std::string getToken(s32 index) const;
    std::wstring getTokenWide(s32 index) const;
    // The first token equal to the text, or -1.
    s32 indexOf(const std::string& text) const;
    s32 indexOf(const std::wstring& text) const;

private:
    void load();

    std::vector<std::pair<s32, s32>> tokens_;  // offset and length in the file
    std::shared_ptr<fs::File> file_;
    std::string fileName_;
    std::string text_;
    bool keepText_;
};

}  // namespace kx::str
