/*
 * Compares the text table writer with one hand-written byte array, reached by two routes: a
 * LocTable filled in code, and the XML source form that readLocSource turns into such a table.
 * Both must give the same bytes, so a mismatch on the second route alone points at the reading of
 * the source. The other tests feed in sources and tables that have to be refused, each with a
 * false result and a non-empty error text, and check the strict UTF-8 conversion.
 */
#include "tools/loc/loc_table_writer.h"

#include <gtest/gtest.h>

#include "core/loc/loc_key.h"
#include "core/xml/xml_document.h"
#include "tests/core/xml/memory_xml_reader.h"
#include "tools/loc/loc_source.h"

namespace kx {
namespace {

TEST(LocKey, HashKey) {
    EXPECT_EQ(loc::hashKey(""), 0u);
    EXPECT_EQ(loc::hashKey("A"), 0x41u);
    EXPECT_EQ(loc::hashKey("MENU_YES"), 0x722A5CC3u);
    // A byte above 0x7F counts as negative; the top bit is always cleared.
    EXPECT_EQ(loc::hashKey("\xE9"), 0x7FFFFFE9u);
    // 'e' is 0x65 and goes in the low byte, 'n' is 0x6E and goes in the high one.
    EXPECT_EQ(loc::makeLanguageCode("en"), 0x6E65);
}

// en and de; MENU_YES = Yes / Ja, EMPTY = (empty) / U+00E4.
const std::vector<u8> kFixture = {
    0x02, 0x00,                                    // two languages
    0x65, 0x6E, 0x64, 0x65,                        // "en", "de": first character in the low byte
    0x02, 0x00,                                    // two entries
    0xC3, 0x5C, 0x2A, 0x72,                        // hashKey("MENU_YES") = 0x722A5CC3
    0x04, 0x00, 'Y',  0,    'e', 0, 's', 0, 0, 0,  // en: 3 units and the zero unit
    0x03, 0x00, 'J',  0,    'a', 0, 0,   0,        // de
    0x85, 0xEA, 0xD3, 0x24,                        // hashKey("EMPTY") = 0x24D3EA85
    0x01, 0x00, 0,    0,                           // en: the empty text is the zero unit alone
    0x02, 0x00, 0xE4, 0x00, 0,   0,                // de: U+00E4, little-endian
};

TEST(LocTableWriter, MatchesHandMadeBytes) {
    tools::LocTable table;
    table.languages = {"en", "de"};
    // MENU_YES has the larger hash and still comes first in the expected bytes, so entries keep
    // the order of the table and are not sorted by hash.
    table.entries = {{"MENU_YES", {L"Yes", L"Ja"}}, {"EMPTY", {L"", L"\x00E4"}}};
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(tools::writeLocTable(table, bytes, error)) << error;
    EXPECT_EQ(bytes, kFixture);
}

std::unique_ptr<xml::XmlNode> tree(std::string_view document) {
    xml::test::MemoryXmlReader reader(document);
    return xml::buildTree(reader, true);
}

TEST(LocSource, ReadsTheSourceForm) {
    // The self-closing en element stands for an empty text, which is not the same as a missing
    // one. The bytes C3 A4 are UTF-8 for U+00E4.
    std::unique_ptr<xml::XmlNode> root = tree(
        "<loctable languages=\"en,de\">\n"
        "  <text id=\"MENU_YES\"><en>Yes</en><de>Ja</de></text>\n"
        "  <text id=\"EMPTY\"><en/><de>\xC3\xA4</de></text>\n"
        "</loctable>");
    ASSERT_NE(root, nullptr);
    tools::LocTable table;
    std::string error;
    ASSERT_TRUE(tools::readLocSource(*root, table, error)) << error;
    std::vector<u8> bytes;
    ASSERT_TRUE(tools::writeLocTable(table, bytes, error)) << error;
    EXPECT_EQ(bytes, kFixture);
}

TEST(LocSource, RefusesIncompleteSources) {
    // One defect each: wrong root name, no languages, no id, no text for de, a UTF-8 lead byte
    // without its continuation, an unknown child element.
    const char* const sources[] = {
        "<other languages=\"en\"/>",
        "<loctable/>",
        "<loctable languages=\"en\"><text><en>x</en></text></loctable>",
        "<loctable languages=\"en,de\"><text id=\"A\"><en>x</en></text></loctable>",
        "<loctable languages=\"en\"><text id=\"A\"><en>\xC3</en></text></loctable>",
        "<loctable languages=\"en\"><entry id=\"A\"/></loctable>",
    };
    for (const char* source : sources) {
        tools::LocTable table;
        std::string error;
        EXPECT_FALSE(tools::readLocSource(*tree(source), table, error)) << source;
        EXPECT_FALSE(error.empty()) << source;
    }
}

TEST(LocTableWriter, RefusesWhatTheReaderWouldMisread) {
    struct Case {
        const char* what;
        tools::LocTable table;
    };
    // The explicit length 3 keeps the zero inside the string; a plain literal would end there.
    // 70000 units cannot be counted in the 16-bit length field.
    const Case cases[] = {
        {"duplicate id", {{"en"}, {{"A", {L"a"}}, {"A", {L"b"}}}}},
        {"missing language text", {{"en", "de"}, {{"A", {L"a"}}}}},
        {"zero unit inside a text", {{"en"}, {{"A", {std::wstring(L"a\0b", 3)}}}}},
        {"code not two characters", {{"eng"}, {}}},
        {"text too long", {{"en"}, {{"A", {std::wstring(70000, L'x')}}}}},
    };
    for (const Case& c : cases) {
        std::vector<u8> bytes;
        std::string error;
        EXPECT_FALSE(tools::writeLocTable(c.table, bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(LocTableWriter, Utf8ToUtf16) {
    std::wstring out;
    // U+1F600 lies above 0xFFFF and becomes the surrogate pair D83D DE00.
    ASSERT_TRUE(tools::utf8ToUtf16("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", out));
    EXPECT_EQ(out, std::wstring(L"a\x00E4\x20AC\xD83D\xDE00"));
    // In order: two cut sequences, a lone continuation byte, an overlong zero, the encoded
    // surrogate U+D800, and a byte UTF-8 does not use.
    for (const char* bad : {"\xC3", "\xE2\x82", "\x80", "\xC0\x80", "\xED\xA0\x80", "\xFF"}) {
        EXPECT_FALSE(tools::utf8ToUtf16(bad, out)) << bad;
    }
}

}  // namespace
}  // namespace kx
