/*
 * Finds the tokens of a file once, in load, and stores their offsets and lengths. getToken cuts
 * the characters out of the kept text or reads them from the open file, and the wide and search
 * methods build on it. Construction and assignment both go through load, which expects an empty
 * list because it appends.
 */
#include "core/str/token_list.h"

#include <limits>

#include "core/fs/fs.h"
#include "core/str/convert.h"

namespace kx::str {

namespace {
constexpr s32 dataFileSystem = 0;
}

TokenList::TokenList(const std::string& fileName, bool keepText)
    : fileName_(fileName), keepText_(keepText) {
    load();
}

TokenList::TokenList(const TokenList& other) : TokenList(other.fileName_, other.keepText_) {}

TokenList& TokenList::operator=(const TokenList& other) {
    if (this != &other) {
        // The old contents must go first: load may return early, and would then leave them in
        // place.
        tokens_.clear();
        file_.reset();
        text_.clear();
        fileName_ = other.fileName_;
        keepText_ = other.keepText_;
        load();
    }
    return *this;
}

TokenList::~TokenList() = default;

void TokenList::load() {
    file_ = fs::open(fileName_, fs::openmode::read, dataFileSystem);
    if (!file_) {
        return;
    }
    u32 size = file_->getLength();
    // Token offsets and lengths are 32-bit signed.
    if (size > static_cast<u32>(std::numeric_limits<s32>::max())) {
        file_.reset();
        return;
    }
    std::string bytes(size, '\0');
    u32 count = bytes.empty() ? 0 : file_->read(bytes.data(), static_cast<u32>(bytes.size()));
    // Cut to what was read, so that the kept text has no zero padding.
    bytes.resize(count);
    s32 start = 0;
    s32 length = 0;
    for (u32 i = 0; i < count; ++i) {
        char c = bytes[i];
        // Runs of separators give no tokens: "ab,,c" followed by CR LF stores (0, 2) and (4, 1).
        if (c == '\n' || c == '\r' || c == ',') {
            if (length > 0) {
                tokens_.emplace_back(start, length);
            }
            start = static_cast<s32>(i) + 1;
            length = 0;
        } else {
            ++length;
        }
    }
    // The last token may end with the data instead of a separator.
    if (length > 0) {
        tokens_.emplace_back(start, length);
    }
    if (keepText_) {
        text_ = std::move(bytes);
        file_.reset();
    }
}

std::string TokenList::getToken(s32 index) const {
    if (index < 0 || index >= getTokenCount()) {
        return {};
    }
    auto [offset, length] = tokens_[static_cast<size_t>(index)];
    if (keepText_) {
        return text_.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
    }
    // Moves the position of the open file, although the method is const.
    if (!file_ || !file_->seek(offset, fs::seekorigin::begin)) {
        return {};
    }
    std::string token(static_cast<size_t>(length), '\0');
    token.resize(file_->read(token.data(), static_cast<u32>(length)));
    return token;
}

std::wstring TokenList::getTokenWide(s32 index) const {
    return widen(getToken(index));
}

s32 TokenList::indexOf(const std::string& text) const {
    for (s32 i = 0; i < getTokenCount(); ++i) {
        // Without kept text, each comparison reads the token from the file.
        if (getToken(i) == text) {
            return i;
        }
    }
    return -1;
}

// An empty text gives -1 without a search; load stores no token of length 0.
s32 TokenList::indexOf(const std::wstring& text) const {
    // A text that does not narrow (a character above 127) finds nothing.
    std::string narrowed = narrow(text, nullptr);
    return narrowed.empty() ? -1 : indexOf(narrowed);
}

}  // namespace kx::str
