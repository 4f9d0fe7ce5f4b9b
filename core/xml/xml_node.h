// One element of a parsed XML tree: linked down to its first child and right to its sibling.
#pragma once

#include <map>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/code/types.h"
#include "core/xml/node_arena.h"

namespace kx::xml {

class IXmlReader;

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(const std::string& name) : name_(name) {}
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    // Takes the child and sibling chains down without recursion, so that long chains and
    // deep trees cannot exhaust the stack.
    ~XmlNode();
    // Elements of a built tree live in the arena their root holds: deleting one of them only
    // destroys it, and the root gives the memory back. A small header in front of every node
    // tells which kind it is.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory) noexcept;

    XmlNode* getChild() { return child_.get(); }
    const XmlNode* getChild() const { return child_.get(); }
    XmlNode* getSibling() { return sibling_.get(); }
    const XmlNode* getSibling() const { return sibling_.get(); }
    // Replace the link; the chain that hung there before is destroyed.
    void setChild(std::unique_ptr<XmlNode> node) { child_ = std::move(node); }
    void setSibling(std::unique_ptr<XmlNode> node) { sibling_ = std::move(node); }

    XmlNode* getChildAt(s32 index);
    XmlNode* findChild(const std::string& name);
    const XmlNode* findChild(const std::string& name) const;
    XmlNode* findChild(const std::wstring& name);
    const XmlNode* findChild(const std::wstring& name) const;
    // Appends at the end of the child chain; childCount is left alone.
    void addChild(std::unique_ptr<XmlNode> node);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) {
        name_ = name;
        noteString(name_);
    }
    void setName(const std::wstring& name);
    std::wstring getNameW() const;

    const std::string& getText() const { return text_; }
    void setText(const std::string& text) {
        text_ = text;
        noteString(text_);
    }
    void setText(const std::wstring& text);
    std::wstring getTextW() const;

    s32 getChildCount() const { return childCount_; }
    void setChildCount(s32 count) { childCount_ = count; }

    // Present-but-empty and absent attributes look the same.
    const std::string& getAttribute(const std::string& name) const;
    std::wstring getAttribute(const std::wstring& name) const;
    void setAttribute(const std::string& name, const std::string& value);
    void setAttribute(const std::wstring& name, const std::wstring& value);
    // Room for this many attributes in all, so that setting them allocates once.
    void reserveAttributes(u32 count) { attributes_.reserve(count); }
    u32 getAttributeCount() const { return static_cast<u32>(attributes_.size()); }
    // The name -> value map, made on first use and kept in step with later changes.
    const std::map<std::string, std::string>& getAttributes() const;
    std::pair<std::string, std::string> getAttributeAt(u32 index) const;

private:
    friend std::unique_ptr<XmlNode> buildTree(IXmlReader& reader, bool stopAfterRoot);

    XmlNode(const std::string& name, NodeArena* arena)
        : inArena_(true), name_(name), attributes_(arena) {
        noteString(name_);
    }
    // The root of a built tree: on the heap, holding the arena of all the others.
    XmlNode(const std::string& name, std::unique_ptr<NodeArena> arena)
        : arena_(std::move(arena)), name_(name), attributes_(arena_.get()) {}
    // Null when no memory is left.
    static std::unique_ptr<XmlNode> makeInArena(NodeArena& arena, const std::string& name);
    // setAttribute from bytes of a document, the value's entities decoded when it has any.
    // Without mayBeSet the caller knows the name is new, and no search is made.
    void setAttributeFrom(std::string_view name, std::string_view value, bool decodeValue,
                          bool mayBeSet);
    // Appends a name the node does not have yet and returns its stored value. Inline: the
    // builder calls it once per attribute of a document.
    std::string& appendAttribute(std::string_view name, std::string_view value) {
        ownsMemory_ |= name.size() > kLocalCapacity || value.size() > kLocalCapacity;
        return attributes_
            .emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                          std::forward_as_tuple(value))
            .second;
    }

    template <typename Node, typename Match>
    static Node* findChildIn(Node* first, const Match& match);

    // A node in an arena whose strings all fit their own storage and that has no map owns no
    // memory of its own: taking its tree down skips it, and its arena's blocks go at once.
    // Every change of a string notes whether it now needs more.
    bool ownsNoMemory() const { return !ownsMemory_; }
    void noteString(const std::string& s) { ownsMemory_ |= s.capacity() > kLocalCapacity; }
    // Not constexpr: clang does not take a string's capacity as a constant expression.
    static inline const size_t kLocalCapacity = std::string().capacity();

    // First, so that it goes last: everything below may live in it.
    std::unique_ptr<NodeArena> arena_;
    bool inArena_ = false;
    mutable bool ownsMemory_ = false;
    std::unique_ptr<XmlNode> child_;
    std::unique_ptr<XmlNode> sibling_;
    std::string name_;
    std::string text_;
    s32 childCount_ = 0;
    // One entry per name in the order first set: a flat list is quicker to fill and to search
    // than a map for the handful of attributes an element has.
    std::pmr::vector<std::pair<std::string, std::string>> attributes_;
    mutable std::unique_ptr<std::map<std::string, std::string>> attributeMap_;
};

// One byte per character, keeping the low 8 bits.
std::string toNarrow(const std::wstring& text);
// One character per byte, the byte taken as signed (so only 7-bit text survives both ways).
std::wstring toWide(const std::string& text);

}  // namespace kx::xml
