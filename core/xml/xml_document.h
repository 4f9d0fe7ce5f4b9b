// A whole XML file as a tree of XmlNode elements, and the builder that makes one from a reader.
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"
#include "core/xml/xml_node.h"

namespace kx::fs {
class File;
}

namespace kx::xml {

class IXmlReader;

// Elements nested deeper than this make the build fail: no file of ours comes close, and the
// limit keeps the walkers of a tree off the end of the stack.
inline constexpr s32 kMaxTreeDepth = 256;

// Builds the tree from a reader that has not read yet. Top-level elements after the first
// become the root's siblings unless stopAfterRoot is set. Null when no element was read, an
// element could not be allocated or the nesting went deeper than kMaxTreeDepth.
std::unique_ptr<XmlNode> buildTree(IXmlReader& reader, bool stopAfterRoot);
std::unique_ptr<XmlNode> buildTree(IXmlReader& reader);

class XmlDocument {
public:
    XmlDocument(const std::string& path, s32 fileSystemId);
    explicit XmlDocument(std::shared_ptr<fs::File> file);
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Null when the file could not be read or held no element.
    XmlNode* getRoot() { return root_.get(); }
    const XmlNode* getRoot() const { return root_.get(); }

private:
    std::unique_ptr<XmlNode> root_;
};

}  // namespace kx::xml
