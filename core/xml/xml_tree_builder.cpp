#include <new>
#include <string_view>
#include <vector>

#include "core/xml/xml_document.h"
#include "core/xml/xml_reader.h"

namespace kx::xml {

std::unique_ptr<XmlNode> buildTree(IXmlReader& reader, bool stopAfterRoot) {
    s32 depth = 0;
    s32 lastDepth = 0;
    s32 textDepth = 0;
    std::unique_ptr<XmlNode> root;
    // Entry k is the element placed most recently at depth k.
    std::vector<XmlNode*> stack;

    while (reader.read()) {
        switch (reader.getNodeType()) {
            case Element: {
                if (depth >= kMaxTreeDepth) {
                    return nullptr;
                }
                // The root holds the arena in which every later element is made.
                std::unique_ptr<XmlNode> node;
                if (!root) {
                    std::unique_ptr<NodeArena> arena(new (std::nothrow) NodeArena);
                    if (arena) {
                        node.reset(new (std::nothrow) XmlNode(reader.getName(), std::move(arena)));
                    }
                } else {
                    node = XmlNode::makeInArena(*root->arena_, reader.getName());
                }
                if (!node) {
                    return nullptr;
                }
                const u32 count = reader.getAttributeCount();
                node->reserveAttributes(count);
                if (reader.spans_.size() == count) {
                    // Straight from the document, without the reader's strings in between. A
                    // bit per first byte and length of the names so far: a name whose bit is
                    // not set yet cannot be a repeat, and is appended without a search.
                    u64 seen = 0;
                    for (const IXmlReader::Span& span : reader.spans_) {
                        const std::string_view name(span.name, span.nameLength);
                        const std::string_view value(span.value, span.valueLength);
                        const u32 first = span.nameLength > 0 ? u8(span.name[0]) : 0;
                        const u64 bit = u64{1} << ((first * 7 + span.nameLength) & 63);
                        if ((seen & bit) != 0 || span.hasEntities) {
                            node->setAttributeFrom(name, value, span.hasEntities,
                                                   (seen & bit) != 0);
                        } else {
                            node->appendAttribute(name, value);
                        }
                        seen |= bit;
                    }
                } else {
                    for (u32 i = 0; i < count; ++i) {
                        node->setAttribute(reader.getAttributeName(i), reader.getAttributeValue(i));
                    }
                }
                XmlNode* placed = node.get();
                if (depth == 0) {
                    if (!root) {
                        root = std::move(node);
                        stack.assign(1, placed);
                    } else if (stopAfterRoot) {
                        return root;
                    } else {
                        stack[0]->setSibling(std::move(node));
                        stack[0] = placed;
                    }
                } else if (depth > lastDepth) {
                    // depth is lastDepth + 1 here: the parent is the last element placed.
                    XmlNode* parent = stack[depth - 1];
                    parent->setChild(std::move(node));
                    parent->setChildCount(1);
                    if (stack.size() <= static_cast<size_t>(depth)) {
                        stack.push_back(placed);
                    } else {
                        stack[depth] = placed;
                    }
                } else {
                    stack[depth]->setSibling(std::move(node));
                    XmlNode* parent = stack[depth - 1];
                    parent->setChildCount(parent->getChildCount() + 1);
                    stack[depth] = placed;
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
                if (static_cast<size_t>(textDepth) < stack.size()) {
                    stack[textDepth]->setText(reader.getText());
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
