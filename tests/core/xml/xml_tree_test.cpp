/*
 * Checks how the builder turns the reader's flat node stream into linked nodes, and how those
 * nodes behave when made by hand. Most expectations are one line of text: a tree is built from a
 * string, written out by describe, and compared. The remaining tests look at limits that such a
 * line does not show: ownership after the source is gone, nesting depth, destruction of very long
 * chains, and attribute storage as it grows. Nodes own their first child and next sibling, so
 * holding the root keeps the whole tree alive.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/xml/xml_document.h"
#include "core/xml/xml_node.h"
#include "tests/core/xml/memory_xml_reader.h"

namespace kx::xml {
namespace {

using test::MemoryXmlReader;

// The reader is gone when this returns, so every test that uses the result also relies on the tree
// holding no reference into it.
std::unique_ptr<XmlNode> build(std::string_view document, bool stopAfterRoot = false) {
    MemoryXmlReader reader(document);
    return buildTree(reader, stopAfterRoot);
}

// The tree as nested text: name(childCount)[text]{attributes in order}(children) and, for a
// node with siblings, the siblings after a comma.
std::string describe(const XmlNode* node) {
    std::string s;
    // Siblings are walked in the loop and only children recurse, so the stack use follows the
    // depth of the tree, not its width. A null node gives the empty string, which is how a table
    // row says that there is no root.
    for (; node; node = node->getSibling()) {
        if (!s.empty()) {
            s += ",";
        }
        // Prints the stored count instead of counting the children, so a wrong count shows up. A
        // root r with text t, attribute k=1 and one empty child a is written r#1[t] k=1(a#0).
        s += node->getName() + "#" + std::to_string(node->getChildCount());
        if (!node->getText().empty()) {
            s += "[" + node->getText() + "]";
        }
        for (u32 i = 0; i < node->getAttributeCount(); ++i) {
            auto [name, value] = node->getAttributeAt(i);
            s += " " + name + "=" + value;
        }
        if (node->getChild()) {
            s += "(" + describe(node->getChild()) + ")";
        }
    }
    return s;
}

struct TreeCase {
    const char* what;
    const char* document;
    bool stopAfterRoot;
    std::string tree;  // empty: no root
};

void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.what;
}

class TreeTable : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeTable, BuildsTree) {
    const TreeCase& c = GetParam();
    std::unique_ptr<XmlNode> root = build(c.document, c.stopAfterRoot);
    EXPECT_EQ(describe(root.get()), c.tree) << c.what;
}

// End tags close by position, not by name. In the row with surplus end tags inside, the tag for a
// closes a, the one for x closes r, the one for y finds nothing open, and b lands beside r instead
// of below it. Text goes to the element seen last, even a closed one, and replaces what was there:
// "after" overwrites "in" on a, and r gets none. Setting k to 1, j to 2 and k to 3 keeps k in
// first place with value 3.
const TreeCase kTrees[] = {
    {"children and a grandchild", "<r><a><g/></a><b/></r>", false, "r#2(a#1(g#0),b#0)"},
    {"self-closing then sibling", "<r><a/><b></b></r>", false, "r#2(a#0,b#0)"},
    {"text after a closed child goes to the child", "<r><a>in</a>after</r>", false,
     "r#1(a#0[after])"},
    {"last text run wins", "<r>one<!--c-->two</r>", false, "r#0[two]"},
    {"blank text never replaces", "<r>keep<a/>  \n </r>", false, "r#1[keep](a#0)"},
    {"text before the root is ignored", "hello<r/>", false, "r#0"},
    {"text keeps blanks and decoded entities", "<r> a &amp; b </r>", false, "r#0[ a & b ]"},
    {"top-level siblings", "<a/><b><c/></b>", false, "a#0,b#1(c#0)"},
    {"stop after the root", "<a/><b><c/></b>", true, "a#0"},
    {"repeated attribute: first position, last value", "<r k=\"1\" j=\"2\" k=\"3\"/>", false,
     "r#0 k=3 j=2"},
    {"siblings name their attributes in another order",
     "<r><a x=\"1\" y=\"2\"/><a y=\"3\" x=\"4\" x=\"5\"/><b x=\"6\" xy=\"7\"/></r>", false,
     "r#3(a#0 x=1 y=2,a#0 y=3 x=5,b#0 x=6 xy=7)"},
    {"comments, cdata and declarations ignored", "<?xml?><r><!--x--><![CDATA[y]]></r>", false,
     "r#0"},
    {"surplus end tags stop at the top", "<a></a></x></y><b><c/></b>", false, "a#0,b#1(c#0)"},
    {"surplus end tags inside", "<r><a></a></x></y><b/></r>", false, "r#1(a#0),b#0"},
    {"no element", "just text", false, ""},
    {"nothing", "", false, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, TreeTable, ::testing::ValuesIn(kTrees));

std::string nested(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) {
        s += "<n>";
    }
    for (int i = 0; i < levels; ++i) {
        s += "</n>";
    }
    return s;
}

// Names and values of every length around a short string's capacity, in a document long
// enough that most of them lie far from its end. Neighbouring elements use names of the same
// lengths that differ in their last byte only: each comes back exactly as written.
TEST(XmlTree, NamesAndValuesOfEveryLengthComeBackExact) {
    // With the starts and lengths used below, the characters never include a blank, quote,
    // ampersand or other markup, so the reader has no reason to change or split them.
    auto text = [](size_t length, char first) {
        std::string s;
        for (size_t i = 0; i < length; ++i) {
            s += static_cast<char>(first + i % 26);
        }
        return s;
    };
    // The last character is 0 for an even element and 1 for an odd one; everything before it
    // depends on the length alone.
    auto name = [&](size_t length, char first, size_t element) {
        return text(length - 1, first) + static_cast<char>('0' + element % 2);
    };
    // Halving i gives elements 2n and 2n+1 the same lengths, so only the last character separates
    // neighbours. Element names run from 1 to 20 characters, attribute names from 1 to 18 and
    // values from 0 to 32. The four attributes of one element always differ in length, so none of
    // them merges with another and the count stays 4.
    auto elementName = [&](size_t i) { return name(1 + (i / 2) % 20, 'a', i); };
    auto attributeName = [&](size_t i, size_t j) { return name(1 + (j + i / 2) % 18, 'k', i); };
    auto value = [&](size_t i, size_t j) { return text((i * 3 + j) % 33, 'A'); };

    std::string document = "<r>";
    for (size_t i = 0; i < 80; ++i) {
        document += "<" + elementName(i);
        for (size_t j = 0; j < 4; ++j) {
            document += " " + attributeName(i, j) + "=\"" + value(i, j) + "\"";
        }
        document += "/>";
    }
    document += "</r>";
    std::unique_ptr<XmlNode> root = build(document);
    ASSERT_NE(root, nullptr);
    const XmlNode* node = root->getChild();
    for (size_t i = 0; i < 80; ++i, node = node->getSibling()) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getName(), elementName(i));
        ASSERT_EQ(node->getAttributeCount(), 4u) << i;
        for (u32 j = 0; j < 4; ++j) {
            EXPECT_EQ(node->getAttributeAt(j), std::make_pair(attributeName(i, j), value(i, j)))
                << i << " " << j;
        }
    }
}

// The tree keeps its own copies: the document and the reader may go first.
TEST(XmlTree, OutlivesItsDocumentAndReader) {
    // Declared outside the block so that it outlives the document and the reader.
    std::unique_ptr<XmlNode> root;
    {
        std::string document = "<level name=\"first\" title=\"" + std::string(40, 't') + "\">";
        for (int i = 0; i < 100; ++i) {
            document += "<egg x=\"" + std::to_string(i) + "\" note=\"a &amp; b\">text " +
                        std::to_string(i) + "</egg>";
        }
        document += "</level>";
        MemoryXmlReader reader(document);
        root = buildTree(reader, false);
        // Overwrites the text before it is freed, so a node that still pointed into the document
        // would show # characters instead of its own content.
        document.assign(document.size(), '#');
    }
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "level");
    EXPECT_EQ(root->getAttribute("name"), "first");
    EXPECT_EQ(root->getAttribute("title"), std::string(40, 't'));
    EXPECT_EQ(root->getChildCount(), 100);
    const XmlNode* last = root->getChildAt(99);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getName(), "egg");
    EXPECT_EQ(last->getAttribute("x"), "99");
    EXPECT_EQ(last->getAttribute("note"), "a & b");
    EXPECT_EQ(last->getText(), "text 99");
}

// The limit counts the root as level 1. One level too many drops the whole tree rather than
// cutting it short. In the last check the two runs of 200 are siblings, so at most 201 elements
// are open at once, not 401.
TEST(XmlTree, NestingDepthIsBounded) {
    std::unique_ptr<XmlNode> deepest = build(nested(kMaxTreeDepth));
    ASSERT_NE(deepest, nullptr);
    int depth = 1;
    for (const XmlNode* n = deepest.get(); n->getChild(); n = n->getChild()) {
        ++depth;
    }
    EXPECT_EQ(depth, kMaxTreeDepth);
    EXPECT_EQ(build(nested(kMaxTreeDepth + 1)), nullptr);
    // Closed elements give their depth back.
    EXPECT_NE(build("<r>" + nested(200) + nested(200) + "</r>"), nullptr);
}

// A destructor that called itself for each link would need one stack frame per node, and 200000 of
// them could exhaust the stack. The test passes by not crashing.
TEST(XmlTree, LongChainsAreDestroyedWithoutRecursion) {
    std::string document = "<r>";
    for (int i = 0; i < 200000; ++i) {
        document += "<a/>";
    }
    document += "</r>";
    std::unique_ptr<XmlNode> root = build(document);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildCount(), 200000);
    root.reset();

    // Hand-built trees are not bounded by the builder: a long sibling chain and a deep one.
    auto chain = std::make_unique<XmlNode>("n");
    auto deep = std::make_unique<XmlNode>("n");
    // Each pass puts the old chain behind a new node and the old tower below a new parent, handing
    // over ownership each time. Both are destroyed when the test returns, which is the actual
    // check.
    for (int i = 0; i < 200000; ++i) {
        auto node = std::make_unique<XmlNode>("n");
        node->setSibling(std::move(chain));
        chain = std::move(node);
        auto parent = std::make_unique<XmlNode>("n");
        parent->setChild(std::move(deep));
        deep = std::move(parent);
    }
}

// addChild appends, so children keep the order in which they were added. Lookup follows the links
// rather than the stored count, which is why indexes 0 to 2 work here while the count is 0.
TEST(XmlNode, HandBuiltNodes) {
    XmlNode root("root");
    root.addChild(std::make_unique<XmlNode>("a"));
    root.addChild(std::make_unique<XmlNode>("b"));
    root.addChild(std::make_unique<XmlNode>("a"));
    EXPECT_EQ(root.getChildCount(), 0) << "addChild leaves the count";
    EXPECT_EQ(describe(&root), "root#0(a#0,b#0,a#0)");
    EXPECT_EQ(root.findChild("a"), root.getChildAt(0));
    EXPECT_EQ(root.findChild("b"), root.getChildAt(1));
    EXPECT_EQ(root.findChild("B"), nullptr);
    EXPECT_EQ(root.findChild(std::wstring(L"b")), root.getChildAt(1));
    EXPECT_EQ(root.getChildAt(-1), nullptr);
    EXPECT_EQ(root.getChildAt(3), nullptr);
    EXPECT_EQ(root.getChildAt(0)->findChild("a"), nullptr) << "only direct children";

    // Wide and narrow calls work on the same attribute: it is set wide and read back both ways.
    root.setAttribute(std::wstring(L"k"), std::wstring(L"v"));
    EXPECT_EQ(root.getAttribute("k"), "v");
    EXPECT_EQ(root.getAttribute(std::wstring(L"k")), L"v");
    EXPECT_TRUE(root.getAttribute("missing").empty());
    EXPECT_EQ(root.getAttributeAt(1), (std::pair<std::string, std::string>()));
    root.setName(std::wstring(L"w"));
    EXPECT_EQ(root.getNameW(), L"w");
}

// Attributes set one by one on a node made by hand, past every growth of their storage, with
// names long and short.
TEST(XmlNode, HandBuiltAttributesKeepTheirOrderAsTheyGrow) {
    auto name = [](int i) {
        return i % 3 == 0 ? "a long attribute name " + std::to_string(i) : "n" + std::to_string(i);
    };
    XmlNode node("n");
    for (int i = 0; i < 20; ++i) {
        node.setAttribute(name(i), std::to_string(i * 7));
    }
    // Setting an existing name replaces its value in place, so the count stays 20 and the
    // attribute keeps position 3.
    node.setAttribute(name(3), "again");
    ASSERT_EQ(node.getAttributeCount(), 20u);
    for (int i = 0; i < 20; ++i) {
        const std::string value = i == 3 ? "again" : std::to_string(i * 7);
        EXPECT_EQ(node.getAttributeAt(static_cast<u32>(i)), std::make_pair(name(i), value));
        EXPECT_EQ(node.getAttribute(name(i)), value);
    }
}

// Widening extends the sign to 16 bits, so byte E9 becomes FFE9. Narrowing keeps the low 8 bits,
// so 1E9 and FFE9 both end as E9, and narrow text survives the round trip.
TEST(XmlNode, NarrowAndWide) {
    EXPECT_EQ(toWide("a\xE9"), std::wstring(L"a\xFFE9"));
    EXPECT_EQ(toNarrow(std::wstring(L"a\x1E9\xFFE9")), "a\xE9\xE9");
    EXPECT_EQ(toNarrow(toWide("plain 7-bit")), "plain 7-bit");
}

}  // namespace
}  // namespace kx::xml
