#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <new>
#include <string_view>
#include <vector>

#include "core/xml/xml_document.h"
#include "core/xml/xml_reader.h"

namespace kx::xml {

// The names of the tree being built, each kept once in its arena: a document names its
// elements and attributes with a few words over and over.
class NameTable {
public:
    using Name = XmlNode::Name;

    explicit NameTable(NodeArena& arena) : arena_(arena) {}
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    // Whether a name the tree has is the given one. Names are a few bytes long: where sixteen
    // bytes can be read after the given one, one comparison of them all with the name's first
    // bytes beats a loop, whose exit the branch predictor keeps missing.
    [[gnu::always_inline]] static bool same(const Name& known, std::string_view text,
                                            bool textReadAhead) {
        const size_t n = text.size();
        if (known.text.size() != n) {
            return false;
        }
#if defined(__SSE2__)
        if (n < sizeof known.head && textReadAhead) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(known.head));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
            const unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
            const unsigned wanted = (1u << n) - 1;
            return (equal & wanted) == wanted;
        }
#endif
        return std::memcmp(known.text.data(), text.data(), n) == 0;
    }

    // A string's buffer holds at least its short capacity and the closing zero.
    static bool same(const Name& known, const std::string& text) {
        return same(known, text, XmlNode::kLocalCapacity >= 15);
    }

    // The tree's copy of the name, made on first use; null when no memory is left.
    const Name* find(std::string_view text) {
        if (used_ * 2 >= capacity_ && !grow()) {
            return nullptr;
        }
        const size_t mask = capacity_ - 1;
        for (size_t i = hash(text) & mask;; i = (i + 1) & mask) {
            const Name* name = slots_[i];
            if (name == nullptr) {
                name = XmlNode::makeName(&arena_, text);
                if (name != nullptr) {
                    slots_[i] = name;
                    ++used_;
                }
                return name;
            }
            if (name->text == text) {
                return name;
            }
        }
    }

private:
    static size_t hash(std::string_view text) {
        u64 h = 0xcbf29ce484222325u ^ text.size();
        for (char c : text) {
            h = (h ^ u8(c)) * 0x100000001b3u;
        }
        return static_cast<size_t>(h ^ (h >> 29));
    }

    bool grow() {
        const size_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
        std::unique_ptr<const Name*[]> slots(new (std::nothrow) const Name*[capacity]());
        if (!slots) {
            return false;
        }
        for (size_t i = 0; i < capacity_; ++i) {
            if (const Name* name = slots_[i]) {
                size_t j = hash(name->text) & (capacity - 1);
                while (slots[j] != nullptr) {
                    j = (j + 1) & (capacity - 1);
                }
                slots[j] = name;
            }
        }
        slots_ = std::move(slots);
        capacity_ = capacity;
        return true;
    }

    NodeArena& arena_;
    std::unique_ptr<const Name*[]> slots_;
    size_t capacity_ = 0;
    size_t used_ = 0;
};

namespace {

// A short string's bytes: copying the whole capacity at once and cutting it to size is
// quicker than a copy of the exact length, where the bytes after the text may be read.
constexpr size_t kShortCopy = 15;

}  // namespace

// Here rather than with the other edits, so that the builder's loop has it inline.
[[gnu::always_inline]] bool XmlNode::tryAppendAttribute(const Name* name, std::string_view value,
                                                        bool decodeEntities, bool readAhead) {
    std::string* stored;
    if (name->lastElement == this) {
        stored = &attributes_[name->lastIndex].value;
        stored->assign(value);
    } else {
        if (attributeCount_ == attributeCapacity_ &&
            !tryReserve(attributeCapacity_ == 0 ? 4 : attributeCapacity_ * 2)) {
            return false;
        }
        name->lastElement = this;
        name->lastIndex = attributeCount_;
        Attribute* slot = &attributes_[attributeCount_++];
        if (readAhead && value.size() <= kShortCopy && kShortCopy <= kLocalCapacity) {
            ::new (slot) Attribute{name, std::string(value.data(), kShortCopy)};
            slot->value.resize(value.size());
        } else {
            ::new (slot) Attribute{name, std::string(value)};
        }
        stored = &slot->value;
    }
    if (decodeEntities) {
        XmlFileReader::decodeEntities(*stored);
    }
    return !ownsHeapMemory(*stored) || tryNoteOwnedMemory();
}

std::unique_ptr<XmlNode> buildTree(IXmlReader& reader, bool stopAfterRoot) {
    using Name = XmlNode::Name;
    s32 depth = 0;
    s32 lastDepth = 0;
    s32 textDepth = 0;
    // Held here until the root takes it over.
    std::unique_ptr<NodeArena> arenaHeld(new (std::nothrow) NodeArena);
    if (!arenaHeld) {
        return nullptr;
    }
    NodeArena& arena = *arenaHeld;
    // Its names lie in the arena; when it goes it only gives back its own slots.
    NameTable names(arena);
    std::unique_ptr<XmlNode> root;
    // Entry k is the element placed most recently at depth k.
    std::vector<XmlNode*> stack;

    while (reader.read()) {
        switch (reader.getNodeType()) {
            case Element: {
                if (depth >= kMaxTreeDepth) {
                    return nullptr;
                }
                if (depth == 0 && root && stopAfterRoot) {
                    return root;
                }
                // The element placed last at this depth is mostly named like this one, and
                // has its attributes in the same order.
                const XmlNode* like =
                    static_cast<size_t>(depth) < stack.size() ? stack[depth] : nullptr;
                const std::string& nameText = reader.getName();
                const Name* name = like && NameTable::same(*like->name_, nameText)
                                       ? like->name_
                                       : names.find(nameText);
                // The root alone is on the heap: deleting it gives the arena back.
                const u32 count = reader.getAttributeCount();
                XmlNode* node = nullptr;
                if (name != nullptr) {
                    node = root ? XmlNode::makeInArena(arena, name, count)
                                : new (std::nothrow) XmlNode(&arena, name);
                }
                if (node == nullptr) {
                    return nullptr;
                }
                if (!root) {
                    root.reset(node);
                    node->ownsArena_ = true;
                    static_cast<void>(arenaHeld.release());
                    if (!node->tryReserve(count)) {
                        return nullptr;
                    }
                }
                const bool fromDocument = reader.spans_.size() == count;
                for (u32 i = 0; i < count; ++i) {
                    std::string_view attributeName;
                    std::string_view value;
                    bool entities = false;
                    bool readAhead = false;
                    bool nameReadAhead = false;
                    if (fromDocument) {
                        // Straight from the document, without the reader's strings between.
                        const IXmlReader::Span& span = reader.spans_[i];
                        attributeName = {span.name, span.nameLength};
                        value = {span.value, span.valueLength};
                        entities = span.hasEntities;
                        const char* end = reader.spanBytesEnd_;
                        readAhead = end != nullptr &&
                                    end - span.value >= static_cast<std::ptrdiff_t>(kShortCopy);
                        nameReadAhead = end != nullptr && end - span.name >= 16;
                    } else {
                        const std::string& given = reader.getAttributeName(i);
                        attributeName = given;
                        nameReadAhead = XmlNode::kLocalCapacity >= 15;
                        value = reader.getAttributeValue(i);
                    }
                    const Name* known =
                        like && i < like->attributeCount_ ? like->attributes_[i].name : nullptr;
                    const Name* used =
                        known && NameTable::same(*known, attributeName, nameReadAhead)
                            ? known
                            : names.find(attributeName);
                    if (!used || !node->tryAppendAttribute(used, value, entities, readAhead)) {
                        return nullptr;
                    }
                }
                if (depth == 0) {
                    if (stack.empty()) {
                        stack.assign(1, node);
                    } else {
                        stack[0]->sibling_.reset(node);
                        stack[0] = node;
                    }
                } else if (depth > lastDepth) {
                    // depth is lastDepth + 1 here: the parent is the last element placed.
                    XmlNode* parent = stack[depth - 1];
                    parent->child_.reset(node);
                    parent->setChildCount(1);
                    if (stack.size() <= static_cast<size_t>(depth)) {
                        stack.push_back(node);
                    } else {
                        stack[depth] = node;
                    }
                } else {
                    stack[depth]->sibling_.reset(node);
                    XmlNode* parent = stack[depth - 1];
                    parent->setChildCount(parent->getChildCount() + 1);
                    stack[depth] = node;
                }
                lastDepth = depth;
                textDepth = depth;
                if (!reader.isEmptyElement()) {
                    ++depth;
                }
                break;
            }
            case EndElement:
                // Surplus end tags stop at the top level instead of leaving the stack.
                if (depth > 0) {
                    --depth;
                }
                break;
            case Text:
                if (static_cast<size_t>(textDepth) < stack.size() &&
                    !stack[textDepth]->trySetText(reader.getText())) {
                    return nullptr;
                }
                break;
            default: break;
        }
    }
    return root;
}

std::unique_ptr<XmlNode> buildTree(IXmlReader& reader) {
    return buildTree(reader, true);
}

}  // namespace kx::xml
