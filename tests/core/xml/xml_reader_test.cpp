/*
 * Pins down the exact node sequence the pull reader yields, for sound markup, for broken markup
 * and for runs longer than one scan step. Each table row goes through readAll, which pulls nodes
 * until read() returns false and turns each into a short string, so a whole document is compared
 * as a list of strings. The plain tests below the tables cover what such strings cannot show:
 * state carried from one node to the next, lookups that miss, and the number and entity helpers.
 */
#include "core/xml/xml_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "tests/core/xml/memory_xml_reader.h"

namespace kx::xml {
namespace {

using test::MemoryXmlReader;

// One line per node: <name a=v> or <name a=v/>, </name>, T[text], C[cdata], ! for a comment
// and ? for a declaration.
std::string describeNode(const IXmlReader& r) {
    // Comments and declarations are reduced to a single mark, so the tables check that such a node
    // appears but not what it holds.
    switch (r.getNodeType()) {
        case Element: {
            std::string s = "<" + r.getName();
            // Goes by index rather than by name, so order and duplicates stay visible in the
            // result.
            for (u32 i = 0; i < r.getAttributeCount(); ++i) {
                s += " " + r.getAttributeName(i) + "=" + r.getAttributeValue(i);
            }
            return s + (r.isEmptyElement() ? "/>" : ">");
        }
        case EndElement: return "</" + r.getName() + ">";
        case Text: return "T[" + r.getText() + "]";
        case CData: return "C[" + r.getText() + "]";
        case Comment: return "!";
        case Declaration: return "?";
        default: return "none";
    }
}

std::vector<std::string> readAll(std::string_view document) {
    MemoryXmlReader reader(document);
    std::vector<std::string> nodes;
    // The bound only guards the test against a reader that never ends.
    while (nodes.size() < 1000 && reader.read()) {
        nodes.push_back(describeNode(reader));
    }
    // The loop normally ends on a false return, so this is a second call past the end of the data.
    EXPECT_FALSE(reader.read()) << "read() must keep returning false";
    return nodes;
}

// The document is a std::string rather than a char pointer so that a row can carry a NUL byte
// inside it.
struct ReaderCase {
    const char* what;
    std::string document;
    std::vector<std::string> nodes;
};

// GoogleTest finds this overload through the argument's namespace and prints the case title with
// it; otherwise it would fall back to dumping the raw bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.what;
}

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, ProducesNodeSequence) {
    const ReaderCase& c = GetParam();
    EXPECT_EQ(readAll(c.document), c.nodes) << c.what;
}

// Text becomes a node only when markup follows it and it is not all blanks; once it is a node, its
// blanks are kept. Entities are decoded in one pass, so an encoded ampersand followed by lt; ends
// as the four characters &lt; and not as a less-than sign. The reader does not pair tags either:
// an end tag is reported under whatever name it carries.
const ReaderCase kWellFormed[] = {
    {"empty element with blank before />", "<a x='1' y=\"2\" />", {"<a x=1 y=2/>"}},
    {"empty element without blank", "<a x='1' y=\"2\"/>", {"<a x=1 y=2/>"}},
    {"slash right after the name", "<br/>", {"<br/>"}},
    {"blank text is no node", "<a>\n \t\r\n</a>", {"<a>", "</a>"}},
    {"text keeps its blanks", "<a> hi \n</a>", {"<a>", "T[ hi \n]", "</a>"}},
    {"encoded ampersand before lt", "<a v=\"&amp;lt;\"/>", {"<a v=&lt;/>"}},
    {"all five entities", "<a v='&amp;&lt;&gt;&quot;&apos;'/>", {"<a v=&<>\"'/>"}},
    {"lone, unknown and numeric entities stay",
     "<a v=\"a & b &foo; &#65;\"/>",
     {"<a v=a & b &foo; &#65;/>"}},
    {"entities in text", "<a>x &lt; y</a>", {"<a>", "T[x < y]", "</a>"}},
    {"declaration yields one node", "<?xml version=\"1.0\"?><r/>", {"?", "<r/>"}},
    {"cdata keeps markup, no decoding",
     "<r><![CDATA[a<b&amp;]]></r>",
     {"<r>", "C[a<b&amp;]", "</r>"}},
    {"byte-order mark is text", "\xEF\xBB\xBF<r/>", {"T[\xEF\xBB\xBF]", "<r/>"}},
    {"text after the last markup is dropped", "<r/>tail", {"<r/>"}},
    {"no markup at all", "hello", {}},
    {"end tag keeps a trailing blank", "<a></a >", {"<a>", "</a >"}},
    {"value holds the other quote", "<a v=\"it's\" w='say \"hi\"'/>", {"<a v=it's w=say \"hi\"/>"}},
    {"duplicate attributes kept in order", "<a k=\"1\" k=\"2\"/>", {"<a k=1 k=2/>"}},
    {"comment", "<a><!-- c --><b/></a>", {"<a>", "!", "<b/>", "</a>"}},
    {"comment closing on its own dashes", "<!--><a/>", {"!", "<a/>"}},
    {"blanks around equals", "<a k = \"v\"/>", {"<a k=v/>"}},
    {"end tags are not matched", "<a></b></c>", {"<a>", "</b>", "</c>"}},
};
INSTANTIATE_TEST_SUITE_P(WellFormed, ReaderTable, ::testing::ValuesIn(kWellFormed));

// Markup cut short or broken: every scan stops at the end of the data.
const ReaderCase kMalformed[] = {
    // The element reports the attributes read so far under the previous node's name, and
    // reading resumes at the line break.
    {"line break in a value",
     "<r><a x=\"1\" y=\"a\nb\">t</a></r>",
     {"<r>", "<r x=1>", "T[\nb\">t]", "</a>", "</r>"}},
    {"missing closing quote", "<r><a x=\"1\" y=\"abc", {"<r>", "<r x=1>"}},
    {"missing opening quote", "<r><a x=1>", {"<r>", "<r>"}},
    {"unterminated name", "<abc", {"<abc>"}},
    {"lone less-than", "<", {"<>"}},
    {"unterminated after slash", "<a/", {"<a/>"}},
    {"unterminated with blank", "<a ", {"<a>"}},
    {"unterminated end tag", "<a></a", {"<a>", "</a>"}},
    {"unterminated comment", "<a><!-- x", {"<a>", "!"}},
    {"unterminated cdata", "<a><![CDATA[ x", {"<a>", "C[]"}},
    {"cdata cut inside its keyword", "<a><![CD", {"<a>", "C[a]"}},
    {"unterminated declaration", "<?xml", {"?"}},
    {"nul byte ends the document", std::string("<a/>\0<b/>", 9), {"<a/>"}},
    {"nul inside a value",
     std::string("<a v=\"x\0y\"/><b/>", 16),
     {std::string("<a v=x\0y/>", 10), "<b/>"}},
};
// The rows with a NUL byte pass an explicit length, since building a string from a plain literal
// would stop at that byte. The first is 9 bytes: 4 for an element, 1 NUL, 4 for another element.
// Between nodes the NUL ends the document, so the second element never shows; inside a quoted
// value it is an ordinary byte and reading goes on to the next element.
INSTANTIATE_TEST_SUITE_P(Malformed, ReaderTable, ::testing::ValuesIn(kMalformed));

// Values and texts longer than one 16-byte scan step, with their stops at every kind of place.
const std::string kLong(40, 'x');
// Forty characters are two full steps of 16 and 8 bytes more, so a stop placed after the run lies
// beyond the first two steps, and a run with no stop reaches the end of the data partway through a
// step.
const ReaderCase kLongRuns[] = {
    {"long value", "<a v=\"" + kLong + "\"/>", {"<a v=" + kLong + "/>"}},
    {"entity past the first step",
     "<a v='" + kLong + "&amp;" + kLong + "'/>",
     {"<a v=" + kLong + "&" + kLong + "/>"}},
    {"other quote past the first step",
     "<a v=\"" + kLong + "'" + kLong + "\" w='1'/>",
     {"<a v=" + kLong + "'" + kLong + " w=1/>"}},
    {"line break past the first step",
     "<r><a x=\"1\" y=\"" + kLong + "\nb\">t</a></r>",
     {"<r>", "<r x=1>", "T[\nb\">t]", "</a>", "</r>"}},
    {"closing quote in the last bytes", "<a v=\"" + kLong + "\"", {"<a v=" + kLong + ">"}},
    {"no closing quote in a long value", "<r><a v=\"" + kLong, {"<r>", "<r>"}},
    {"long text", "<a>" + kLong + kLong + "</a>", {"<a>", "T[" + kLong + kLong + "]", "</a>"}},
    {"nul past the first step of a text", "<a/>" + kLong + std::string(1, '\0') + "<b/>", {"<a/>"}},
    {"long text without markup after it", "<a/>" + kLong + kLong, {"<a/>"}},
};
INSTANTIATE_TEST_SUITE_P(LongRuns, ReaderTable, ::testing::ValuesIn(kLongRuns));

// Reading before any open is allowed and behaves like an empty document.
TEST(XmlReader, NoDocumentReadsNothing) {
    XmlFileReader reader;
    EXPECT_FALSE(reader.read());
    EXPECT_EQ(reader.getNodeType(), None);
    MemoryXmlReader empty("");
    EXPECT_FALSE(empty.read());
}

// Attributes and the empty flag describe the last element, not the current node. A caller has to
// look at the node type before it trusts either of them.
TEST(XmlReader, OnlyElementsResetAttributesAndEmptyFlag) {
    MemoryXmlReader reader("<a k=\"v\"/>text<!--c--><?d?>");
    ASSERT_TRUE(reader.read());
    for (s32 type : {Text, Comment, Declaration}) {
        ASSERT_TRUE(reader.read());
        EXPECT_EQ(reader.getNodeType(), type);
        EXPECT_TRUE(reader.isEmptyElement());
        EXPECT_EQ(reader.getAttribute("k"), "v");
    }
    // The comment stored its content, c, as the name, and the declaration after it left that in
    // place.
    EXPECT_EQ(reader.getName(), "c") << "a declaration keeps the previous name";
}

// Integers are cut toward zero, so 2.9 gives 2 and -2.9 gives -2, and a value too large for the
// type is held at INT_MAX. A missing name or an index out of range, negative ones included, reads
// as 0.
TEST(XmlReader, AttributeLookup) {
    MemoryXmlReader reader("<a i=\"2.9\" n=\"-2.9\" big=\"1.0e20\" f=\"0.5\" Case=\"x\"/>");
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getAttributeAsInteger("i"), 2);
    EXPECT_EQ(reader.getAttributeAsInteger("n"), -2);
    EXPECT_EQ(reader.getAttributeAsInteger("big"), INT_MAX);
    EXPECT_EQ(reader.getAttributeAsInteger("absent"), 0);
    EXPECT_FLOAT_EQ(reader.getAttributeAsReal("f"), 0.5f);
    EXPECT_FLOAT_EQ(reader.getAttributeValueAsReal(3), 0.5f);
    EXPECT_EQ(reader.getAttributeValueAsInteger(0), 2);
    EXPECT_EQ(reader.getAttributeValueAsInteger(-1), 0);
    EXPECT_EQ(reader.getAttributeValueAsInteger(99), 0);
    // Compares addresses, not contents: a miss returns a reference to one shared empty string.
    EXPECT_EQ(&reader.getAttribute("case"), &emptyString()) << "names are case-sensitive";
    EXPECT_EQ(&reader.getAttributeName(5), &emptyString());
    EXPECT_EQ(&reader.getAttributeValue(5), &emptyString());
    MemoryXmlReader other("<b/>");
    ASSERT_TRUE(other.read());
    // Two readers hand out the same object on a miss, so it belongs to neither of them.
    EXPECT_EQ(&other.getAttribute("x"), &reader.getAttribute("y"));
}

// The last field is the number of characters consumed, counted from the start of the text, leading
// blank and sign included.
struct NumberCase {
    std::string text;
    float value;
    size_t used;
};

TEST(XmlReader, ParseNumber) {
    // Whole and fraction digits are each capped at 2147483647. The twenty fraction digits of the
    // long row therefore give 2147483647 scaled by 1e-20. As a float 2147483647 rounds to
    // 2147483648, so the capped rows do not tell those two limits apart.
    const NumberCase cases[] = {
        {"-0.25", -0.25f, 5},
        {"3", 3.0f, 1},
        {"3x", 3.0f, 1},
        {"1.5e2", 150.0f, 5},
        {"1.5e-1", 0.15f, 6},
        {"1e2", 1.0f, 1},  // no exponent without a fraction
        {"1.5E3", 1.5f, 3},
        {"", 0.0f, 0},
        {"2.", 2.0f, 2},
        {"1.05", 1.05f, 4},
        {" 7", 7.0f, 2},
        {"+4.5", 4.5f, 4},
        {"99999999999", 2147483647.0f, 11},
        {"-99999999999", -2147483647.0f, 12},
        {"-2147483648", -2147483648.0f, 11},
        {"0.12345678901234567890", 2147483647.0f * 1e-20f, 22},
        {"1.0e99999999999", HUGE_VALF, 15},
    };
    for (const NumberCase& c : cases) {
        // No row expects -1, so a parse that left the output untouched would fail, even for the
        // empty text, which must write 0.
        float value = -1.0f;
        const char* end = parseNumber(c.text.c_str(), value);
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
        EXPECT_EQ(static_cast<size_t>(end - c.text.c_str()), c.used) << c.text;
    }
}

// Decoding works in place and never looks again at what it produced. In the last row the first
// ampersand starts no entity and stays, while the second is decoded with its lt;.
TEST(XmlReader, DecodeEntitiesOnce) {
    const std::pair<std::string, std::string> cases[] = {
        {"&amp;amp;", "&amp;"}, {"&amp;lt;", "&lt;"}, {"& lt;", "& lt;"},
        {"&lt", "&lt"},         {"&", "&"},           {"a&gt;b&quot;", "a>b\""},
        {"&&lt;", "&<"},
    };
    for (auto [in, out] : cases) {
        std::string text = in;
        XmlFileReader::decodeEntities(text);
        EXPECT_EQ(text, out) << in;
    }
}

}  // namespace
}  // namespace kx::xml
