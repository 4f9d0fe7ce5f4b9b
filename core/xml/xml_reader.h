// Non-validating pull parser for the engine's XML files: each read() moves to the next node.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/code/types.h"

namespace kx::fs {
class File;
}

namespace kx::xml {

enum XmlNodeType : s32 {
    None = 0,
    Element = 1,
    EndElement = 2,
    Text = 3,
    Comment = 4,
    CData = 5,
    Declaration = 6,
};

// The one empty string handed out for missing attributes by every reader.
const std::string& emptyString();

// Parses a decimal number with the engine's own rules (no exponent without a fraction, a
// lower-case "e" only) and returns the position after the last byte used.
const char* parseNumber(const char* text, float& out);

class IXmlReader {
public:
    using Attribute = std::pair<std::string, std::string>;

    virtual ~IXmlReader() = default;
    virtual bool read() = 0;

    s32 getNodeType() const { return nodeType_; }
    const std::string& getName() const { return name_; }
    const std::string& getText() const { return name_; }
    bool isEmptyElement() const { return emptyElement_; }

    u32 getAttributeCount() const { return attributeCount_; }
    const std::string& getAttributeName(u32 index) const;
    const std::string& getAttributeValue(u32 index) const;
    const std::string& getAttribute(const std::string& name) const;
    float getAttributeAsReal(const std::string& name) const;
    s32 getAttributeAsInteger(const std::string& name) const;
    float getAttributeValueAsReal(s32 index) const;
    s32 getAttributeValueAsInteger(s32 index) const;

protected:
    void setNodeType(s32 type) { nodeType_ = type; }
    void setName(std::string name) { name_ = std::move(name); }
    void setEmptyElement(bool empty) { emptyElement_ = empty; }
    // Only the count drops: the strings of earlier elements keep their storage for the next.
    void clearAttributes() { attributeCount_ = 0; }
    void addAttribute(std::string name, std::string value) {
        Attribute& slot = nextAttribute();
        slot.first = std::move(name);
        slot.second = std::move(value);
    }
    void resetNode();

    // The scanner's forms of the above: bytes copied into the reused strings.
    std::string& assignName(const char* begin, const char* end) {
        name_.assign(begin, static_cast<size_t>(end - begin));
        return name_;
    }
    std::string& addAttribute(const char* nameBegin, const char* nameEnd, const char* valueBegin,
                              const char* valueEnd) {
        Attribute& slot = nextAttribute();
        slot.first.assign(nameBegin, static_cast<size_t>(nameEnd - nameBegin));
        slot.second.assign(valueBegin, static_cast<size_t>(valueEnd - valueBegin));
        return slot.second;
    }

private:
    Attribute& nextAttribute() {
        if (attributeCount_ == attributes_.size()) {
            attributes_.emplace_back();
        }
        return attributes_[attributeCount_++];
    }

    s32 nodeType_ = None;
    std::string name_;
    // The current element's attributes are the first attributeCount_ entries.
    std::vector<Attribute> attributes_;
    u32 attributeCount_ = 0;
    bool emptyElement_ = false;
};

class XmlFileReader : public IXmlReader {
public:
    XmlFileReader() = default;
    XmlFileReader(const XmlFileReader&) = delete;
    XmlFileReader& operator=(const XmlFileReader&) = delete;

    bool open(const std::string& path, s32 fileSystemId);
    bool open(const std::shared_ptr<fs::File>& file);
    bool loadFile(const std::shared_ptr<fs::File>& file);

    bool read() override;

    // Replaces the five predefined entities in place; a replaced character is never decoded
    // again, and numeric references stay as written.
    static void decodeEntities(std::string& text);

protected:
    // Takes a copy of a document already in memory.
    bool loadBytes(const char* data, size_t size);
    // Reads a document in place, without a copy; the bytes must outlive the reading. The scans
    // stop at the end of the bytes, so no zero byte has to follow them.
    bool viewBytes(const char* data, size_t size);

private:
    void closeDocument();
    // Takes a buffer of size + 1 bytes whose last byte is zero.
    void adopt(std::unique_ptr<char[]> buffer, u32 size);
    bool parseNode();
    bool parseText(const char* begin, const char* end);
    void parseElement();
    void parseEndElement();
    void parseComment();
    bool parseCData();
    void skipDeclaration();

    std::unique_ptr<char[]> buffer_;
    const char* cursor_ = nullptr;
    const char* start_ = nullptr;
    s32 size_ = 0;
};

}  // namespace kx::xml
