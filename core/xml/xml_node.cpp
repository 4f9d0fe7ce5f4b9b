/*
 * Keeps element trees under two memory regimes that may mix in one tree. A node whose arena_ is
 * null owns its strings and attributes on the heap; other nodes draw them from an arena, which
 * runs registered cleanups for strings that outgrew their local storage. Hanging in a chain from
 * elsewhere is recorded in the arena, so that the destructor knows whether it must walk the tree.
 * Internal steps report a lack of memory by null or false, which the public edits turn into a
 * failure.
 */
#include "core/xml/xml_node.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory_resource>
#include <vector>

#include "core/xml/xml_reader.h"

namespace kx::xml {

namespace {

// Attribute names are mostly a letter or two: the first byte settles most comparisons without
// a call to compare the rest.
bool sameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    return n == b.size() && (n == 0 || (a[0] == b[0] && std::memcmp(a.data(), b.data(), n) == 0));
}

// The edits of the public interface have no result to report a lack of memory with: they
// fail as the library's own allocations do.
[[noreturn]] void outOfMemory() {
    static_cast<void>(std::pmr::null_memory_resource()->allocate(1, 1));
    std::abort();
}

void require(bool done) {
    if (!done) {
        outOfMemory();
    }
}

}  // namespace

XmlNode::XmlNode(const std::string& name) : name_(makeName(nullptr, name)) {
    require(name_ != nullptr);
}

XmlNode::~XmlNode() {
    if (arena_ == nullptr) {
        takeDownChains();
        // The attribute names of a heap node sit in the same block as the attributes, so both are
        // destroyed in place and the block is freed once afterwards.
        for (u32 i = 0; i < attributeCount_; ++i) {
            attributes_[i].name->~Name();
            attributes_[i].~Attribute();
        }
        deallocate(attributes_);
        delete name_;
        delete text_;
        delete attributeMap_;
        return;
    }
    // The root of a built tree. Its arena gives back what the nodes in it hold; only nodes
    // from outside it that were hung into the tree need finding.
    if (arena_->hasOutsideNodes()) {
        takeDownChains();
    } else {
        static_cast<void>(child_.release());
        static_cast<void>(sibling_.release());
    }
    if (ownsArena_) {
        delete arena_;
    }
}

// Replaced arena nodes give no memory back here; they stay until the arena goes. The head is
// released because deleting it would hand arena memory to the heap.
void XmlNode::dropArenaChain(std::unique_ptr<XmlNode> head) {
    if (head->arena_->hasOutsideNodes()) {
        head->takeDownChains();
    }
    static_cast<void>(head.release());
}

void XmlNode::takeDownChains() {
    if (!child_ && !sibling_) {
        return;
    }
    std::vector<std::unique_ptr<XmlNode>> pending;
    if (sibling_) {
        pending.push_back(std::move(sibling_));
    }
    if (child_) {
        pending.push_back(std::move(child_));
    }
    // Each node loses both links before it dies, so its own destructor finds nothing to descend
    // into. The child is pushed last and popped first: for A with sibling B and child C the order
    // is A, C, B.
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->ownsArena_) {
            continue;  // the root of another tree: it takes its own down, arena and all
        }
        if (node->sibling_) {
            pending.push_back(std::move(node->sibling_));
        }
        if (node->child_) {
            pending.push_back(std::move(node->child_));
        }
        if (node->arena_ != nullptr) {
            // Its lifetime ends here; the arena holds its memory and gives back what it owns.
            static_cast<void>(node.release());
        }
    }
}

void XmlNode::link(std::unique_ptr<XmlNode>& slot, std::unique_ptr<XmlNode> node) {
    // A differing arena_ covers heap nodes, where it is null, and nodes of other trees. Without
    // the note the root's destructor would skip the walk and such nodes would never be destroyed.
    if (arena_ != nullptr && node && node->arena_ != arena_) {
        arena_->noteOutsideNodes();
    }
    // The old chain is moved out first, so that assigning the slot cannot delete it. A heap node
    // or a tree's root is destroyed when old leaves scope; other arena nodes must go through
    // dropArenaChain.
    std::unique_ptr<XmlNode> old = std::move(slot);
    slot = std::move(node);
    if (old && old->arena_ != nullptr && !old->ownsArena_) {
        dropArenaChain(std::move(old));
    }
}

XmlNode* XmlNode::makeInArena(NodeArena& arena, const Name* name, u32 attributes) {
    static_assert(sizeof(XmlNode) % alignof(Attribute) == 0 &&
                  alignof(XmlNode) >= alignof(Attribute));
    if (attributes > (SIZE_MAX - sizeof(XmlNode)) / sizeof(Attribute)) {
        return nullptr;
    }
    void* memory =
        arena.tryAllocate(sizeof(XmlNode) + attributes * sizeof(Attribute), alignof(XmlNode));
    if (memory == nullptr) {
        return nullptr;
    }
    XmlNode* node = ::new (memory) XmlNode(&arena, name);
    if (attributes > 0) {
        node->attributes_ = reinterpret_cast<Attribute*>(node + 1);
        node->attributeCapacity_ = attributes;
    }
    return node;
}

XmlNode::Name* XmlNode::placeName(void* memory, std::string_view text) {
    Name* name = ::new (memory) Name{std::string(text)};
    // The initializer zeroed head, so "id" gives two bytes and fourteen zeros, while a 20-byte
    // name keeps its first 16.
    std::memcpy(name->head, text.data(), std::min(text.size(), sizeof name->head));
    return name;
}

XmlNode::Name* XmlNode::makeName(NodeArena* arena, std::string_view text) {
    if (arena == nullptr) {
        void* memory = ::operator new(sizeof(Name), std::nothrow);
        return memory ? placeName(memory, text) : nullptr;
    }
    void* memory = arena->tryAllocate(sizeof(Name), alignof(Name));
    if (memory == nullptr) {
        return nullptr;
    }
    Name* name = placeName(memory, text);
    // A short name lives inside its string object, but a long one has heap memory the arena cannot
    // see. If its cleanup cannot be registered, the string is destroyed at once.
    if (ownsHeapMemory(name->text) && !arena->tryAddCleanup(&destroyName, name)) {
        name->~Name();
        return nullptr;
    }
    return name;
}

// For the arena's cleanup of long names.
void XmlNode::destroyName(void* name) {
    static_cast<Name*>(name)->~Name();
}

void* XmlNode::tryAllocate(size_t size, size_t alignment) {
    return arena_ ? arena_->tryAllocate(size, alignment) : ::operator new(size, std::nothrow);
}

void XmlNode::deallocate(void* memory) {
    // Arena blocks are left in place, so growing an arena node's attributes abandons the old block
    // until the arena goes.
    if (arena_ == nullptr) {
        ::operator delete(memory);
    }
}

bool XmlNode::tryNoteOwnedMemory() {
    // One registration per node: a second would run releaseOwnedMemory twice on the same strings.
    // A failed try leaves noted_ false, so a later edit tries again.
    if (arena_ == nullptr || noted_) {
        return true;
    }
    noted_ = arena_->tryAddCleanup(&releaseOwnedMemory, this);
    return noted_;
}

void XmlNode::releaseOwnedMemory(void* memory) {
    // The fields are read when the arena runs this, not at registration, so text and values set
    // later are covered too. Long names have their own cleanup. text_ is only destroyed, as its
    // object lies in the arena, while the map came from new.
    XmlNode* node = static_cast<XmlNode*>(memory);
    for (u32 i = 0; i < node->attributeCount_; ++i) {
        node->attributes_[i].~Attribute();
    }
    if (node->text_ != nullptr) {
        node->text_->~basic_string();
    }
    delete node->attributeMap_;
}

bool XmlNode::tryReserve(u32 count) {
    if (count <= attributeCapacity_) {
        return true;
    }
    // A node made by hand keeps its attribute names behind the attributes, in one block.
    const bool ownNames = arena_ == nullptr;
    // The block of a heap node holds count attributes followed by count names, so attribute i
    // pairs with name slot i; setAttribute relies on the same layout. Arena names stay where they
    // are and only the pointers to them are copied.
    const size_t each = sizeof(Attribute) + (ownNames ? sizeof(Name) : 0);
    if (count > SIZE_MAX / each) {
        return false;
    }
    auto* grown = static_cast<Attribute*>(tryAllocate(each * count, alignof(Attribute)));
    if (grown == nullptr) {
        return false;
    }
    Name* names = ownNames ? reinterpret_cast<Name*>(grown + count) : nullptr;
    for (u32 i = 0; i < attributeCount_; ++i) {
        const Name* name = attributes_[i].name;
        if (ownNames) {
            name = ::new (&names[i]) Name(std::move(*const_cast<Name*>(name)));
            attributes_[i].name->~Name();
        }
        ::new (&grown[i]) Attribute{name, std::move(attributes_[i].value)};
        attributes_[i].~Attribute();
    }
    deallocate(attributes_);
    attributes_ = grown;
    attributeCapacity_ = count;
    return true;
}

void XmlNode::reserveAttributes(u32 count) {
    require(tryReserve(count));
}

bool XmlNode::trySetText(std::string_view text) {
    if (text_ != nullptr) {
        text_->assign(text);
    } else if (arena_ == nullptr) {
        text_ = new (std::nothrow) std::string(text);
    } else {
        void* memory = arena_->tryAllocate(sizeof(std::string), alignof(std::string));
        text_ = memory ? ::new (memory) std::string(text) : nullptr;
    }
    return text_ != nullptr && (!ownsHeapMemory(*text_) || tryNoteOwnedMemory());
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
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.getName() == name; });
}

const XmlNode* XmlNode::findChild(const std::string& name) const {
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.getName() == name; });
}

XmlNode* XmlNode::findChild(const std::wstring& name) {
    // The child's name is widened here, so a stored byte 0xE9 matches the wide character 0xFFE9
    // and not 0x00E9. The wide getAttribute narrows the asked name instead, where both would
    // match.
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.getNameW() == name; });
}

const XmlNode* XmlNode::findChild(const std::wstring& name) const {
    return findChildIn(child_.get(), [&](const XmlNode& n) { return n.getNameW() == name; });
}

void XmlNode::addChild(std::unique_ptr<XmlNode> node) {
    // Following the address of a link treats an empty child list and the end of a sibling chain
    // alike. Each call walks the whole chain from its start.
    std::unique_ptr<XmlNode>* link = &child_;
    while (*link) {
        link = &(*link)->sibling_;
    }
    this->link(*link, std::move(node));
}

void XmlNode::setName(const std::string& name) {
    // A built tree's names are shared by its elements: the node takes a new one.
    Name* made = makeName(arena_, name);
    require(made != nullptr);
    // The copy exists before the old name is deleted, so a failure leaves the node as it was, and
    // name may refer to the node's own getName().
    if (arena_ == nullptr) {
        delete name_;
    }
    name_ = made;
}

void XmlNode::setName(const std::wstring& name) {
    setName(toNarrow(name));
}

std::wstring XmlNode::getNameW() const {
    return toWide(getName());
}

void XmlNode::setText(const std::string& text) {
    require(trySetText(text));
}

void XmlNode::setText(const std::wstring& text) {
    setText(toNarrow(text));
}

std::wstring XmlNode::getTextW() const {
    return toWide(getText());
}

XmlNode::Attribute* XmlNode::findAttribute(std::string_view name) {
    for (u32 i = 0; i < attributeCount_; ++i) {
        if (sameName(attributes_[i].name->text, name)) {
            return &attributes_[i];
        }
    }
    return nullptr;
}

const XmlNode::Attribute* XmlNode::findAttribute(std::string_view name) const {
    return const_cast<XmlNode*>(this)->findAttribute(name);
}

const std::string& XmlNode::getAttribute(const std::string& name) const {
    const Attribute* attribute = findAttribute(name);
    return attribute ? attribute->value : emptyString();
}

std::wstring XmlNode::getAttribute(const std::wstring& name) const {
    return toWide(getAttribute(toNarrow(name)));
}

void XmlNode::setAttribute(const std::string& name, const std::string& value) {
    Attribute* attribute = findAttribute(name);
    if (attribute != nullptr) {
        attribute->value = value;
    } else {
        // Capacity goes 0, 4, 8, 16, so the fifth attribute moves the first four to a new block.
        require(attributeCount_ < attributeCapacity_ ||
                tryReserve(attributeCapacity_ == 0 ? 4 : attributeCapacity_ * 2));
        const Name* made = nullptr;
        if (arena_ == nullptr) {
            made = placeName(
                reinterpret_cast<Name*>(attributes_ + attributeCapacity_) + attributeCount_, name);
        } else {
            made = makeName(arena_, name);
            require(made != nullptr);
        }
        attribute = ::new (&attributes_[attributeCount_++]) Attribute{made, value};
    }
    // A new value may outgrow the string's local storage even when the attribute is old, so both
    // branches pass this check; heap nodes satisfy it at once.
    require(!ownsHeapMemory(attribute->value) || tryNoteOwnedMemory());
    if (attributeMap_) {
        (*attributeMap_)[name] = value;
    }
}

void XmlNode::setAttribute(const std::wstring& name, const std::wstring& value) {
    setAttribute(toNarrow(name), toNarrow(value));
}

const std::map<std::string, std::string>& XmlNode::getAttributes() const {
    if (!attributeMap_) {
        // Registered before the map exists, so that a failure leaves no map behind that the arena
        // would not release.
        require(const_cast<XmlNode*>(this)->tryNoteOwnedMemory());
        attributeMap_ = new std::map<std::string, std::string>;
        for (u32 i = 0; i < attributeCount_; ++i) {
            attributeMap_->emplace(attributes_[i].name->text, attributes_[i].value);
        }
    }
    return *attributeMap_;
}

std::pair<std::string, std::string> XmlNode::getAttributeAt(u32 index) const {
    if (index >= attributeCount_) {
        return {};
    }
    return {attributes_[index].name->text, attributes_[index].value};
}

std::string toNarrow(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        out.push_back(static_cast<char>(static_cast<u32>(c) & 0xFF));
    }
    return out;
}

// Byte 0xE9 becomes 0xFFE9, and toNarrow turns that back into 0xE9, so bytes survive the trip
// through wide text and back.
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
