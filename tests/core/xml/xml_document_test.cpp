/*
 * Covers the way from a stored file to a finished tree, and the file-backed pull reader on its
 * own. Most tests fill an in-memory file system registered under number 0, then open a path with
 * that same number; the last uses the disk under number 5. Failures come back as a null root or a
 * false return, so the tests check for those before they dereference anything.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_reader.h"
#include "tests/core/xml/memory_file_system.h"

namespace kx::xml {
namespace {

TEST(XmlDocument, ReadsThroughTheFileSystem) {
    test::MemoryFileSystem files(0);
    files.put("data/keys.xml", "<?xml?>\n<keys>\n  <key name=\"jump\" code=\"32\"/>\n</keys>\n");
    XmlDocument document("data/keys.xml", 0);
    ASSERT_NE(document.getRoot(), nullptr);
    EXPECT_EQ(document.getRoot()->getName(), "keys");
    const XmlNode* key = document.getRoot()->findChild("key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->getAttribute("code"), "32");
}

// A path that cannot be opened, an empty file and text without markup look alike to the caller:
// the root is null.
TEST(XmlDocument, NoRootWithoutAReadableElement) {
    test::MemoryFileSystem files(0);
    files.put("empty.xml", "");
    files.put("text.xml", "no markup");
    for (const char* path : {"missing.xml", "empty.xml", "text.xml"}) {
        EXPECT_EQ(XmlDocument(path, 0).getRoot(), nullptr) << path;
    }
    files.put("ok.xml", "<r/>");
    // The path exists under number 0, so only the number 7 can make this root null.
    EXPECT_EQ(XmlDocument("ok.xml", 7).getRoot(), nullptr) << "unknown file system";
    EXPECT_EQ(XmlDocument(std::shared_ptr<fs::File>()).getRoot(), nullptr);
}

TEST(XmlDocument, OpenFileIsReadFromItsPosition) {
    test::MemoryFileSystem files(0);
    files.put("two.xml", "<a/><b/>");
    std::shared_ptr<fs::File> file = fs::open("two.xml", fs::openmode::read, 0);
    ASSERT_TRUE(file);
    // Offset 4 is the length of the first element, so parsing starts at the second one and b
    // becomes the root.
    ASSERT_TRUE(fs::seek(file, 4, fs::seekorigin::begin));
    XmlDocument document(file);
    ASSERT_NE(document.getRoot(), nullptr);
    EXPECT_EQ(document.getRoot()->getName(), "b");
}

TEST(XmlFileReader, ReopeningStartsOver) {
    test::MemoryFileSystem files(0);
    files.put("a.xml", "<a k=\"1\"/>");
    files.put("b.xml", "<b/>");
    XmlFileReader reader;
    EXPECT_FALSE(reader.open("missing.xml", 0));
    EXPECT_FALSE(reader.read());
    ASSERT_TRUE(reader.open("a.xml", 0));
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getName(), "a");
    ASSERT_TRUE(reader.open("b.xml", 0));
    // A successful open clears the node left from a.xml before the first read.
    EXPECT_EQ(reader.getNodeType(), None);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getName(), "b");
    EXPECT_EQ(reader.getAttributeCount(), 0u);
    EXPECT_FALSE(reader.open("missing.xml", 0));
    EXPECT_FALSE(reader.read()) << "a failed open leaves no document";
}

TEST(XmlDocument, ReadsARealFile) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kx_xml_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream dies at the end of the statement, which flushes and closes the file
    // before it is read back.
    std::ofstream(dir / "scene.xml") << "<scene><plane name=\"back\" depth=\"2.5\"/></scene>";
    {
        std::shared_ptr<fs::FileSystem> os = fs::WindowsFileSystem::create(5);
        ASSERT_TRUE(os);
        XmlDocument document((dir / "scene.xml").string(), 5);
        ASSERT_NE(document.getRoot(), nullptr);
        EXPECT_EQ(document.getRoot()->getChildCount(), 1);
        EXPECT_EQ(document.getRoot()->getChild()->getAttribute("depth"), "2.5");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kx::xml
