// Fuzz entry point for the pull reader and the tree builder. Built into the bounded CTest run
// (xml_fuzz_test.cpp) and, with clang and KX_FUZZ, into a libFuzzer program.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/xml/xml_document.h"
#include "tests/core/xml/memory_xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view document(reinterpret_cast<const char*>(data), size);
    {
        kx::xml::test::MemoryXmlReader reader(document);
        // Every node consumes at least one byte, so this ends; the bound makes that a check.
        std::size_t nodes = 0;
        while (reader.read()) {
            if (++nodes > size + 1) {
                __builtin_trap();
            }
            for (kx::u32 i = 0; i < reader.getAttributeCount(); ++i) {
                (void)reader.getAttributeValueAsInteger(static_cast<kx::s32>(i));
            }
        }
    }
    kx::xml::test::MemoryXmlReader reader(document);
    std::unique_ptr<kx::xml::XmlNode> root = kx::xml::buildTree(reader, false);
    std::vector<const kx::xml::XmlNode*> pending;
    if (root) {
        pending.push_back(root.get());
    }
    while (!pending.empty()) {
        const kx::xml::XmlNode* node = pending.back();
        pending.pop_back();
        (void)node->findChild(node->getName());
        (void)node->getAttributeAt(0);
        if (node->getChild()) {
            pending.push_back(node->getChild());
        }
        if (node->getSibling()) {
            pending.push_back(node->getSibling());
        }
    }
    return 0;
}
