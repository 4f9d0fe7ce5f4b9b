#include "port/win/text_convert.h"

namespace port::win {

bool utf8ToUtf16(const std::string& text, std::wstring& out, size_t maxUnits) {
    std::wstring result;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        unsigned length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (unsigned k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            result += wchar_t(0xD800 + (c >> 10));
            result += wchar_t(0xDC00 + (c & 0x3FF));
        } else {
            result += wchar_t(c);
        }
        i += length;
    }
    if (result.size() > maxUnits) {
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace port::win
