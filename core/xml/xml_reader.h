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

class XmlNode;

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
    void clearAttributes() {
        attributeCount_ = 0;
        spans_.clear();
    }
    void addAttribute(std::string name, std::string value) {
        fillAttributes();
        spans_.clear();  // all are strings now
        if (attributeCount_ == attributes_.size()) {
            attributes_.emplace_back();
        }
        Attribute& slot = attributes_[attributeCount_++];
        slot.first = std::move(name);
        slot.second = std::move(value);
    }
    void resetNode();

    // The scanner's forms of the above. An attribute is kept as where its name and value lie
    // in the document, and copied into strings only when they are asked for; the tree builder
    // copies from the document directly.
    std::string& assignName(const char* begin, const char* end) {
        name_.assign(begin, static_cast<size_t>(end - begin));
        return name_;
    }
    // The end of the bytes the spans lie in: the builder may read a little past a value as
    // long as it stays before this.
    void setSpanBytesEnd(const char* end) { spanBytesEnd_ = end; }
    void addAttributeSpan(const char* nameBegin, const char* nameEnd, const char* valueBegin,
                          const char* valueEnd, bool hasEntities) {
        spans_.push_back({nameBegin, static_cast<u32>(nameEnd - nameBegin), valueBegin,
                          static_cast<u32>(valueEnd - valueBegin), hasEntities});
        spansFilled_ = false;
        ++attributeCount_;
    }

private:
    friend std::unique_ptr<XmlNode> buildTree(IXmlReader& reader, bool stopAfterRoot);

    struct Span {
        const char* name;
        u32 nameLength;
        const char* value;
        u32 valueLength;
        bool hasEntities;
    };

    // Copies the attributes still kept as spans into their strings.
    void fillAttributes() const {
        if (!spansFilled_) {
            fillFromSpans();
        }
    }
    void fillFromSpans() const;

    s32 nodeType_ = None;
    std::string name_;
    // The current element's attributes are the first attributeCount_ entries; the last
    // spans_.size() of them lie in the document and are strings only once filled.
    mutable std::vector<Attribute> attributes_;
    std::vector<Span> spans_;
    const char* spanBytesEnd_ = nullptr;
    mutable bool spansFilled_ = true;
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
