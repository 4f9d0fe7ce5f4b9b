#include "core/xml/node_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/xml/xml_document.h"
#include "tests/core/xml/memory_xml_reader.h"

namespace kx::xml {
namespace {

bool alignedTo(const void* p, size_t alignment) {
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

TEST(NodeArena, BlocksGrowToTheLargestAndBigRequestsGetTheirOwn) {
    NodeArena arena;
    EXPECT_EQ(arena.reservedBytes(), 0u);
    char* first = static_cast<char*>(arena.tryAllocate(1, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(arena.reservedBytes(), NodeArena::kFirstBlock);
    // Later requests come from the same block, each at its alignment.
    void* a = arena.tryAllocate(24, 8);
    void* b = arena.tryAllocate(3, 16);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(alignedTo(a, 8));
    EXPECT_TRUE(alignedTo(b, 16));
    EXPECT_EQ(arena.reservedBytes(), NodeArena::kFirstBlock);

    // Filling block after block: sizes double and stop at the largest.
    size_t reserved = arena.reservedBytes();
    size_t largestSeen = 0;
    for (int i = 0; i < 20000; ++i) {
        ASSERT_NE(arena.tryAllocate(1000, 8), nullptr);
        if (arena.reservedBytes() != reserved) {
            largestSeen = std::max(largestSeen, arena.reservedBytes() - reserved);
            reserved = arena.reservedBytes();
        }
    }
    EXPECT_EQ(largestSeen, NodeArena::kLargestBlock);

    // A request above the largest block is served whole.
    char* big = static_cast<char*>(arena.tryAllocate(3 * NodeArena::kLargestBlock, 8));
    ASSERT_NE(big, nullptr);
    big[0] = 1;
    big[3 * NodeArena::kLargestBlock - 1] = 2;
    EXPECT_GE(arena.reservedBytes() - reserved, 3 * NodeArena::kLargestBlock);
}

TEST(NodeArena, BlocksGivenBackServeTheNextArena) {
    const void* first = nullptr;
    {
        NodeArena a;
        first = a.tryAllocate(64, 8);
        ASSERT_NE(first, nullptr);
    }
    NodeArena b;
    EXPECT_EQ(b.tryAllocate(64, 8), first);
    EXPECT_EQ(b.reservedBytes(), NodeArena::kFirstBlock);
}

// The store holds the blocks of the arena that went last, up to a bound, and after a small
// arena no more than the small store's size.
TEST(NodeArena, TheStoreKeepsTheLastArenasBlocks) {
    auto fill = [](NodeArena& arena, size_t bytes) {
        while (arena.reservedBytes() < bytes) {
            ASSERT_NE(arena.tryAllocate(4000, 8), nullptr);
        }
    };
    size_t bigReserved = 0;
    {
        NodeArena big;
        fill(big, NodeArena::kKeptBytes + 4 * NodeArena::kLargestBlock);
        bigReserved = big.reservedBytes();
    }
    EXPECT_EQ(NodeArena::keptBytes(), bigReserved);
    {
        NodeArena again;
        fill(again, bigReserved);
        EXPECT_EQ(again.reservedBytes(), bigReserved);
        EXPECT_EQ(NodeArena::keptBytes(), 0u) << "every block came from the store";
    }
    EXPECT_EQ(NodeArena::keptBytes(), bigReserved);
    {
        NodeArena small;
        ASSERT_NE(small.tryAllocate(64, 8), nullptr);
    }
    EXPECT_LE(NodeArena::keptBytes(), NodeArena::kKeptBytes);
    {
        NodeArena huge;
        fill(huge, NodeArena::kMostKeptBytes + 2 * NodeArena::kLargestBlock);
    }
    EXPECT_LE(NodeArena::keptBytes(), NodeArena::kMostKeptBytes);
    EXPECT_GT(NodeArena::keptBytes(), NodeArena::kKeptBytes);
}

TEST(NodeArena, CleanupsRunWhenTheArenaGoes) {
    std::vector<int> order;
    std::pair<std::vector<int>*, int> first{&order, 1};
    std::pair<std::vector<int>*, int> second{&order, 2};
    {
        NodeArena arena;
        auto record = [](void* p) {
            auto* entry = static_cast<std::pair<std::vector<int>*, int>*>(p);
            entry->first->push_back(entry->second);
        };
        ASSERT_TRUE(arena.tryAddCleanup(record, &first));
        ASSERT_TRUE(arena.tryAddCleanup(record, &second));
        EXPECT_TRUE(order.empty());
    }
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(NodeArena, ImpossibleRequestsGiveNull) {
    NodeArena arena;
    EXPECT_EQ(arena.tryAllocate(SIZE_MAX, 8), nullptr);
    EXPECT_EQ(arena.tryAllocate(SIZE_MAX / 2, 8), nullptr);
    EXPECT_EQ(arena.tryAllocate(8, 3), nullptr);  // not a power of two
    EXPECT_EQ(arena.tryAllocate(8, 0), nullptr);
    EXPECT_EQ(arena.tryAllocate(8, 4096), nullptr);  // beyond what blocks are aligned to
    EXPECT_EQ(arena.reservedBytes(), 0u);
    EXPECT_NE(arena.tryAllocate(8, 8), nullptr);
}

// Nodes of a built tree, nodes made by hand and hung into it, and edits after the build are
// all given back when the root goes (the sanitizer build checks for leaks and bad frees).
TEST(NodeArena, TreesMixBuiltAndHandMadeNodes) {
    std::string document = "<root a=\"1\">";
    for (int i = 0; i < 3000; ++i) {
        document +=
            "<item n=\"" + std::to_string(i) + "\" long=\"a value too long for a short string\"/>";
    }
    document += "</root>";
    test::MemoryXmlReader reader(document);
    std::unique_ptr<XmlNode> root = buildTree(reader, false);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildCount(), 3000);
    EXPECT_EQ(root->getChildAt(2999)->getAttribute("n"), "2999");

    auto made = std::make_unique<XmlNode>("made");
    made->setAttribute("k", "v");
    made->addChild(std::make_unique<XmlNode>("inner"));
    root->addChild(std::move(made));
    EXPECT_EQ(root->getChildAt(3000)->findChild("inner")->getName(), "inner");

    // The map view follows later edits.
    XmlNode* first = root->getChild();
    const auto& map = first->getAttributes();
    EXPECT_EQ(map.at("n"), "0");
    first->setAttribute("n", "changed");
    first->setAttribute("extra", std::string(100, 'x'));
    EXPECT_EQ(map.at("n"), "changed");
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(first->getAttributeAt(2).first, "extra");

    // Built nodes given long strings after the build own memory the teardown must give back.
    XmlNode* second = root->getChildAt(1);
    second->setText(std::string(64, 't'));
    root->getChildAt(2)->setName(std::string(40, 'n'));
    root->getChildAt(3)->setText(std::wstring(30, L'w'));
    root->getChildAt(4)->setAttribute("n", std::string(50, 'v'));
    EXPECT_EQ(root->getChildAt(4)->getAttribute("n").size(), 50u);

    // Replacing a built chain destroys it; the new one is the hand-made kind.
    first->setChild(std::make_unique<XmlNode>("child"));
    root->setChild(std::make_unique<XmlNode>("alone"));
    EXPECT_EQ(root->getChild()->getSibling(), nullptr);
}

// A built tree hung into another tree, or under a node made by hand, goes with it.
TEST(NodeArena, BuiltTreesHungIntoOtherTreesGoWithThem) {
    auto tree = [](const std::string& document) {
        test::MemoryXmlReader reader(document);
        return buildTree(reader, false);
    };
    const std::string longValue(100, 'v');
    const size_t arenas = NodeArena::liveArenas();

    std::unique_ptr<XmlNode> outer = tree("<outer><a/></outer>");
    std::unique_ptr<XmlNode> inner = tree("<inner k=\"" + longValue + "\"><b/></inner><next/>");
    ASSERT_TRUE(outer && inner);
    XmlNode* innerRoot = inner.get();
    outer->getChild()->addChild(std::move(inner));
    EXPECT_EQ(outer->getChild()->getChild(), innerRoot);
    EXPECT_EQ(innerRoot->getSibling()->getName(), "next");
    EXPECT_EQ(NodeArena::liveArenas(), arenas + 2);
    outer.reset();
    EXPECT_EQ(NodeArena::liveArenas(), arenas);

    auto holder = std::make_unique<XmlNode>("holder");
    holder->addChild(tree("<third t=\"" + longValue + "\"/>"));
    EXPECT_EQ(holder->getChild()->getAttribute("t"), longValue);
    holder.reset();
    EXPECT_EQ(NodeArena::liveArenas(), arenas);

    // Replacing a link that holds another tree takes that tree down at once.
    std::unique_ptr<XmlNode> other = tree("<x><y/></x>");
    ASSERT_TRUE(other);
    other->getChild()->setSibling(tree("<z v=\"" + longValue + "\"/>"));
    EXPECT_EQ(NodeArena::liveArenas(), arenas + 2);
    other->getChild()->setSibling(nullptr);
    EXPECT_EQ(NodeArena::liveArenas(), arenas + 1);
}

// A reader that hands its attributes over as strings, the way a reader without a document
// buffer would: the builder takes them through the reader's accessors.
class ScriptedReader : public IXmlReader {
public:
    bool read() override {
        switch (step_++) {
            case 0:
                setNodeType(Element);
                setName("root");
                clearAttributes();
                addAttribute("k", "first");
                addAttribute("j", "&amp;");
                addAttribute("k", "second");
                return true;
            case 1:
                setNodeType(Element);
                setName("leaf");
                setEmptyElement(true);
                clearAttributes();
                addAttribute("x", "1");
                return true;
            default: return false;
        }
    }

private:
    int step_ = 0;
};

TEST(NodeArena, ReadersGivingStringsBuildTheSameTree) {
    ScriptedReader reader;
    std::unique_ptr<XmlNode> root = buildTree(reader, false);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getAttributeCount(), 2u);
    EXPECT_EQ(root->getAttributeAt(0), std::make_pair(std::string("k"), std::string("second")));
    EXPECT_EQ(root->getAttribute("j"), "&amp;");  // strings arrive decoded already
    ASSERT_TRUE(root->getChild());
    EXPECT_EQ(root->getChild()->getAttribute("x"), "1");
    EXPECT_EQ(reader.getAttribute("x"), "1");
}

}  // namespace
}  // namespace kx::xml
