#include "core/xml/xml_node.h"

#include <cstring>

#include "core/xml/xml_reader.h"

namespace kx::xml {

XmlNode::~XmlNode() {
    if (!child_ && !sibling_) {
        return;
    }
    // Children before siblings: document order, which is the order a built tree's nodes lie
    // in its arena.
    std::vector<std::unique_ptr<XmlNode>> pending;
    if (sibling_) {
        pending.push_back(std::move(sibling_));
    }
    if (child_) {
        pending.push_back(std::move(child_));
    }
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->sibling_) {
            pending.push_back(std::move(node->sibling_));
        }
        if (node->child_) {
            pending.push_back(std::move(node->child_));
        }
        if (node->inArena_ && node->ownsNoMemory()) {
            // Nothing of it to give back but arena memory: its lifetime just ends here.
            node.release();
        }
    }
}

namespace {

// Attribute names are mostly a letter or two: the first byte settles most comparisons without
// a call to compare the rest.
bool sameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    return n == b.size() && (n == 0 || (a[0] == b[0] && std::memcmp(a.data(), b.data(), n) == 0));
}

// In front of every node; kept at the largest alignment so that the node keeps it too.
struct alignas(std::max_align_t) NodeHeader {
    bool inArena;
};

void* placeAfterHeader(void* memory, bool inArena) {
    if (memory == nullptr) {
        return nullptr;
    }
    auto* header = new (memory) NodeHeader{inArena};
    return header + 1;
}

}  // namespace

void* XmlNode::operator new(size_t size) {
    return placeAfterHeader(::operator new(sizeof(NodeHeader) + size), false);
}

void* XmlNode::operator new(size_t size, const std::nothrow_t& tag) noexcept {
    return placeAfterHeader(::operator new(sizeof(NodeHeader) + size, tag), false);
}

void XmlNode::operator delete(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    NodeHeader* header = static_cast<NodeHeader*>(memory) - 1;
    if (!header->inArena) {
        ::operator delete(header);
    }
}

std::unique_ptr<XmlNode> XmlNode::makeInArena(NodeArena& arena, const std::string& name) {
    void* memory = placeAfterHeader(
        arena.tryAllocate(sizeof(NodeHeader) + sizeof(XmlNode), alignof(NodeHeader)), true);
    if (memory == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<XmlNode>(::new (memory) XmlNode(name, &arena));
}

template <typename Node, typename Match>
Node* XmlNode::findChildIn(Node* first, const Match& match) {
    for (Node* node = first; node; node = node->getSibling()) {
        if (match(*node)) {
            return node;
        }
    }
    return nullptr;
}

XmlNode* XmlNode::getChildAt(s32 index) {
    if (index < 0) {
        return nullptr;
    }
    XmlNode* node = child_.get();
    for (s32 i = 0; node && i < index; ++i) {
        node = node->getSibling();
    }
    return node;
}

XmlNode* XmlNode::findChild(const std::string& name) {
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.name_ == name; });
}

const XmlNode* XmlNode::findChild(const std::string& name) const {
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.name_ == name; });
}

XmlNode* XmlNode::findChild(const std::wstring& name) {
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.getNameW() == name; });
}

const XmlNode* XmlNode::findChild(const std::wstring& name) const {
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.getNameW() == name; });
}

void XmlNode::addChild(std::unique_ptr<XmlNode> node) {
    std::unique_ptr<XmlNode>* link = &child_;
    while (*link) {
        link = &(*link)->sibling_;
    }
    *link = std::move(node);
}

void XmlNode::setName(const std::wstring& name) {
    name_ = toNarrow(name);
    noteString(name_);
}

std::wstring XmlNode::getNameW() const {
    return toWide(name_);
}

void XmlNode::setText(const std::wstring& text) {
    text_ = toNarrow(text);
    noteString(text_);
}

std::wstring XmlNode::getTextW() const {
    return toWide(text_);
}

const std::string& XmlNode::getAttribute(const std::string& name) const {
    for (const auto& [key, value] : attributes_) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return emptyString();
}

std::wstring XmlNode::getAttribute(const std::wstring& name) const {
    return toWide(getAttribute(toNarrow(name)));
}

void XmlNode::setAttribute(const std::string& name, const std::string& value) {
    bool found = false;
    for (auto& [key, stored] : attributes_) {
        if (sameName(key, name)) {
            stored = value;
            found = true;
            break;
        }
    }
    if (!found) {
        attributes_.emplace_back(name, value);
    }
    noteString(name);
    noteString(value);
    if (attributeMap_) {
        (*attributeMap_)[name] = value;
    }
}

void XmlNode::setAttributeFrom(std::string_view name, std::string_view value, bool decodeValue,
                               bool mayBeSet) {
    std::string* stored = nullptr;
    for (size_t i = 0; mayBeSet && i < attributes_.size(); ++i) {
        if (sameName(attributes_[i].first, name)) {
            stored = &attributes_[i].second;
            stored->assign(value);
            break;
        }
    }
    if (stored == nullptr) {
        stored = &appendAttribute(name, value);
    }
    if (decodeValue) {
        XmlFileReader::decodeEntities(*stored);
    }
    noteString(*stored);
    if (attributeMap_) {
        (*attributeMap_)[std::string(name)] = *stored;
    }
}

void XmlNode::setAttribute(const std::wstring& name, const std::wstring& value) {
    setAttribute(toNarrow(name), toNarrow(value));
}

const std::map<std::string, std::string>& XmlNode::getAttributes() const {
    if (!attributeMap_) {
        ownsMemory_ = true;
        attributeMap_ = std::make_unique<std::map<std::string, std::string>>(attributes_.begin(),
                                                                             attributes_.end());
    }
    return *attributeMap_;
}

std::pair<std::string, std::string> XmlNode::getAttributeAt(u32 index) const {
    if (index >= attributes_.size()) {
        return {};
    }
    return attributes_[index];
}

std::string toNarrow(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        out.push_back(static_cast<char>(static_cast<u32>(c) & 0xFF));
    }
    return out;
}

std::wstring toWide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (char c : text) {
        // Wide strings hold UTF-16 code units: a sign-extended byte stays within 16 bits.
        out.push_back(static_cast<wchar_t>(static_cast<u16>(static_cast<s8>(c))));
    }
    return out;
}

}  // namespace kx::xml
