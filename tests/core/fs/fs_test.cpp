// The registry, the free functions, the handles and the path operations of the base.
#include "core/fs/fs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/code/buffer.h"
#include "core/fs/windows_file_system.h"
#include "tests/support/fs/failing_file_system.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::fs {
namespace {

// A file system of one in-memory file per path that counts its opens and closes.
class CountingFileSystem : public FileSystem {
public:
    using FileSystem::FileSystem;
    // The handles are closed here and not left to the base, because a base destructor can no
    // longer reach this class's close override.
    ~CountingFileSystem() override {
        if (closesHandles) {
            closeOpenHandles();
        }
    }

    bool open(std::shared_ptr<File>& file, const std::string& path, u32 mode) override {
        // Opening for anything but reading is refused, which gives the tests a simple way to make
        // an open fail.
        if (path.empty() || openmode::base(mode) != openmode::read) {
            return false;
        }
        ++opens;
        // The record is a heap string owned by the handle until close deletes it.
        file->impl = new std::string(content);
        return true;
    }
    bool close(File* raw) override {
        // A handle without a record was not opened or is already closed. It is refused before the
        // counters, so closes counts real closes and a second close cannot delete twice.
        if (!raw->impl) {
            return false;
        }
        ++closes;
        // The log points to a counter outside this object, so closes made by the destructor can
        // still be read after the object is gone.
        if (closeLog) {
            ++*closeLog;
        }
        delete static_cast<std::string*>(raw->impl);
        raw->impl = nullptr;
        return true;
    }
    u32 read(std::shared_ptr<File>&, void*, u32) override { return 0; }
    u32 write(std::shared_ptr<File>&, const void*, u32) override { return 0; }
    bool seek(std::shared_ptr<File>&, s32, s32) override { return true; }
    u32 getPosition(std::shared_ptr<File>&) override { return 0; }
    u32 getLength(std::shared_ptr<File>&) override { return 0; }
    // Says yes to any path, so a false from the free function shows that the call was stopped
    // before it got here.
    bool fileExists(const std::string&) override { return true; }

    std::string content = "abc";
    int opens = 0;
    int closes = 0;
    int* closeLog = nullptr;
    bool closesHandles = true;  // false: a file system that forgets its open handles
};

constexpr s32 testId = 42;

TEST(FsRegistry, SecondRegistrationOfAnIdFailsAndKeepsTheFirst) {
    auto first = WindowsFileSystem::create(testId);
    ASSERT_TRUE(first);
    // The second object is not handed out at all: create gives null when the id is taken, and the
    // lookup below still finds the first.
    EXPECT_FALSE(WindowsFileSystem::create(testId));
    EXPECT_EQ(getFileSystem(testId), first.get());
    EXPECT_EQ(getDirSeparator(testId), '\\');

    // Constructing a file system does not register it; that takes the explicit call, which is why
    // the id is still free two lines down.
    CountingFileSystem other(testId + 1);
    // A null pointer is refused and does not use up the id, since the next registration under it
    // succeeds.
    EXPECT_FALSE(registerFileSystem(nullptr, testId + 1));
    EXPECT_TRUE(registerFileSystem(&other, testId + 1));
    EXPECT_TRUE(other.isRegistered());
}

TEST(FsRegistry, DestroyingAFileSystemUnregistersIt) {
    { auto fs = WindowsFileSystem::create(testId); }
    EXPECT_EQ(getFileSystem(testId), nullptr);
    EXPECT_FALSE(unregisterFileSystem(testId));
    // Also an entry made under another id than its own: none may dangle.
    {
        // The object carries id 42 but is entered under 47. Clearing only the entry of its own id
        // would leave 47 pointing at a destroyed object.
        CountingFileSystem elsewhere(testId);
        ASSERT_TRUE(registerFileSystem(&elsewhere, testId + 5));
    }
    EXPECT_EQ(getFileSystem(testId + 5), nullptr);
}

TEST(FsRegistry, OldFileSystemLeavesANewOwnerOfItsIdInPlace) {
    auto old = std::make_unique<CountingFileSystem>(testId);
    ASSERT_TRUE(registerFileSystem(old.get(), testId));
    ASSERT_TRUE(unregisterFileSystem(testId));
    EXPECT_FALSE(old->isRegistered());
    auto current = WindowsFileSystem::create(testId);
    // The old object dies while its id belongs to another one. Its destructor has to compare the
    // registered pointer and not just the id, or it would remove current from the registry.
    old.reset();
    EXPECT_EQ(getFileSystem(testId), current.get());
}

TEST(FsHandles, NewOwnerOfTheIdNeverSeesAnOldHandle) {
    CountingFileSystem old(testId);
    ASSERT_TRUE(registerFileSystem(&old, testId));
    std::shared_ptr<File> file = open("x", openmode::read, testId);
    ASSERT_TRUE(file);
    ASSERT_TRUE(unregisterFileSystem(testId));
    // Its record belongs to the old file system: the new one must not be handed it.
    auto current =
        testing::FailingFileSystem::create(testId, std::make_unique<WindowsFileSystem>(testId));
    ASSERT_TRUE(current);
    char byte = 0;
    // The handle still carries the id that current now answers to, so looking up by id alone would
    // pass a foreign record to the new file system. The calls give 0 or false instead.
    EXPECT_EQ(file->read(&byte, 1), 0u);
    EXPECT_EQ(file->write(&byte, 1), 0u);
    EXPECT_FALSE(file->seek(0, seekorigin::begin));
    EXPECT_EQ(file->getLength(), 0u);
    EXPECT_FALSE(flush(file));
    using Op = testing::FailingFileSystem::Op;
    // The counts show that the new file system was not even asked; neutral results alone could
    // also come from calls that it refused.
    EXPECT_EQ(current->calls(Op::read) + current->calls(Op::write) + current->calls(Op::flush), 0u);
    file.reset();
    // Although unregistered, the old file system is alive and still gets the close of its own
    // handle.
    EXPECT_EQ(old.closes, 1);
    EXPECT_EQ(current->calls(Op::close), 0u);
}

TEST(FsHandles, FileSystemThatDoesNotCloseItsHandlesLeavesThemHarmless) {
    auto fs = std::make_unique<CountingFileSystem>(testId);
    fs->closesHandles = false;
    ASSERT_TRUE(registerFileSystem(fs.get(), testId));
    std::shared_ptr<File> file = open("x", openmode::read, testId);
    ASSERT_TRUE(file);
    // With closesHandles off nobody deletes the record, so the test takes ownership of it here to
    // keep it from leaking.
    std::unique_ptr<std::string> record(static_cast<std::string*>(file->impl));
    fs.reset();
    // The file system is destroyed but impl is still set, so a non-null record must not be taken
    // as proof that the handle can be used.
    EXPECT_EQ(file->getLength(), 0u);
    file.reset();  // freed without a close: the file system is gone, its record lost
}

TEST(FsRegistry, UnknownIdGivesNeutralResults) {
    const s32 none = 999;
    EXPECT_FALSE(open("a.txt", openmode::read, none));
    EXPECT_FALSE(openDir("a", "*.*", none));
    EXPECT_FALSE(getFileContent("a.txt", none));
    EXPECT_FALSE(fileExists("a.txt", none));
    EXPECT_FALSE(dirExists("a", none));
    EXPECT_FALSE(createDir("a", none));
    EXPECT_FALSE(fileCopy("a", "b", false, none));
    EXPECT_FALSE(isNewer("a", "b", none));
    EXPECT_FALSE(supportsFeature6(none));
    EXPECT_EQ(getWorkingDir(none), "");
    EXPECT_EQ(getExtension("a.txt", none), "");
    EXPECT_EQ(compactPath("a/./b", "/", none), "");
    // Without a file system the separator falls back to a slash, unlike the backslash that the
    // Windows file system reports.
    EXPECT_EQ(getDirSeparator(none), '/');
    EXPECT_EQ(getReserved(none), 0);

    // The same neutral results hold for a null handle, which has no id to look up.
    std::shared_ptr<File> null;
    char byte = 0;
    EXPECT_EQ(read(null, &byte, 1), 0u);
    EXPECT_EQ(write(null, &byte, 1), 0u);
    EXPECT_FALSE(seek(null, 0, 0));
    EXPECT_FALSE(flush(null));
    EXPECT_FALSE(waitAsync(null));
    EXPECT_EQ(getLength(null), 0u);
    EXPECT_EQ(getWriteTime(null), 0u);
    EXPECT_FALSE(getFileContent(null));
}

TEST(FsRegistry, EmptyPathsDoNotReachTheFileSystem) {
    CountingFileSystem fs(testId);
    ASSERT_TRUE(registerFileSystem(&fs, testId));
    EXPECT_FALSE(fileExists("", testId));
    // One empty path of the two is enough to refuse the copy.
    EXPECT_FALSE(fileCopy("a", "", false, testId));
    EXPECT_EQ(getRelativePath("a", "", testId), "");
    EXPECT_TRUE(fileExists("a", testId));
    EXPECT_FALSE(open("", openmode::read, testId));  // reaches open, which refuses it
}

TEST(FsHandles, DeleterClosesExactlyOnce) {
    CountingFileSystem fs(testId);
    ASSERT_TRUE(registerFileSystem(&fs, testId));
    {
        std::shared_ptr<File> file = open("x", openmode::read, testId);
        ASSERT_TRUE(file);
        std::shared_ptr<File> copy = file;
        file.reset();
        // The handle is still held by copy, so dropping the first reference must not close it.
        EXPECT_EQ(fs.closes, 0);
        EXPECT_EQ(copy->fsId, testId);
    }
    EXPECT_EQ(fs.opens, 1);
    EXPECT_EQ(fs.closes, 1);
}

TEST(FsHandles, FailedOpenLeavesNothingOpen) {
    CountingFileSystem fs(testId);
    ASSERT_TRUE(registerFileSystem(&fs, testId));
    EXPECT_FALSE(open("x", openmode::write, testId));
    // Only handles with a record are counted, so this holds even if the deleter passes the
    // unopened File to close. It would fail if a record had been made and then closed.
    EXPECT_EQ(fs.closes, 0);
}

TEST(FsHandles, HandleOutlivingItsFileSystemIsClosedWithIt) {
    // The counter lives outside the file system because fs->closes is gone once fs is reset.
    int closes = 0;
    auto fs = std::make_unique<CountingFileSystem>(testId);
    fs->closeLog = &closes;
    ASSERT_TRUE(registerFileSystem(fs.get(), testId));
    std::shared_ptr<File> file = open("x", openmode::read, testId);
    ASSERT_TRUE(file);
    fs.reset();
    EXPECT_EQ(closes, 1);
    // The close cleared the record, so the handle left behind has nothing to close a second time.
    EXPECT_EQ(file->impl, nullptr);
    file.reset();  // freed without reaching any file system
    EXPECT_EQ(closes, 1);
}

TEST(FsHandles, HandleIsClosedEvenAfterItsIdWasUnregistered) {
    CountingFileSystem fs(testId);
    ASSERT_TRUE(registerFileSystem(&fs, testId));
    std::shared_ptr<File> file = open("x", openmode::read, testId);
    ASSERT_TRUE(unregisterFileSystem(testId));
    // The id no longer leads to fs, so the deleter has to find the file system by another way than
    // the registry lookup.
    file.reset();
    EXPECT_EQ(fs.closes, 1);
}

TEST(FsHandles, ReleaseReportsTheCloseOfTheLastReference) {
    CountingFileSystem fs(testId);
    ASSERT_TRUE(registerFileSystem(&fs, testId));
    std::shared_ptr<File> file = open("x", openmode::read, testId);
    std::shared_ptr<File> other = file;
    // False here means that the file was not closed by this call. The reference is given up all
    // the same, otherwise the release of other below would not be the last one.
    EXPECT_FALSE(release(file));  // another reference keeps it open
    EXPECT_EQ(fs.closes, 0);
    EXPECT_TRUE(release(other));
    EXPECT_EQ(fs.closes, 1);
    EXPECT_FALSE(other);
}

TEST(FsHandles, FileMethodsOfAnExpiredSelfAreNeutral) {
    CountingFileSystem fs(testId);
    ASSERT_TRUE(registerFileSystem(&fs, testId));
    std::shared_ptr<File> file = open("x", openmode::read, testId);
    File* raw = file.get();
    // The weak reference is saved and emptied to put the handle in a state where its methods
    // cannot get a shared pointer to themselves.
    std::weak_ptr<File> saved = raw->self;
    raw->self.reset();
    char byte;
    EXPECT_EQ(raw->read(&byte, 1), 0u);
    EXPECT_FALSE(raw->seek(0, 0));
    EXPECT_FALSE(raw->getContent());
    // Puts the handle back as open left it, before the last reference is dropped and the deleter
    // runs.
    raw->self = saved;
}

struct PathCase {
    const char* path;
    const char* expected;
};

TEST(FsPaths, GetExtension) {
    CountingFileSystem fs(testId);
    // Both kinds of slash end the name, so the dot in "a.b/c" belongs to a folder and gives no
    // extension. Only the part after the last dot counts: "a\b.tar.gz" gives "gz".
    const PathCase cases[] = {{"a/b.c", "c"},        {"a.b/c", ""},  {"file.", ""}, {".x", "x"},
                              {"a\\b.tar.gz", "gz"}, {"a.b\\c", ""}, {"", ""},      {"noext", ""}};
    for (const PathCase& c : cases) {
        EXPECT_EQ(fs.getExtension(c.path), c.expected) << c.path;
    }
}

TEST(FsPaths, GetDirectory) {
    CountingFileSystem fs(testId);
    // The result keeps its closing separator, so a file name can be appended directly; a path
    // without a separator gives an empty string.
    const PathCase cases[] = {{"a/b/c.txt", "a/b/"}, {"c.txt", ""}, {"a\\b/c", "a\\b/"}, {"", ""}};
    for (const PathCase& c : cases) {
        EXPECT_EQ(fs.getDirectory(c.path), c.expected) << c.path;
    }
}

TEST(FsPaths, CompactPathWithSlash) {
    CountingFileSystem fs(testId);
    // A ".." removes the name before it: "a/b/c/../../d" drops c, then b, and leaves "a/d".
    // Climbing above the start gives an empty string, not a shortened path. A ".." at the very end
    // without a separator after it stays, as do doubled slashes, and a backslash is an ordinary
    // character here.
    const PathCase cases[] = {
        {"./a/./b", "a/b"}, {"a/b/../c", "a/c"}, {"a/../../b", ""},    {"../a", ""},
        {"/../a", ""},      {"a//b", "a//b"},    {"a/b/..", "a/b/.."}, {"a/b/c/../../d", "a/d"},
        {"a\\b", "a\\b"},   {"./././x", "x"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(fs.compactPath(c.path, "/"), c.expected) << c.path;
    }
}

TEST(FsPaths, CompactPathOnTheWindowsSeparator) {
    WindowsFileSystem fs(testId);
    // Either slash separates names here, and the result is written with backslashes. In the last
    // case the first ".." uses up app and the second has nothing left to remove, so the result is
    // empty.
    const PathCase cases[] = {
        {"data/x/../y.txt", "data\\y.txt"},
        {"C:\\..\\b", "b"},  // the drive counts as a directory name
        {"save/./profile.sav", "save\\profile.sav"},
        {"\\app\\..\\..\\x", ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(fs.compactPath(c.path, "\\/"), c.expected) << c.path;
    }
}

void countCallback(std::shared_ptr<File> file, void* user) {
    EXPECT_TRUE(file);
    ++*static_cast<int*>(user);
}

TEST(FsContent, WholeFileKeepsThePosition) {
    testing::TempFolder dir;
    dir.writeFile("f.bin", "0123456789");
    auto fs = WindowsFileSystem::create(testId);
    std::shared_ptr<File> file = open(dir.winPath() + "f.bin", openmode::read, testId);
    ASSERT_TRUE(file);
    // Starting at 4 makes the check meaningful: the content must come back from byte 0, and the
    // position must be 4 again afterwards.
    ASSERT_TRUE(file->seek(4, seekorigin::begin));
    std::shared_ptr<code::Buffer> content = file->getContent();
    ASSERT_TRUE(content);
    ASSERT_EQ(content->getSize(), 10);
    EXPECT_EQ(std::memcmp(content->getData(), "0123456789", 10), 0);
    EXPECT_EQ(file->getPosition(), 4u);
    std::shared_ptr<code::Buffer> all = file->readAll();
    ASSERT_TRUE(all);
    EXPECT_EQ(std::string(static_cast<const char*>(all->getData()), 10), "0123456789");
    EXPECT_EQ(file->getPosition(), 4u);

    int calls = 0;
    char two[2];
    EXPECT_EQ(readAsync(file, two, 2, countCallback, &calls), 2u);
    // The callback has already run by the time readAsync returns, so the buffer can be checked at
    // once.
    EXPECT_EQ(calls, 1);
    // The read goes on from the kept position 4, which also proves that the whole-file reads moved
    // nothing.
    EXPECT_EQ(std::string(two, 2), "45");
}

TEST(FsContent, EmptyMissingOrUnreadableFileGivesNull) {
    testing::TempFolder dir;
    dir.writeFile("empty", "");
    dir.writeFile("full", "abcdef");
    auto failing =
        testing::FailingFileSystem::create(testId, std::make_unique<WindowsFileSystem>(testId));
    EXPECT_FALSE(getFileContent(dir.winPath() + "empty", testId));
    EXPECT_FALSE(getFileContent(dir.winPath() + "missing", testId));
    failing->failNth(testing::FailingFileSystem::Op::read, 1);
    EXPECT_FALSE(getFileContent(dir.winPath() + "full", testId));
    // Only the first read was set to fail, so the same file now loads.
    EXPECT_TRUE(getFileContent(dir.winPath() + "full", testId));
    // A read that comes back short gives no buffer either.
    failing->setPartialBytes(3);
    // Calls are counted from the creation of the file system, so the next read is the count so far
    // plus one. It delivers 3 of the 6 bytes.
    failing->failNth(testing::FailingFileSystem::Op::read,
                     failing->calls(testing::FailingFileSystem::Op::read) + 1);
    EXPECT_FALSE(getFileContent(dir.winPath() + "full", testId));
    // Every handle opened for those reads was closed again.
    EXPECT_EQ(failing->calls(testing::FailingFileSystem::Op::close),
              failing->calls(testing::FailingFileSystem::Op::open) - 1);
}

TEST(FsContent, IsNewerOfEqualTimesIsTrue) {
    testing::TempFolder dir;
    dir.writeFile("a", "1");
    auto fs = WindowsFileSystem::create(testId);
    std::string a = dir.winPath() + "a";
    // A file compared with itself has equal times, which counts as newer; a missing second file
    // gives false.
    EXPECT_TRUE(isNewer(a, a, testId));
    EXPECT_FALSE(isNewer(a, dir.winPath() + "missing", testId));
}

}  // namespace
}  // namespace kx::fs
