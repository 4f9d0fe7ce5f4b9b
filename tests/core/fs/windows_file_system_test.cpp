// The file system over the OS files, on a temporary folder.
#include "core/fs/windows_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/code/buffer.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::fs {
namespace {

// The free functions of the file system take this number rather than an object, so it must equal
// the one passed to create().
constexpr s32 id = 0;

// Gives each test its own temporary folder and file system. Tests reach files in two ways: dir_
// prepares and inspects them directly, while paths from at() go through the code under test.
class WindowsFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs_ = WindowsFileSystem::create(id);
        ASSERT_TRUE(fs_);
        root_ = dir_.winPath();
    }

    // Joins without a separator, which relies on root_ already ending in one.
    std::string at(const std::string& name) const { return root_ + name; }

    testing::TempFolder dir_;
    // Declared after dir_ and therefore destroyed before it, so the file system lets go of its
    // files while the folder object still exists.
    std::shared_ptr<FileSystem> fs_;
    std::string root_;
};

// Expected behaviour of one open mode, tried once on a missing file and once on a file holding
// "abc".
struct ModeCase {
    u32 mode;
    bool opensMissing;  // and creates it
    bool opensExisting;
    bool keepsContent;
    bool atEnd;
    bool canRead;
    bool canWrite;
};

// Modes that are not listed as openable must fail without creating or changing a file. atEnd moves
// only the start position: with mode 1 that is 3, with mode 2 it is 0, because the file has just
// been emptied.
TEST_F(WindowsFileSystemTest, ModeTable) {
    const ModeCase cases[] = {
        {1, false, true, true, false, true, false},
        {2, true, true, false, false, false, true},
        {3, false, true, true, false, true, true},
        {4, true, true, true, true, false, true},
        {6, true, true, true, false, false, true},
        {7, false, true, true, false, true, true},
        {10, true, true, false, false, false, true},
        {11, false, true, false, false, true, true},
        {1 | openmode::atEnd, false, true, true, true, true, false},
        {2 | openmode::atEnd, true, true, false, false, false, true},
        {0, false, false, false, false, false, false},
        {5, false, false, false, false, false, false},
        {8, false, false, false, false, false, false},
        {9, false, false, false, false, false, false},
        {12, false, false, false, false, false, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // A name per mode, since a file created by one case would no longer be missing for the
        // next.
        std::string missing = at("missing" + std::to_string(c.mode));
        EXPECT_EQ(static_cast<bool>(open(missing, c.mode, id)), c.opensMissing);
        EXPECT_EQ(fileExists(missing, id), c.opensMissing);

        // Written anew for each case because the one before may have truncated it or put a "Z" in
        // it. The previous handle is closed by then, as it lives only for one pass of the loop.
        dir_.writeFile("existing", "abc");
        std::shared_ptr<File> file = open(at("existing"), c.mode, id);
        ASSERT_EQ(static_cast<bool>(file), c.opensExisting);
        if (!file) {
            EXPECT_EQ(dir_.readFile("existing"), "abc");
            continue;
        }
        u32 length = c.keepsContent ? 3 : 0;
        EXPECT_EQ(file->getLength(), length);
        EXPECT_EQ(file->getPosition(), c.atEnd ? length : 0u);
        char byte = 0;
        // Without this, a file opened at its end would read 0 bytes even in a readable mode, and
        // the next check could not tell the two reasons apart.
        ASSERT_TRUE(file->seekToBegin());
        // Mode 11 may read but starts from an emptied file, so it also gets 0 bytes.
        EXPECT_EQ(file->read(&byte, 1), (c.canRead && c.keepsContent) ? 1u : 0u);
        EXPECT_EQ(file->write("Z", 1), c.canWrite ? 1u : 0u);
    }
}

TEST_F(WindowsFileSystemTest, ReadWriteSeekRoundTrip) {
    std::shared_ptr<File> out = open(at("data.bin"), openmode::write, id);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->write("hello world", 11), 11u);
    EXPECT_TRUE(flush(out));
    // The writer has to be closed first, since an open writer keeps readers out.
    out.reset();

    std::shared_ptr<File> in = open(at("data.bin"), openmode::read, id);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->getLength(), 11u);
    // Zeroed and larger than the text, so the five bytes read below are followed by a terminator.
    char text[16] = {};
    EXPECT_TRUE(in->seek(6, seekorigin::begin));
    EXPECT_EQ(in->read(text, 16), 5u);  // short at the end
    EXPECT_EQ(std::string(text), "world");
    EXPECT_EQ(in->read(text, 1), 0u);
    // Length 11 minus 5 gives position 6; one step back from there gives 5.
    EXPECT_TRUE(in->seek(-5, seekorigin::end));
    EXPECT_EQ(in->getPosition(), 6u);
    EXPECT_TRUE(in->seek(-1, seekorigin::current));
    EXPECT_EQ(in->getPosition(), 5u);
    // An unknown origin and a target before the start are both refused, and the position must
    // still be 5 afterwards.
    EXPECT_FALSE(in->seek(0, 3));
    EXPECT_FALSE(in->seek(-1, seekorigin::begin));
    EXPECT_EQ(in->getPosition(), 5u);
    // Fits Windows file times, which count 100 ns steps from 1601: the limit is 1.32e10 seconds,
    // about 418 years.
    EXPECT_GT(in->getWriteTime(), 132000000000000000ull);  // after 2019
    EXPECT_GT(getCreationTime(in), 0u);
}

TEST_F(WindowsFileSystemTest, ReadersShareWritersAreExclusive) {
    dir_.writeFile("shared", "x");
    std::shared_ptr<File> reader1 = open(at("shared"), openmode::read, id);
    std::shared_ptr<File> reader2 = open(at("shared"), openmode::read, id);
    EXPECT_TRUE(reader1 && reader2);
    // This mode empties an existing file, so the sharing check has to come before the truncation.
    EXPECT_FALSE(open(at("shared"), openmode::write, id));
    EXPECT_EQ(dir_.readFile("shared"), "x");  // the refused writer did not truncate
    // Both readers must go, as either one alone would still keep the writer out.
    reader1.reset();
    reader2.reset();
    std::shared_ptr<File> writer = open(at("shared"), openmode::writeNoTruncate, id);
    EXPECT_TRUE(writer);
    EXPECT_FALSE(open(at("shared"), openmode::read, id));
}

TEST_F(WindowsFileSystemTest, SeparatorsAndCaseInsensitiveFallback) {
    dir_.writeFile("Data/Textures/Hero.PNG", "png");
    // Each part of the path differs from the disk in case, so folders as well as the file name
    // need the fallback.
    EXPECT_TRUE(fileExists(at("data\\textures\\hero.png"), id));
    EXPECT_TRUE(fileExists(at("Data/Textures/Hero.PNG"), id));
    EXPECT_TRUE(dirExists(at("DATA\\TEXTURES"), id));
    std::shared_ptr<code::Buffer> content = getFileContent(at("data/TEXTURES/hero.png"), id);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->getSize(), 3);

    // A new file goes into the folder that matched, with its own name as given.
    std::shared_ptr<File> file = open(at("DATA\\New.txt"), openmode::write, id);
    ASSERT_TRUE(file);
    file.reset();
    EXPECT_TRUE(dir_.exists("Data/New.txt"));
    // The fallback ignores case but does not skip a folder that is missing, even though a hero.png
    // exists elsewhere.
    EXPECT_FALSE(fileExists(at("nothing\\hero.png"), id));
}

TEST_F(WindowsFileSystemTest, FilesAndFolders) {
    dir_.writeFile("a.txt", "a");
    EXPECT_TRUE(fileExists(at("a.txt"), id));
    EXPECT_FALSE(dirExists(at("a.txt"), id));
    EXPECT_TRUE(createDir(at("sub"), id));
    EXPECT_FALSE(createDir(at("x\\y"), id));  // one level only
    EXPECT_TRUE(dirExists(at("sub"), id));
    EXPECT_FALSE(fileExists(at("sub"), id));
    EXPECT_FALSE(fileRemove(at("sub"), id));

    // The third argument set to true means that an existing target is refused: the first copy
    // succeeds, the second finds b.txt in place.
    EXPECT_TRUE(fileCopy(at("a.txt"), at("b.txt"), true, id));
    EXPECT_FALSE(fileCopy(at("a.txt"), at("b.txt"), true, id));
    dir_.writeFile("c.txt", "c");
    EXPECT_FALSE(fileMove(at("c.txt"), at("b.txt"), true, id));
    // The refused move must leave the target alone; with false the same move replaces it and the
    // source is gone.
    EXPECT_EQ(dir_.readFile("b.txt"), "a");
    EXPECT_TRUE(fileMove(at("c.txt"), at("b.txt"), false, id));
    EXPECT_EQ(dir_.readFile("b.txt"), "c");
    EXPECT_FALSE(fileExists(at("c.txt"), id));
    EXPECT_TRUE(fileRemove(at("b.txt"), id));
    EXPECT_FALSE(fileRemove(at("b.txt"), id));
    EXPECT_TRUE(removeDir(at("sub"), id));
    EXPECT_FALSE(dirExists(at("sub"), id));
}

TEST_F(WindowsFileSystemTest, FoldersOfTheProcess) {
    std::string work = getWorkingDir(id);
    ASSERT_FALSE(work.empty());
    EXPECT_EQ(work.back(), '\\');
    std::string app = getApplicationDir(id);
    ASSERT_FALSE(app.empty());
    EXPECT_EQ(app.back(), '\\');
    std::string exe = getApplicationPath(id);
    EXPECT_EQ(exe.substr(0, app.size()), app);
    EXPECT_TRUE(fileExists(exe, id));
    EXPECT_EQ(getTempDir(id).back(), '\\');

    // The working folder belongs to the whole process, so the test puts the first one back at its
    // end for the tests that follow.
    ASSERT_TRUE(setWorkingDir(root_, id));
    EXPECT_EQ(getWorkingDir(id), getAbsolutePath(root_, id));
    // Neither x nor y exists here: "x\.." cancels out and "." is dropped from the text of the path
    // alone.
    EXPECT_EQ(getAbsolutePath("x\\..\\y\\.\\z", id), root_ + "y\\z");
    EXPECT_EQ(getRelativePath(root_ + "a\\b.txt", id), "a\\b.txt");
    EXPECT_EQ(getRelativePath(getWorkingDir(id), id), "");  // a folder against itself
    // The root already ends with its separator; a second would make a network path.
    ASSERT_TRUE(setWorkingDir("\\", id));
    EXPECT_EQ(getWorkingDir(id), "\\");
    EXPECT_TRUE(setWorkingDir(work, id));
}

TEST_F(WindowsFileSystemTest, RelativePaths) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    // For "\a\c\d.txt" from "\a\b" the common part is "\a", so one step up leaves b and "c\d.txt"
    // follows. In a network path server and share together form the root, and without a common
    // root the result is empty. A folder against itself is also empty, so callers cannot tell
    // these two apart by the result.
    const Case cases[] = {
        {"\\a\\c\\d.txt", "\\a\\b", "..\\c\\d.txt"},
        {"\\a\\x", "\\a\\b\\c", "..\\..\\x"},
        {"\\a\\x.txt", "\\a", "x.txt"},
        {"\\a\\x.txt", "\\a\\", "x.txt"},
        {"\\a\\b\\", "\\a\\b", ""},
        {"\\\\srv\\share\\a", "\\a", ""},  // network against local
        {"\\a", "\\\\srv\\share\\a", ""},
        {"\\\\srv\\share\\x\\a", "\\\\srv\\share\\b", "..\\x\\a"},
        {"\\\\srv\\one\\a", "\\\\srv\\two\\a", ""},
        {"\\\\srv", "\\\\srv\\share", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getRelativePath(c.path, c.base, id), c.expected) << c.path << " from " << c.base;
    }
}

// Flattens a listing into names, with "/" after a folder and "*" after a hidden entry. A folder
// that cannot be opened gives the marker "<no listing>", which keeps it apart from an empty
// result.
std::vector<std::string> list(const std::string& path, const std::string& filter) {
    std::vector<std::string> names;
    std::shared_ptr<Dir> dir = openDir(path, filter, id);
    if (!dir) {
        return {"<no listing>"};
    }
    DirEntry entry;
    while (readDir(dir, entry)) {
        names.push_back(entry.name + (entry.isDirectory ? "/" : "") + (entry.isHidden ? "*" : ""));
    }
    // Reading again past the end must keep returning false rather than start over.
    EXPECT_FALSE(readDir(dir, entry));
    return names;
}

TEST_F(WindowsFileSystemTest, ListingFilters) {
    // "-a" sorts before ".b", so with "*.*" the first entry is not the hidden one. "D.TXT" is
    // expected after "c.txt", which holds only if the order ignores case.
    for (const char* name : {"-a", ".b", "c.txt", "D.TXT", "e.dat", "f"}) {
        dir_.writeFile(name, "1");
    }
    dir_.writeFile("sub/inner", "1");
    using Names = std::vector<std::string>;
    // Hidden entries (dot files) are skipped after the first entry.
    EXPECT_EQ(list(root_, "*.*"), (Names{"-a", "c.txt", "D.TXT", "e.dat", "f", "sub/"}));
    // "*.*" also takes names without a dot, such as f and sub, as is usual on Windows.
    EXPECT_EQ(list(root_, "*"), list(root_, "*.*"));
    EXPECT_EQ(list(root_, "*.txt"), (Names{"c.txt", "D.TXT"}));
    EXPECT_EQ(list(root_, "?.dat"), (Names{"e.dat"}));
    // The folder exists, so the listing opens and is merely empty.
    EXPECT_EQ(list(root_, "*.none"), Names{});
    EXPECT_EQ(list(root_ + "sub", "*.*"), (Names{"inner"}));
    EXPECT_EQ(list(root_, ".*"), (Names{".b*"}));  // a hidden first entry is delivered
    EXPECT_EQ(list(root_ + "missing", "*.*"), (Names{"<no listing>"}));
    EXPECT_EQ(list(root_ + "c.txt", "*.*"), (Names{"<no listing>"}));

    std::shared_ptr<Dir> dir = openDir(root_, "e.dat", id);
    DirEntry entry;
    ASSERT_TRUE(readDir(dir, entry));
    EXPECT_EQ(entry.size, 1u);
    EXPECT_GT(entry.writeTime, 0u);
}

TEST_F(WindowsFileSystemTest, ListingEndsAtAnError) {
    dir_.writeFile("a", "1");
    dir_.writeFile("b", "1");
    // A link to itself cannot be examined: the listing must end there rather than
    // deliver an entry again.
    ASSERT_EQ(::symlink("loop", (dir_.path() + "/loop").c_str()), 0);
    std::shared_ptr<Dir> dir = openDir(root_, "*.*", id);
    ASSERT_TRUE(dir);
    std::vector<std::string> names;
    DirEntry entry;
    // The limit of 10 ends the loop if the listing should keep delivering the same entry.
    while (names.size() < 10 && readDir(dir, entry)) {
        names.push_back(entry.name);
    }
    // Only a and b can be delivered, so at most two names may arrive before the listing stops.
    EXPECT_LT(names.size(), 3u);
    std::vector<std::string> unique = names;
    // std::unique finds only neighbouring duplicates, so a sorted copy is needed; it returns the
    // end when there are none.
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "loop"), names.end());
    EXPECT_FALSE(readDir(dir, entry));
}

TEST_F(WindowsFileSystemTest, DescriptorsAreClosedOnce) {
    dir_.writeFile("f", "x");
    // A descriptor number freed by a close is handed out again at once; a second
    // close of the file's descriptor would close the newcomer.
    auto stillOpen = [](int fd) { return ::fcntl(fd, F_GETFD) != -1; };
    std::shared_ptr<File> file = open(at("f"), openmode::read, id);
    ASSERT_TRUE(file);
    EXPECT_TRUE(release(file));
    // POSIX hands out the lowest free number, so this is meant to take the descriptor that
    // release() just closed. Dropping the file system below must then leave it open.
    int reused = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(reused, 0);

    // A handle that outlives its file system is closed by it, and not again later.
    std::shared_ptr<File> late = open(at("f"), openmode::read, id);
    ASSERT_TRUE(late);
    fs_.reset();
    int reusedAgain = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(reusedAgain, 0);
    // Its file system is already gone and has closed the descriptor, so dropping the handle must
    // not close the number a second time.
    late.reset();
    EXPECT_TRUE(stillOpen(reused));
    EXPECT_TRUE(stillOpen(reusedAgain));
    ::close(reused);
    ::close(reusedAgain);
}

TEST_F(WindowsFileSystemTest, SizesBeyond32BitsFailClearly) {
    std::ofstream(dir_.path() + "/huge").close();
    std::error_code error;
    // The size cut to 32 bits would be 10, a plausible but wrong length. An open file must report
    // 0 and refuse its content instead, while a listing reports the largest 32-bit value.
    std::filesystem::resize_file(dir_.path() + "/huge", (u64{1} << 32) + 10, error);
    if (error) {
        GTEST_SKIP() << "no sparse files here";
    }
    std::shared_ptr<File> file = open(at("huge"), openmode::read, id);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getLength(), 0u);
    EXPECT_FALSE(file->getContent());
    EXPECT_FALSE(file->seek(0, seekorigin::end));
    EXPECT_EQ(file->getPosition(), 0u);
    std::shared_ptr<Dir> dir = openDir(root_, "huge", id);
    DirEntry entry;
    ASSERT_TRUE(readDir(dir, entry));
    EXPECT_EQ(entry.size, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace kx::fs
