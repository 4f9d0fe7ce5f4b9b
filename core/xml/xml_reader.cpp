#include "core/xml/xml_reader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kx::xml {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Byte classes of the scans, one table lookup per byte.
enum : unsigned char {
    kBlank = 1,
    kEndsName = 2,
    kEndsAttributeName = 4,
    kQuote = 8,
    kEndsText = 16,
    kStopsValue = 32,  // a quote, a line break or an ampersand inside a value
};

constexpr std::array<unsigned char, 256> makeClasses() {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\r'}) {
        t[c] |= kBlank | kEndsName | kEndsAttributeName;
    }
    t['>'] |= kEndsName;
    t['='] |= kEndsAttributeName;
    t['"'] |= kQuote;
    t['\''] |= kQuote;
    for (unsigned char c : {'"', '\'', '\r', '\n', '&'}) {
        t[c] |= kStopsValue;
    }
    t['<'] |= kEndsText;
    t[0] |= kEndsText;
    return t;
}

constexpr std::array<unsigned char, 256> kClasses = makeClasses();

bool is(char c, unsigned char mask) {
    return (kClasses[static_cast<unsigned char>(c)] & mask) != 0;
}

// The first byte from p on that has one of the classes, or end.
const char* scanTo(const char* p, const char* end, unsigned char mask) {
    while (p != end && !is(*p, mask)) {
        ++p;
    }
    return p;
}

// The same for a class of at most five bytes, given as those bytes (repeats fill the rest):
// sixteen bytes at a time while that many remain, then byte by byte. Only for the longer runs
// (text between tags, values): names are so short that the byte loop is quicker.
template <char A, char B, char C, char D, char E>
const char* scanToAny(const char* p, const char* end, unsigned char mask) {
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi8(A), b = _mm_set1_epi8(B), c = _mm_set1_epi8(C);
    const __m128i d = _mm_set1_epi8(D), e = _mm_set1_epi8(E);
    while (end - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(x, b)),
                                      _mm_or_si128(_mm_cmpeq_epi8(x, c), _mm_cmpeq_epi8(x, d))),
                         _mm_cmpeq_epi8(x, e));
        const int bits = _mm_movemask_epi8(hit);
        if (bits != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(bits));
        }
        p += 16;
    }
#endif
    return scanTo(p, end, mask);
}

const char* scanToEndOfText(const char* p, const char* end) {
    return scanToAny<'<', '\0', '<', '<', '<'>(p, end, kEndsText);
}

// Inside a value quoted by q: the closing quote, a line break or an ampersand.
const char* scanInValue(const char* p, const char* end, char q) {
    if (q == '"') {
        return scanToAny<'"', '\r', '\n', '&', '"'>(p, end, kStopsValue);
    }
    return scanToAny<'\'', '\r', '\n', '&', '\''>(p, end, kStopsValue);
}

// The C library's white space, which strtol skips.
bool isSpace(char c) {
    return isBlank(c) || c == '\v' || c == '\f';
}

// strtol in base 10 with a 32-bit result that saturates at its limits.
const char* parseLong32(const char* text, s32& out) {
    const char* p = text;
    while (isSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') {
        out = 0;
        return text;
    }
    // Accumulate the magnitude in 64 bits, stopping once it can no longer fit.
    constexpr s64 kLimit = s64{std::numeric_limits<s32>::max()} + 1;
    s64 magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (magnitude <= kLimit) {
            magnitude = magnitude * 10 + (*p - '0');
        }
    }
    if (negative) {
        out = magnitude >= kLimit ? std::numeric_limits<s32>::min() : static_cast<s32>(-magnitude);
    } else {
        out = magnitude >= kLimit ? std::numeric_limits<s32>::max() : static_cast<s32>(magnitude);
    }
    return p;
}

constexpr float kFractionScale[16] = {0.0f,  1e-1f, 1e-2f,  1e-3f,  1e-4f,  1e-5f,  1e-6f,  1e-7f,
                                      1e-8f, 1e-9f, 1e-10f, 1e-11f, 1e-12f, 1e-13f, 1e-14f, 1e-15f};

float fractionScale(std::ptrdiff_t digits) {
    if (digits < 16) {
        return kFractionScale[digits];
    }
    return static_cast<float>(std::pow(10.0, -static_cast<double>(digits)));
}

// Float to integer by truncation toward zero, clamped where the float lies outside s32.
s32 truncateToS32(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<s32>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<s32>::min();
    }
    return static_cast<s32>(value);
}

// Double to float, going to infinity where the value lies beyond the float range.
float toFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -kMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

float parseValue(const std::string& text) {
    float value = 0.0f;
    parseNumber(text.c_str(), value);
    return value;
}

const char* find(const char* from, const char* end, char c) {
    const void* hit = std::memchr(from, c, static_cast<size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
}

const char* find(const char* from, const char* end, std::string_view pattern) {
    std::string_view hay(from, static_cast<size_t>(end - from));
    size_t at = hay.find(pattern);
    return at == std::string_view::npos ? end : from + at;
}

struct Entity {
    std::string_view name;  // with its closing semicolon
    char character;
};

constexpr Entity kEntities[] = {
    {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''},
};

}  // namespace

const std::string& emptyString() {
    static const std::string empty;
    return empty;
}

const char* parseNumber(const char* text, float& out) {
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    s32 whole = 0;
    p = parseLong32(p, whole);
    float value = static_cast<float>(whole);
    if (*p == '.') {
        const char* fractionStart = p + 1;
        s32 fraction = 0;
        p = parseLong32(fractionStart, fraction);
        value += static_cast<float>(fraction) * fractionScale(p - fractionStart);
        if (*p == 'e') {
            s32 exponent = 0;
            p = parseLong32(p + 1, exponent);
            value = toFloat(value * std::pow(10.0, static_cast<double>(exponent)));
        }
    }
    out = negative ? -value : value;
    return p;
}

// ---------------------------------------------------------------------------------------------
// IXmlReader

void IXmlReader::fillFromSpans() const {
    const size_t first = attributeCount_ - spans_.size();
    if (attributes_.size() < attributeCount_) {
        attributes_.resize(attributeCount_);
    }
    for (size_t i = 0; i < spans_.size(); ++i) {
        const Span& span = spans_[i];
        Attribute& slot = attributes_[first + i];
        slot.first.assign(span.name, span.nameLength);
        slot.second.assign(span.value, span.valueLength);
        if (span.hasEntities) {
            XmlFileReader::decodeEntities(slot.second);
        }
    }
    spansFilled_ = true;
}

const std::string& IXmlReader::getAttributeName(u32 index) const {
    fillAttributes();
    return index < attributeCount_ ? attributes_[index].first : emptyString();
}

const std::string& IXmlReader::getAttributeValue(u32 index) const {
    fillAttributes();
    return index < attributeCount_ ? attributes_[index].second : emptyString();
}

const std::string& IXmlReader::getAttribute(const std::string& name) const {
    fillAttributes();
    for (u32 i = 0; i < attributeCount_; ++i) {
        if (attributes_[i].first == name) {
            return attributes_[i].second;
        }
    }
    return emptyString();
}

float IXmlReader::getAttributeAsReal(const std::string& name) const {
    return parseValue(getAttribute(name));
}

s32 IXmlReader::getAttributeAsInteger(const std::string& name) const {
    return truncateToS32(getAttributeAsReal(name));
}

float IXmlReader::getAttributeValueAsReal(s32 index) const {
    if (index < 0) {
        return 0.0f;
    }
    return parseValue(getAttributeValue(static_cast<u32>(index)));
}

s32 IXmlReader::getAttributeValueAsInteger(s32 index) const {
    return truncateToS32(getAttributeValueAsReal(index));
}

void IXmlReader::resetNode() {
    nodeType_ = None;
    name_.clear();
    clearAttributes();
    emptyElement_ = false;
}

// ---------------------------------------------------------------------------------------------
// XmlFileReader: loading

void XmlFileReader::closeDocument() {
    buffer_.reset();
    cursor_ = nullptr;
    start_ = nullptr;
    size_ = 0;
    setSpanBytesEnd(nullptr);
    resetNode();
}

bool XmlFileReader::loadBytes(const char* data, size_t size) {
    closeDocument();
    if (size == 0 || size >= static_cast<size_t>(std::numeric_limits<s32>::max())) {
        return false;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size + 1]);
    if (!buffer) {
        return false;
    }
    std::memcpy(buffer.get(), data, size);
    buffer[size] = '\0';
    adopt(std::move(buffer), static_cast<u32>(size));
    return true;
}

bool XmlFileReader::viewBytes(const char* data, size_t size) {
    closeDocument();
    if (data == nullptr || size == 0 ||
        size >= static_cast<size_t>(std::numeric_limits<s32>::max())) {
        return false;
    }
    start_ = data;
    cursor_ = data;
    size_ = static_cast<s32>(size);
    setSpanBytesEnd(data + size);
    return true;
}

void XmlFileReader::adopt(std::unique_ptr<char[]> buffer, u32 size) {
    // The zero byte after the document stops every scan that looks one byte ahead.
    buffer_ = std::move(buffer);
    start_ = buffer_.get();
    cursor_ = start_;
    size_ = static_cast<s32>(size);
    setSpanBytesEnd(start_ + size);
}

// ---------------------------------------------------------------------------------------------
// XmlFileReader: scanning. Every scan stops at the end of the loaded bytes.

bool XmlFileReader::read() {
    if (!cursor_ || cursor_ - start_ >= size_ || *cursor_ == '\0') {
        return false;
    }
    return parseNode();
}

bool XmlFileReader::parseNode() {
    const char* const end = start_ + size_;
    const char* textStart = cursor_;
    cursor_ = scanToEndOfText(cursor_, end);
    if (cursor_ == end || *cursor_ == '\0') {
        return false;
    }
    if (cursor_ > textStart && parseText(textStart, cursor_)) {
        return true;
    }
    ++cursor_;
    switch (cursor_ == end ? '\0' : *cursor_) {
        case '!':
            if (!parseCData()) {
                parseComment();
            }
            break;
        case '/': parseEndElement(); break;
        case '?': skipDeclaration(); break;
        default: parseElement(); break;
    }
    return true;
}

bool XmlFileReader::parseText(const char* begin, const char* end) {
    const char* p = begin;
    while (p < end && is(*p, kBlank)) {
        ++p;
    }
    if (p == end) {
        return false;
    }
    std::string& text = assignName(begin, end);
    if (std::memchr(p, '&', static_cast<size_t>(end - p)) != nullptr) {
        decodeEntities(text);
    }
    setNodeType(Text);
    return true;
}

void XmlFileReader::parseElement() {
    const char* const end = start_ + size_;
    setNodeType(Element);
    setEmptyElement(false);
    clearAttributes();

    // A local cursor: the attribute spans hold pointers of the same type, and storing one
    // would otherwise make the compiler reload the member after every attribute.
    const char* p = cursor_;
    const char* nameStart = p;
    p = scanTo(p, end, kEndsName);
    const char* nameEnd = p;
    bool empty = false;

    while (p < end && *p != '>') {
        const char c = *p;
        if (is(c, kBlank)) {
            ++p;
            continue;
        }
        if (c == '/') {
            // The byte after the slash is taken to be the closing ">".
            ++p;
            empty = true;
            break;
        }
        const char* attributeStart = p;
        p = scanTo(p, end, kEndsAttributeName);
        const char* attributeEnd = p;
        if (p < end) {
            ++p;
        }
        p = scanTo(p, end, kQuote);
        if (p == end) {
            cursor_ = p;
            return;  // no opening quote: the element keeps what it has read
        }
        const char quote = *p++;
        const char* valueStart = p;
        bool entities = false;
        while ((p = scanInValue(p, end, quote)) != end && *p != quote) {
            const char v = *p;
            if (v == '\r' || v == '\n') {
                cursor_ = p;
                return;  // the next read resumes at the line break
            }
            entities |= v == '&';
            ++p;
        }
        if (p == end) {
            cursor_ = p;
            return;  // no closing quote
        }
        addAttributeSpan(attributeStart, attributeEnd, valueStart, p, entities);
        ++p;
    }

    if (nameEnd > nameStart && nameEnd[-1] == '/') {
        --nameEnd;
        empty = true;
    }
    setEmptyElement(empty);
    assignName(nameStart, nameEnd);
    if (p < end) {
        ++p;
    }
    cursor_ = p;
}

void XmlFileReader::parseEndElement() {
    const char* const end = start_ + size_;
    setNodeType(EndElement);
    setEmptyElement(false);
    clearAttributes();
    const char* nameStart = cursor_ + 1;
    const char* close = nameStart < end ? find(nameStart, end, '>') : end;
    assignName(std::min(nameStart, end), close);
    cursor_ = close == end ? end : close + 1;
}

void XmlFileReader::parseComment() {
    const char* const end = start_ + size_;
    setNodeType(Comment);
    const char* from = cursor_ + 1;
    const char* close = find(from, end, std::string_view("-->"));
    // The text is what lies between "<!--" and "-->"; no caller reads it.
    const char* textStart = from;
    for (int i = 0; i < 2 && textStart < close && *textStart == '-'; ++i) {
        ++textStart;
    }
    assignName(textStart, close);
    cursor_ = close == end ? end : close + 3;
}

bool XmlFileReader::parseCData() {
    const char* const end = start_ + size_;
    if (cursor_ + 1 >= end || cursor_[1] != '[') {
        return false;
    }
    setNodeType(CData);
    // Step over "![CDATA[" without checking the word.
    for (int i = 0; i < 8; ++i) {
        if (cursor_ == end || *cursor_ == '\0') {
            return true;  // too close to the end: the name keeps its previous value
        }
        ++cursor_;
    }
    const char* close = find(cursor_, end, std::string_view("]]>"));
    if (close == end) {
        assignName(cursor_, cursor_);
        cursor_ = end;
        return true;
    }
    assignName(cursor_, close);
    cursor_ = close + 3;
    return true;
}

void XmlFileReader::skipDeclaration() {
    const char* const end = start_ + size_;
    setNodeType(Declaration);
    const char* close = find(cursor_, end, '>');
    cursor_ = close == end ? end : close + 1;
}

void XmlFileReader::decodeEntities(std::string& text) {
    size_t p = text.find('&');
    if (p == std::string::npos) {
        return;
    }
    // One pass in place: the write position never passes the read position, and the search
    // always resumes after the character written for an entity, so what a replacement
    // produced is never decoded again.
    char* const data = text.data();
    const size_t n = text.size();
    size_t in = p;
    size_t out = p;
    while (in < n) {
        const char c = data[in];
        if (c == '&' && (in + 1 >= n || data[in + 1] != ' ')) {
            const std::string_view rest(data + in + 1, n - in - 1);
            bool replaced = false;
            for (const Entity& entity : kEntities) {
                if (rest.substr(0, entity.name.size()) == entity.name) {
                    data[out++] = entity.character;
                    in += 1 + entity.name.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                continue;
            }
        }
        data[out++] = c;
        ++in;
    }
    text.resize(out);
}

}  // namespace kx::xml
