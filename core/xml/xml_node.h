// One element of a parsed XML tree: linked down to its first child and right to its sibling.
// The elements of a built tree but its root live in the arena the root holds, strings included,
// and are never deleted one by one: the root releases the whole arena at once without visiting
// them. Nodes made by hand keep their strings on the heap.
#pragma once

#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "core/code/types.h"
#include "core/xml/node_arena.h"

namespace kx::xml {

class IXmlReader;
class NameTable;

// The one empty string handed out for missing attributes and text.
const std::string& emptyString();

class XmlNode {
public:
    XmlNode() : XmlNode(std::string()) {}
    explicit XmlNode(const std::string& name);
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    // Takes the child and sibling chains down without recursion, so that long chains and
    // deep trees cannot exhaust the stack.
    ~XmlNode();

    XmlNode* getChild() { return child_.get(); }
    const XmlNode* getChild() const { return child_.get(); }
    XmlNode* getSibling() { return sibling_.get(); }
    const XmlNode* getSibling() const { return sibling_.get(); }
    // Replace the link; the chain that hung there before is destroyed.
    void setChild(std::unique_ptr<XmlNode> node) { link(child_, std::move(node)); }
    void setSibling(std::unique_ptr<XmlNode> node) { link(sibling_, std::move(node)); }

    XmlNode* getChildAt(s32 index);
    XmlNode* findChild(const std::string& name);
    const XmlNode* findChild(const std::string& name) const;
    XmlNode* findChild(const std::wstring& name);
    const XmlNode* findChild(const std::wstring& name) const;
    // Appends at the end of the child chain; childCount is left alone.
    void addChild(std::unique_ptr<XmlNode> node);

    const std::string& getName() const { return name_->text; }
    void setName(const std::string& name);
    void setName(const std::wstring& name);
    std::wstring getNameW() const;

    const std::string& getText() const { return text_ ? *text_ : emptyString(); }
    void setText(const std::string& text);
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
    void reserveAttributes(u32 count);
    u32 getAttributeCount() const { return attributeCount_; }
    // The name -> value map, made on first use and kept in step with later changes.
    const std::map<std::string, std::string>& getAttributes() const;
    std::pair<std::string, std::string> getAttributeAt(u32 index) const;

private:
    friend std::unique_ptr<XmlNode> buildTree(IXmlReader& reader, bool stopAfterRoot);
    friend class NameTable;

    // A name of elements or attributes. A built tree keeps one copy of each name it uses,
    // shared by all its elements; a node made by hand owns its own.
    struct Name {
        std::string text;
        // While a tree is built: the element that last took this name as an attribute, and
        // at which index, so that a repeated name is found without a search.
        mutable const XmlNode* lastElement = nullptr;
        mutable u32 lastIndex = 0;
        // The first bytes of the text, the rest zero: the builder compares a name of the
        // document with them at once.
        char head[16] = {};
    };
    struct Attribute {
        const Name* name;
        std::string value;
    };

    // An element of a built tree, its name already among the tree's names.
    XmlNode(NodeArena* arena, const Name* name) : arena_(arena), name_(name) {}
    // With room for the given number of attributes right behind it. Null when no memory is
    // left.
    static XmlNode* makeInArena(NodeArena& arena, const Name* name, u32 attributes);
    // A name in the arena, or on the heap for a node made by hand. Null when no memory is
    // left.
    static Name* makeName(NodeArena* arena, std::string_view text);
    static Name* placeName(void* memory, std::string_view text);
    static void destroyName(void* name);

    // The try forms of the edits report a lack of memory by their result, for the builder;
    // the public ones fail the way the library's allocations do.

    // Appends an attribute whose name the element may have already: the last value then
    // stays in the first position. The builder's names know whether they are repeats. With
    // readAhead, the bytes after the value up to a short string's capacity may be read.
    inline bool tryAppendAttribute(const Name* name, std::string_view value, bool decodeEntities,
                                   bool readAhead);
    bool tryReserve(u32 count);
    bool trySetText(std::string_view text);
    // Takes note that this node holds memory beyond its arena, which the arena then gives
    // back when it goes.
    bool tryNoteOwnedMemory();
    static bool ownsHeapMemory(const std::string& s) { return s.capacity() > kLocalCapacity; }
    // Not constexpr: clang does not take a string's capacity as a constant expression.
    static inline const size_t kLocalCapacity = std::string().capacity();
    static void releaseOwnedMemory(void* node);
    void* tryAllocate(size_t size, size_t alignment);
    void deallocate(void* memory);

    void link(std::unique_ptr<XmlNode>& slot, std::unique_ptr<XmlNode> node);
    // Destroys the chains below and right of this node, iteratively.
    void takeDownChains();
    // Ends the chain headed by a node of an arena, which goes with its arena.
    static void dropArenaChain(std::unique_ptr<XmlNode> head);
    Attribute* findAttribute(std::string_view name);
    const Attribute* findAttribute(std::string_view name) const;

    template <typename Node, typename Match>
    static Node* findChildIn(Node* first, const Match& match);

    // Null for a node made by hand. The root of a built tree owns its arena.
    NodeArena* arena_ = nullptr;
    std::unique_ptr<XmlNode> child_;
    std::unique_ptr<XmlNode> sibling_;
    // These lie in the arena, or for a node made by hand on the heap, owned by the node.
    const Name* name_;
    std::string* text_ = nullptr;  // null while there is none
    // One entry per name, in the order first set.
    Attribute* attributes_ = nullptr;
    u32 attributeCount_ = 0;
    u32 attributeCapacity_ = 0;
    s32 childCount_ = 0;
    bool ownsArena_ = false;
    // The arena is to give this node's memory beyond it back.
    mutable bool noted_ = false;
    // Made when asked for, on the heap; owned by the node.
    mutable std::map<std::string, std::string>* attributeMap_ = nullptr;
};

// One byte per character, keeping the low 8 bits.
std::string toNarrow(const std::wstring& text);
// One character per byte, the byte taken as signed (so only 7-bit text survives both ways).
std::wstring toWide(const std::string& text);

}  // namespace kx::xml
