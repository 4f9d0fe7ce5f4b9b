// The save-file system: remote storage (a fake that fails and recovers, and the folder
// storage), local files under the application's folder, and interrupted saves.
#include "core/fs/steam_file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

#include "core/code/buffer.h"
#include "core/fs/windows_file_system.h"
#include "port/steam/remote_storage.h"
#include "port/steam/user_folder.h"
#include "tests/support/fs/failing_file_system.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::fs {
namespace {

// Checks that a save ends up either completely stored or not stored at all, whatever fails on the
// way. A file opened through the save-file system is held in memory: open loads the content, reads
// and writes work on that copy, and the close stores it, so the result of release tells whether
// the save succeeded. The tests drive this path over a storage in memory, over local files with
// injected faults, and over a real folder. Waits between retries go to a callback that records or
// ignores them, so no test sleeps.
constexpr s32 steamId = 1;

// Remote storage in memory whose reads and writes fail a given number of times.
class FakeRemoteStorage : public port::steam::RemoteStorage {
public:
    bool fileWrite(const std::string& name, const void* data, s32 size) override {
        // Counted before the failure check, so writes is the number of attempts and not of
        // successes.
        ++writes;
        if (failWrites > 0) {
            --failWrites;
            return false;
        }
        const char* bytes = static_cast<const char*>(data);
        files[name] = std::string(bytes, bytes + size);
        return true;
    }
    s32 getFileSize(const std::string& name) override {
        auto it = files.find(name);
        // A missing file and an empty one both give 0, so the size alone does not tell whether the
        // file exists.
        return it == files.end() ? 0 : static_cast<s32>(it->second.size());
    }
    s32 fileRead(const std::string& name, void* data, s32 size) override {
        ++reads;
        // A failed read gives 0 bytes and uses up one planned failure. The caller sees it as a
        // short read, because the size it asked for before was larger.
        if (failReads > 0) {
            --failReads;
            return 0;
        }
        auto it = files.find(name);
        s32 count = it == files.end() ? 0 : std::min(size, static_cast<s32>(it->second.size()));
        if (count > 0) {
            std::memcpy(data, it->second.data(), static_cast<size_t>(count));
        }
        return count;
    }
    bool fileExists(const std::string& name) override { return files.count(name) > 0; }
    // Tells the caller whether trying again is pointless. The test sets it by hand, independently
    // of how many failures are planned.
    bool lastFailureLasts() const override { return failuresLast; }

    std::map<std::string, std::string> files;
    bool failuresLast = false;
    int failReads = 0;
    int failWrites = 0;
    int reads = 0;
    int writes = 0;
};

// A missing, empty or unreadable file gives an empty string, so tests that must tell these apart
// check fileExists or the storage itself.
std::string contentOf(const std::string& path, s32 id) {
    std::shared_ptr<code::Buffer> content = getFileContent(path, id);
    return content ? std::string(static_cast<const char*>(content->getData()),
                                 static_cast<size_t>(content->getSize()))
                   : std::string();
}

bool save(const std::string& path, const std::string& content, s32 id = steamId) {
    std::shared_ptr<File> file = open(path, openmode::write, id);
    if (!file) {
        return false;
    }
    // Empty content makes no write call at all, so this path also covers a file that is opened and
    // closed untouched.
    if (!content.empty() &&
        file->write(content.data(), static_cast<u32>(content.size())) != content.size()) {
        return false;
    }
    // The content is stored at the close, so a write that returned the full count proves nothing
    // yet. The handle must be released here and its result passed on.
    return release(file);
}

class RemoteStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback only notes the requested milliseconds, which lets a test with 47.5 seconds
        // of retry waits finish at once.
        fs_ = SteamFileSystem::create(steamId, &remote_, [this](u32 ms) { waits_.push_back(ms); });
        ASSERT_TRUE(fs_);
    }

    u32 totalWait() const { return std::accumulate(waits_.begin(), waits_.end(), 0u); }

    // The order of the members matters: fs_ is declared last and destroyed first. Closing a handle
    // that is still open writes to remote_ and may add to waits_, so both have to outlive it.
    FakeRemoteStorage remote_;
    std::vector<u32> waits_;
    std::shared_ptr<FileSystem> fs_;
};

TEST_F(RemoteStorageTest, OpenModesAndRoundTrip) {
    EXPECT_FALSE(open("profile.sav", openmode::read, steamId));
    std::shared_ptr<File> file = open("profile.sav", openmode::write, steamId);
    ASSERT_TRUE(file);
    EXPECT_TRUE(remote_.files.empty());  // nothing is stored before the close
    std::string bytes(1500, 'x');
    EXPECT_EQ(file->write(bytes.data(), 1500), 1500u);
    EXPECT_TRUE(release(file));
    EXPECT_EQ(remote_.files["profile.sav"], bytes);
    EXPECT_TRUE(fileExists("profile.sav", steamId));

    EXPECT_EQ(contentOf("profile.sav", steamId), bytes);
    std::shared_ptr<File> append = open("profile.sav", openmode::append, steamId);
    ASSERT_TRUE(append);
    // Append mode loads the old content and starts behind it, so the "!" is added and does not
    // replace the first byte.
    EXPECT_EQ(append->getPosition(), 1500u);
    append->write("!", 1);
    append.reset();
    EXPECT_EQ(remote_.files["profile.sav"], bytes + "!");
    EXPECT_FALSE(open("profile.sav", 5, steamId));
    EXPECT_FALSE(open("", openmode::write, steamId));
    // Operations that succeed at the first try must not ask for a wait.
    EXPECT_TRUE(waits_.empty());
}

TEST_F(RemoteStorageTest, ModeTable) {
    struct Case {
        // For each mode the table says whether a missing file can be opened, whether old content
        // is loaded, whether the close stores the content, and whether the position starts at the
        // end.
        u32 mode;
        bool opensMissing;
        bool loads;
        bool stores;
        bool atEnd;
    };
    const Case cases[] = {
        {1, false, true, false, false},
        {2, true, false, true, false},
        {3, true, true, true, false},
        {4, true, true, true, true},
        {6, true, true, true, false},
        {7, true, true, true, false},
        {10, true, false, true, false},
        {11, true, false, true, false},
        {1 | openmode::atEnd, false, true, false, true},
        {3 | openmode::atEnd, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        remote_.files.clear();
        remote_.files["f"] = "abc";
        std::shared_ptr<File> file = open("f", c.mode, steamId);
        ASSERT_TRUE(file);
        // A mode that does not load starts with an empty file even though "abc" is stored.
        u32 length = c.loads ? 3 : 0;
        EXPECT_EQ(file->getLength(), length);
        EXPECT_EQ(file->getPosition(), c.atEnd ? length : 0u);
        // The write succeeds in read mode as well, because it only changes the copy in memory;
        // whether it is kept is decided at the close.
        EXPECT_EQ(file->write("Z", 1), 1u);
        EXPECT_TRUE(release(file));
        // With "abc" stored, mode 2 starts empty and leaves "Z", mode 4 starts at the end and
        // leaves "abcZ", and mode 3 overwrites the first byte and leaves "Zbc".
        std::string written = !c.loads ? "Z" : c.atEnd ? "abcZ" : "Zbc";
        EXPECT_EQ(remote_.files["f"], c.stores ? written : "abc");

        std::shared_ptr<File> missing = open("m", c.mode, steamId);
        EXPECT_EQ(static_cast<bool>(missing), c.opensMissing);
        missing.reset();
        // Closing creates the file in a storing mode even though nothing was written to it.
        EXPECT_EQ(remote_.files.count("m") > 0, c.opensMissing && c.stores);
    }
    // The file "f" exists at this point, so these opens fail because of the mode and not because
    // of a missing file.
    for (u32 mode : {0u, 5u, 8u, 9u, 12u, 0x15u}) {
        EXPECT_FALSE(open("f", mode, steamId)) << mode;
    }
}

TEST_F(RemoteStorageTest, SeekAndReadStayInsideTheContent) {
    remote_.files["f"] = "0123456789";
    std::shared_ptr<File> file = open("f", openmode::read, steamId);
    ASSERT_TRUE(file);
    struct Case {
        s32 offset;
        s32 origin;
        u32 position;
    };
    // The seeks build on each other: after {-3, 2} the position is 7, {2, 1} moves it to 9, and
    // {5, 1} would reach 14 but stops at the end, 10. A seek before the start stops at 0. The call
    // returns true even when the position was limited.
    const Case cases[] = {{-10, 0, 0}, {4, 0, 4},  {10, 2, 10}, {-3, 2, 7},
                          {2, 1, 9},   {5, 1, 10}, {3, 3, 10}};
    for (const Case& c : cases) {
        EXPECT_TRUE(file->seek(c.offset, c.origin));
        EXPECT_EQ(file->getPosition(), c.position) << c.offset << "," << c.origin;
    }
    char buffer[8] = {};
    // At the end of the content a read gives 0 bytes; from 7 it gives the 3 that are left of the 8
    // asked for.
    EXPECT_EQ(file->read(buffer, 8), 0u);
    file->seek(7, 0);
    EXPECT_EQ(file->read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // Opened read-only: nothing is stored back even after a write.
    file->write("zz", 2);
    EXPECT_TRUE(release(file));
    EXPECT_EQ(remote_.files["f"], "0123456789");
}

TEST_F(RemoteStorageTest, ReadsAndWritesRecoverWithinTheRetries) {
    remote_.files["f"] = "data";
    remote_.failReads = 3;
    EXPECT_EQ(contentOf("f", steamId), "data");
    // Three failures cost three waits, each 250 ms longer than the one before, and the fourth try
    // reads the data.
    EXPECT_EQ(waits_, (std::vector<u32>{250, 500, 750}));

    waits_.clear();
    // The largest number of failures that a save survives: try 20 succeeds after 19 waits, the
    // last of them 19 * 250 = 4750 ms.
    remote_.failWrites = 19;
    EXPECT_TRUE(save("f", "new"));
    EXPECT_EQ(remote_.files["f"], "new");
    EXPECT_EQ(waits_.size(), 19u);
    EXPECT_EQ(waits_.back(), 4750u);
}

TEST_F(RemoteStorageTest, WriteThatNeverSucceedsFailsTheCloseAndKeepsTheOldContent) {
    remote_.files["f"] = "old";
    remote_.failWrites = 1000;
    EXPECT_FALSE(save("f", "new"));
    EXPECT_EQ(remote_.files["f"], "old");
    // After 20 tries the save gives up. There is no wait after the last one, so the total is 250 *
    // (1 + 2 + ... + 19) = 250 * 190 = 47500 ms.
    EXPECT_EQ(remote_.writes, 20);
    EXPECT_EQ(totalWait(), 47500u);
}

TEST_F(RemoteStorageTest, FailedReadIsNeverWrittenBack) {
    remote_.files["f"] = "precious";
    remote_.failReads = 1000;
    std::shared_ptr<File> file = open("f", openmode::read, steamId);
    ASSERT_TRUE(file);  // read-only: opens empty, the reader sees a short read
    EXPECT_EQ(file->getLength(), 0u);
    file.reset();
    EXPECT_EQ(totalWait(), 47500u);

    // These modes load and then store. If one opened empty after a failed read, its close would
    // replace the good file with nothing, so the open itself has to fail.
    for (u32 mode : {3u, 4u, 6u, 7u}) {
        // Set again for each mode, because the open before it has used up some of the planned
        // failures.
        remote_.failReads = 1000;
        EXPECT_FALSE(open("f", mode, steamId)) << mode;
    }
    EXPECT_EQ(remote_.writes, 0);
    EXPECT_EQ(remote_.files["f"], "precious");
}

TEST_F(RemoteStorageTest, FailureThatCannotPassTakesNoRetryWait) {
    remote_.files["f"] = "old";
    remote_.failuresLast = true;
    remote_.failWrites = 1000;
    EXPECT_FALSE(save("f", "new"));
    // A failure that is reported as lasting ends the retries after the first try.
    EXPECT_EQ(remote_.writes, 1);
    EXPECT_EQ(remote_.files["f"], "old");

    remote_.failReads = 1000;
    std::shared_ptr<File> file = open("f", openmode::read, steamId);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getLength(), 0u);
    EXPECT_FALSE(open("f", openmode::readWrite, steamId));
    // One read for the read-only open and one for the refused readWrite open; neither was
    // repeated.
    EXPECT_EQ(remote_.reads, 2);
    EXPECT_TRUE(waits_.empty());
}

TEST_F(RemoteStorageTest, FileTooLargeToHoldIsNotLoaded) {
    // The size is asked first: nothing of the file is read or allocated.
    remote_.files["huge"] = std::string(SteamFileSystem::maxContentBytes + 1, 'h');
    std::shared_ptr<File> file = open("huge", openmode::read, steamId);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getLength(), 0u);
    file.reset();
    // A file over the limit is handled like one that cannot be read: empty for a reader, refused
    // for an update, whose close would otherwise overwrite it.
    EXPECT_FALSE(open("huge", openmode::readWrite, steamId));
    EXPECT_EQ(remote_.reads, 0);
    EXPECT_EQ(remote_.files["huge"].size(), SteamFileSystem::maxContentBytes + 1);
}

TEST_F(RemoteStorageTest, DiscardedWritesAreNotStored) {
    remote_.files["profile.sav"] = "old";
    std::shared_ptr<File> file = open("profile.sav", openmode::write, steamId);
    ASSERT_TRUE(file);
    file->write("partial", 7);
    EXPECT_TRUE(discard(file));
    // The handle closes, but release returns false because nothing was stored. A caller that
    // checks the result does not take a discarded save for a good one.
    EXPECT_FALSE(release(file));
    EXPECT_EQ(remote_.files["profile.sav"], "old");
    EXPECT_EQ(remote_.writes, 0);
    EXPECT_FALSE(discard(nullptr));
}

TEST_F(RemoteStorageTest, HandleOutlivingTheFileSystemIsStored) {
    std::shared_ptr<File> file = open("late.sav", openmode::write, steamId);
    ASSERT_TRUE(file);
    file->write("abc", 3);
    // Destroying the file system closes the handle and stores its content, so the bytes are there
    // before the handle itself is dropped.
    fs_.reset();
    EXPECT_EQ(remote_.files["late.sav"], "abc");
    // The handle was closed with the file system, so this only frees it.
    file.reset();
}

// The Windows file system with the application's folder moved to a test folder.
class RootedWindowsFileSystem : public WindowsFileSystem {
public:
    RootedWindowsFileSystem(s32 id, std::string root) : WindowsFileSystem(id), root_(root) {}
    // Local saves are placed below this folder, so overriding it keeps the tests out of the real
    // application folder.
    std::string getApplicationDir() override { return root_; }

private:
    std::string root_;
};

class LocalSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The failing file system is registered under id 0 and is not passed to the save-file
        // system, which finds it through the registry. It has to exist before a save is opened.
        failing_ = testing::FailingFileSystem::create(
            0, std::make_unique<RootedWindowsFileSystem>(0, dir_.winPath()));
        ASSERT_TRUE(failing_);
        // A null storage selects local files in place of the remote storage.
        fs_ = SteamFileSystem::create(steamId, nullptr, [](u32) {});
        ASSERT_TRUE(fs_);
    }

    // Declared first and so destroyed last: the folder is still there while the file systems close
    // what is open.
    testing::TempFolder dir_;
    std::shared_ptr<testing::FailingFileSystem> failing_;
    std::shared_ptr<FileSystem> fs_;
};

TEST_F(LocalSaveTest, SavesUnderTheApplicationFolder) {
    EXPECT_FALSE(open("save/profile.sav", openmode::read, steamId));
    EXPECT_TRUE(save("save/profile.sav", "progress"));
    EXPECT_EQ(dir_.readFile("save/profile.sav"), "progress");
    // The content goes to a temporary file first and is then moved over the real name; after a
    // good save the temporary is gone.
    EXPECT_FALSE(dir_.exists("save/profile.sav.tmp"));
    EXPECT_TRUE(fileExists("save/profile.sav", steamId));
    // Both slashes lead to the same file, and the "./" in the next path is removed before the
    // lookup.
    EXPECT_TRUE(fileExists("save\\profile.sav", steamId));
    EXPECT_EQ(contentOf("save/./profile.sav", steamId), "progress");

    // Saving nothing is a valid save: the old "progress" has to be replaced by an empty file and
    // not kept.
    EXPECT_TRUE(save("save/profile.sav", ""));  // opened for writing, closed without a write
    EXPECT_EQ(dir_.readFile("save/profile.sav"), "");
    std::shared_ptr<File> empty = open("save/profile.sav", openmode::read, steamId);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getLength(), 0u);
}

TEST_F(LocalSaveTest, SaveInterruptedAtEveryStepLeavesOldOrNew) {
    using Op = testing::FailingFileSystem::Op;
    const std::string oldContent = "old save";
    const std::string newContent = "the new save, longer than the old";
    dir_.writeFile("profile.sav", oldContent);

    // Count the calls of a save that goes through.
    failing_->reset();
    ASSERT_TRUE(save("profile.sav", newContent));
    std::map<Op, u32> steps;
    for (Op op : {Op::open, Op::write, Op::flush, Op::close, Op::move}) {
        steps[op] = failing_->calls(op);
        // An operation with a count of 0 would get no round in the loop below, and its failure
        // would go untested without notice.
        EXPECT_GT(steps[op], 0u);
    }

    // A write that stops part-way is tried as well as one that writes nothing.
    for (auto [op, count] : steps) {
        // Writes get twice as many rounds. With 2 writes, n = 1 and 2 make the first and the
        // second fail with nothing written, and n = 3 and 4 make the same two fail after 5 bytes.
        for (u32 n = 1; n <= count * (op == Op::write ? 2 : 1); ++n) {
            // Each round starts from the old save with the counters cleared, so that the nth call
            // is counted from the start of this save.
            dir_.writeFile("profile.sav", oldContent);
            failing_->reset();
            failing_->failNth(op, n > count ? n - count : n);
            failing_->setPartialBytes(n > count ? 5 : 0);
            bool saved = save("profile.sav", newContent);
            std::string stored = dir_.readFile("profile.sav");
            SCOPED_TRACE(static_cast<int>(op));
            // First the rule that matters most: the file holds what the return value says,
            // complete and unmixed. The next check then demands that the injected fault was
            // reported.
            EXPECT_EQ(stored, saved ? newContent : oldContent);
            EXPECT_FALSE(saved);
            // A failed save also has to clean up its temporary file.
            EXPECT_FALSE(dir_.exists("profile.sav.tmp"));
        }
    }
}

TEST_F(LocalSaveTest, FailedReadIsNeverWrittenBack) {
    dir_.writeFile("profile.sav", "precious");
    // Every read from the first on fails, so retries cannot hide the fault.
    failing_->failFrom(testing::FailingFileSystem::Op::read, 1);
    for (u32 mode : {3u, 4u, 6u, 7u}) {
        EXPECT_FALSE(open("profile.sav", mode, steamId)) << mode;
    }
    std::shared_ptr<File> file = open("profile.sav", openmode::read, steamId);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getLength(), 0u);
    file.reset();
    EXPECT_EQ(dir_.readFile("profile.sav"), "precious");

    // Clears the fault, and the same file can be updated again, which shows that the refused opens
    // left it usable.
    failing_->reset();
    std::shared_ptr<File> update = open("profile.sav", openmode::readWrite, steamId);
    ASSERT_TRUE(update);
    // The write has to land behind the loaded bytes to turn "precious" into "precious!".
    seekToEnd(update);
    update->write("!", 1);
    EXPECT_TRUE(release(update));
    EXPECT_EQ(dir_.readFile("profile.sav"), "precious!");
}

// Round trips through the folder storage of the local service.
TEST(FolderRemoteStorage, RoundTripThroughTheSteamFileSystem) {
    testing::TempFolder dir;
    // The test does not create this folder, nor profiles below it; the storage has to make both
    // when it first writes there.
    port::steam::FolderRemoteStorage storage(dir.path() + "/remote");
    auto fs = SteamFileSystem::create(steamId, &storage, [](u32) {});
    ASSERT_TRUE(fs);
    EXPECT_TRUE(save("global.sav", "g"));
    EXPECT_TRUE(save("profiles/p0.sav", std::string(3000, 'p')));
    EXPECT_EQ(dir.readFile("remote/global.sav"), "g");
    EXPECT_EQ(contentOf("profiles/p0.sav", steamId), std::string(3000, 'p'));
    // The storage takes a backslash in a name as a folder separator, so this is the file saved
    // above with a slash.
    EXPECT_EQ(storage.getFileSize("profiles\\p0.sav"), 3000);
    EXPECT_FALSE(dir.exists("remote/global.sav.tmp"));
    EXPECT_FALSE(fileExists("missing.sav", steamId));
}

TEST(FolderRemoteStorage, NamesCannotLeaveTheFolder) {
    testing::TempFolder dir;
    port::steam::FolderRemoteStorage storage(dir.path() + "/remote");
    // Refused are names that climb with "..", start with either slash, contain an empty or "."
    // part, or are empty. Existence checks refuse them as well, so a name cannot be used to probe
    // outside the folder.
    for (const char* name : {"../escape", "/abs", "\\abs", "a//b", "a/./b", "", "a/.."}) {
        EXPECT_FALSE(storage.fileWrite(name, "x", 1)) << name;
        EXPECT_FALSE(storage.fileExists(name)) << name;
    }
    // The first name would have created this file next to the storage folder.
    EXPECT_FALSE(dir.exists("escape"));
}

TEST(FolderRemoteStorage, FailedWriteKeepsTheOldFile) {
    testing::TempFolder dir;
    port::steam::FolderRemoteStorage storage(dir.path());
    ASSERT_TRUE(storage.fileWrite("f", "old", 3));
    // A folder already has the temporary's name, so the write fails before it touches the real
    // file.
    std::filesystem::create_directory(dir.path() + "/f.tmp");  // the temporary cannot be made
    EXPECT_FALSE(storage.fileWrite("f", "new", 3));
    EXPECT_EQ(dir.readFile("f"), "old");
    char buffer[4] = {};
    EXPECT_EQ(storage.fileRead("f", buffer, 3), 3);
    EXPECT_EQ(storage.getFileSize("nothing"), 0);
}

// Faults of a real folder, each of which waiting cannot mend: the save fails at
// once, without a retry wait, and the old content stays.
TEST(FolderRemoteStorage, LastingFaultsFailAtOnceAndKeepTheOldFile) {
    struct Case {
        const char* what;
        const char* name;
        // Called with the storage folder before the save, to set up the fault there.
        std::function<void(const std::string& folder)> make;
        bool skipAsRoot;
    };
    const Case cases[] = {
        {"a folder in the file's place", "slot/f.sav",
         [](const std::string& d) { std::filesystem::create_directories(d + "/slot/f.sav/x"); },
         false},
        {"a file in the folder's place", "slot/f.sav",
         [](const std::string& d) { std::fclose(std::fopen((d + "/slot").c_str(), "w")); }, false},
        {"a full disk", "f.sav",
         [](const std::string& d) {
             // Writing to /dev/full fails with ENOSPC, so a link under the temporary's name acts
             // like a full disk.
             std::filesystem::create_symlink("/dev/full", d + "/f.sav.tmp");
         },
         false},
        {"a folder without write permission", "f.sav",
         [](const std::string& d) { ::chmod(d.c_str(), 0555); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skipAsRoot && ::geteuid() == 0) {
            continue;  // permissions do not stop root
        }
        testing::TempFolder dir;
        const std::string folder = dir.path() + "/remote";
        std::filesystem::create_directories(folder);
        // An empty f.sav stands for the old save; a failed save must leave it empty and not
        // containing "new".
        std::fclose(std::fopen((folder + "/f.sav").c_str(), "w"));
        // The permissions a case takes away are given back at the end of the round, so that the
        // folder can be cleaned up.
        c.make(folder);
        port::steam::FolderRemoteStorage storage(folder);
        std::vector<u32> waits;
        auto fs =
            SteamFileSystem::create(steamId, &storage, [&waits](u32 ms) { waits.push_back(ms); });
        ASSERT_TRUE(fs);
        EXPECT_FALSE(save(c.name, "new"));
        // The storage itself must report the fault as lasting; that is what keeps the list of
        // waits empty.
        EXPECT_TRUE(storage.lastFailureLasts());
        EXPECT_TRUE(waits.empty());
        if (std::string(c.name) == "f.sav") {
            EXPECT_EQ(dir.readFile("remote/f.sav"), "");
        }
        ::chmod(folder.c_str(), 0755);
    }
}

TEST(FolderRemoteStorage, UnreadableFileFailsAtOnce) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    testing::TempFolder dir;
    dir.writeFile("f.sav", "precious");
    ::chmod((dir.path() + "/f.sav").c_str(), 0);
    port::steam::FolderRemoteStorage storage(dir.path());
    std::vector<u32> waits;
    auto fs = SteamFileSystem::create(steamId, &storage, [&waits](u32 ms) { waits.push_back(ms); });
    // The file exists but cannot be read, so an update is refused; opening it empty would lose
    // "precious" at the close.
    EXPECT_FALSE(open("f.sav", openmode::readWrite, steamId));
    EXPECT_TRUE(waits.empty());
    ::chmod((dir.path() + "/f.sav").c_str(), 0644);
    // The read permission was given back just before, since this check reads the file too.
    EXPECT_EQ(dir.readFile("f.sav"), "precious");
}

TEST(FolderRemoteStorage, PassingAndLastingErrors) {
    // These conditions can clear up by themselves, such as a busy file or a lack of descriptors or
    // memory, so a retry makes sense.
    for (int e : {EAGAIN, EINTR, EBUSY, EMFILE, ENOMEM}) {
        EXPECT_TRUE(port::steam::errnoMayPass(e)) << e;
    }
    // These stay until somebody changes something, and 0, which is no error at all, is not a
    // reason to retry either.
    for (int e : {0, EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EISDIR, ENOTDIR, EIO, ENOENT}) {
        EXPECT_FALSE(port::steam::errnoMayPass(e)) << e;
    }
}

TEST(FolderRemoteStorage, HugeFileIsSizedNotRead) {
    testing::TempFolder dir;
    const std::string path = dir.path() + "/huge.sav";
    std::fclose(std::fopen(path.c_str(), "w"));
    std::filesystem::resize_file(path, u64{1} << 30);  // sparse: no disk is used
    port::steam::FolderRemoteStorage storage(dir.path());
    auto fs = SteamFileSystem::create(steamId, &storage, [](u32) {});
    std::shared_ptr<File> file = open("huge.sav", openmode::read, steamId);
    ASSERT_TRUE(file);
    // The size of 1 GiB is over the limit, so the reader gets an empty file and no buffer of that
    // size is needed.
    EXPECT_EQ(file->getLength(), 0u);
    file.reset();
    EXPECT_FALSE(open("huge.sav", openmode::readWrite, steamId));
    EXPECT_EQ(std::filesystem::file_size(path), u64{1} << 30);
}

TEST(FolderRemoteStorage, LeftoverTemporariesAreRemoved) {
    testing::TempFolder dir;
    dir.writeFile("global/global.sav", "g");
    dir.writeFile("global/global.sav.tmp", "half");
    dir.writeFile("profile1/pollimo.sav.tmp", "half");
    dir.writeFile("profile1/pollimo.sav", "p");
    port::steam::FolderRemoteStorage storage(dir.path());
    // The clean-up also goes into subfolders. It removes only the temporaries of saves that did
    // not finish and leaves the finished files beside them.
    storage.removeLeftovers();
    EXPECT_FALSE(dir.exists("global/global.sav.tmp"));
    EXPECT_FALSE(dir.exists("profile1/pollimo.sav.tmp"));
    EXPECT_EQ(dir.readFile("global/global.sav"), "g");
    EXPECT_EQ(dir.readFile("profile1/pollimo.sav"), "p");
}

TEST(UserFolder, FollowsTheDataHome) {
    ::setenv("XDG_DATA_HOME", "/data/home/", 1);
    // The slash at the end of the variable is not doubled in the result.
    EXPECT_EQ(port::steam::getUserDataFolder(), "/data/home/pollimo");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is ignored as if it were unset, and the folder falls back to
    // .local/share under HOME.
    EXPECT_EQ(port::steam::getUserDataFolder(), "/home/player/.local/share/pollimo");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(port::steam::getUserDataFolder(), "/home/player/.local/share/pollimo");
}

}  // namespace
}  // namespace kx::fs
