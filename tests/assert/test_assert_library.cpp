// libkx_assert.so loaded with dlopen and answered by the scripted presenter.

#include <fcntl.h>
#include <gelf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libelf.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "port/dialog/scripted_presenter.h"
#include "tests/assert/assert_library.h"

namespace {

using kx::port::dialog::DialogModel;
using kx::port::dialog::ScriptedPresenter;
using kx::test::AssertLibrary;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Points the library at the scripted presenter through the environment and gives each test a log
// named after it. A test sets the answer with script, raises an assert, then calls shown, which
// reads the dialog back from the log.
class AssertLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // lib_ was already loaded when the fixture was constructed. The variables still count
        // because the library picks its presenter on first use, not at load.
        setenv("KX_DIALOG_PRESENTER", "scripted", 1);
        log_ = testing::TempDir() + "assert_dialog_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        setenv("KX_DIALOG_SCRIPT_LOG", log_.c_str(), 1);
        clearLog();
        ASSERT_TRUE(lib_.ok()) << AssertLibrary::error();
    }
    void TearDown() override { clearLog(); }

    void clearLog() { std::remove(log_.c_str()); }
    static void script(const char* answer) { setenv("KX_DIALOG_SCRIPT", answer, 1); }

    // The dialog the last assert showed; false when none was shown.
    bool shown(DialogModel& model) {
        const bool ok = ScriptedPresenter::readLog(log_, model);
        // Removed once read, so that a later call does not take this dialog for a new one.
        clearLog();
        return ok;
    }

    AssertLibrary lib_;
    std::string log_;
};

// Kept out of line so that it is a frame of its own: the first one listed.
__attribute__((noinline)) int assertFromHere(const AssertLibrary& lib, int& line) {
    // Gives the line of the return statement, which the call stack has to report for this frame.
    // The two statements must stay on adjacent lines.
    line = __LINE__ + 1;
    return lib.handleAssert("game/world.cpp", 42, "void World::step()", "x must be positive");
}

TEST_F(AssertLibraryTest, EachButtonGivesItsResult) {
    const struct {
        const char* script;
        int result;
    } cases[] = {
        {"debug", 1}, {"continue", 2}, {"exit", 3}, {"close", 2}, {"none", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        script(c.script);
        EXPECT_EQ(lib_.handleAssert("buttons.cpp", 10, "f", "m"), c.result);
        DialogModel model;
        // Holds for "none" as well: the scripted presenter logs the model even when it answers -1.
        EXPECT_TRUE(shown(model));
    }
}

TEST_F(AssertLibraryTest, IgnoredFileAndLineReturnAtOnce) {
    script("exit+ignore");
    EXPECT_EQ(lib_.handleAssert("ignore.cpp", 7, "f", "m"), 3);
    DialogModel model;
    ASSERT_TRUE(shown(model));

    script("exit");
    // The script would now give 3, so a result of 2 can only come from the ignore entry.
    EXPECT_EQ(lib_.handleAssert("ignore.cpp", 7, "f", "again"), 2);
    EXPECT_FALSE(shown(model)) << "an ignored assert shows no dialog";

    EXPECT_EQ(lib_.handleAssert("ignore.cpp", 8, "f", "other line"), 3);
    EXPECT_TRUE(shown(model));
    // File names are compared with case, so the entry for ignore.cpp does not cover Ignore.cpp.
    EXPECT_EQ(lib_.handleAssert("Ignore.cpp", 7, "f", "other file"), 3);
    EXPECT_TRUE(shown(model));
}

TEST_F(AssertLibraryTest, NoDialogAddsNoIgnoreEntry) {
    script("none+ignore");
    EXPECT_EQ(lib_.handleAssert("none.cpp", 3, "f", "m"), -1);
    script("continue");
    EXPECT_EQ(lib_.handleAssert("none.cpp", 3, "f", "m"), 2);
    DialogModel model;
    EXPECT_TRUE(shown(model));
}

TEST_F(AssertLibraryTest, ReportNamesTheAssertAndItsCaller) {
    // The second number is printed first, so 12, 34 reads 34.12 in both info and report.
    lib_.setBuildInfo(12, 34);
    script("continue");
    int callLine = 0;
    ASSERT_EQ(assertFromHere(lib_, callLine), 2);
    DialogModel model;
    ASSERT_TRUE(shown(model));

    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(model.title, "Assert failed in: " + exe);
    EXPECT_EQ(model.info, "Revision:\r\n34.12\r\n\r\n");
    // The info text is embedded as it is, which is why \r\n appears inside a report that otherwise
    // breaks lines with \n.
    EXPECT_THAT(model.report, StartsWith("x must be positive\n"
                                         "File: game/world.cpp\nLine: 42\n\n"
                                         "Function:\nvoid World::step()\n\n"
                                         "Revision:\r\n34.12\r\n\r\n"
                                         "*** Additional Info ***\n\n"
                                         "Assert failed in: " +
                                         exe + "\n\nCall stack:\n1> "));

    // The first frame is the caller of HandleAssert, not the library.
    ASSERT_FALSE(model.frames.empty());
    ASSERT_LE(model.frames.size(), 20u);
    const auto& caller = model.frames[0];
    EXPECT_THAT(caller.label, HasSubstr("assertFromHere"));
    const std::string position = "test_assert_library.cpp, " + std::to_string(callLine);
    EXPECT_THAT(caller.location, EndsWith(position));
    EXPECT_THAT(model.report, HasSubstr("1> " + caller.label + " (" + caller.location + ")\n"));
    EXPECT_THAT(model.frames[1].label, HasSubstr("ReportNamesTheAssertAndItsCaller"));
    EXPECT_FALSE(model.debugEnabled) << "no debugger traces the tests";
}

TEST_F(AssertLibraryTest, NullTextsShowEmpty) {
    script("continue+ignore");
    EXPECT_EQ(lib_.handleAssert(nullptr, 5, nullptr, nullptr), 2);
    DialogModel model;
    ASSERT_TRUE(shown(model));
    // Each null prints as empty text while its label stays, so the report opens with the line
    // break that follows the missing message.
    EXPECT_THAT(model.report, StartsWith("\nFile: \nLine: 5\n\nFunction:\n\n\nRevision:"));

    // A missing file is never on the ignore list.
    script("exit");
    EXPECT_EQ(lib_.handleAssert(nullptr, 5, nullptr, nullptr), 3);
    EXPECT_TRUE(shown(model));
}

TEST_F(AssertLibraryTest, LoadedTwiceKeepsOneGlobal) {
    // Opening a loaded library again returns the same handle and raises its reference count, so
    // both objects share one build info and one ignore list. Closing this one leaves lib_ usable.
    AssertLibrary second;
    ASSERT_TRUE(second.ok());
    lib_.setBuildInfo(1, 2);
    second.setBuildInfo(5, 6);
    script("continue+ignore");
    EXPECT_EQ(lib_.handleAssert("twice.cpp", 1, "f", "m"), 2);
    DialogModel model;
    ASSERT_TRUE(shown(model));
    EXPECT_EQ(model.info, "Revision:\r\n6.5\r\n\r\n");
    script("exit");
    // The entry was added through lib_, yet it answers here: 2 instead of the scripted 3.
    EXPECT_EQ(second.handleAssert("twice.cpp", 1, "f", "m"), 2);
    EXPECT_FALSE(shown(model));
}

// Reads the dynamic symbol table with libelf and collects the defined symbols that other modules
// can bind to. The set must match exactly, so an extra export fails the test just as a missing one
// does.
TEST(AssertLibraryExports, ExactlyTheTwoFunctions) {
    // libelf requires this call before elf_begin, which fails without it.
    ASSERT_NE(elf_version(EV_CURRENT), EV_NONE);
    const int fd = open(KX_ASSERT_LIBRARY, O_RDONLY);
    ASSERT_GE(fd, 0);
    Elf* elf = elf_begin(fd, ELF_C_READ, nullptr);
    ASSERT_NE(elf, nullptr);
    std::set<std::string> exported;
    Elf_Scn* scn = nullptr;
    while ((scn = elf_nextscn(elf, scn)) != nullptr) {
        GElf_Shdr shdr;
        if (!gelf_getshdr(scn, &shdr) || shdr.sh_type != SHT_DYNSYM) {
            continue;
        }
        Elf_Data* data = elf_getdata(scn, nullptr);
        // Section size over entry size: 240 bytes of 24-byte entries give 10. An entry size of
        // zero yields no entries instead of a division by zero.
        const std::size_t count = shdr.sh_entsize ? shdr.sh_size / shdr.sh_entsize : 0;
        for (std::size_t i = 0; i < count; ++i) {
            GElf_Sym sym;
            // SHN_UNDEF marks symbols the library imports, such as libc functions. The reserved
            // null entry at index 0 is undefined too and drops out here.
            if (!gelf_getsym(data, static_cast<int>(i), &sym) || sym.st_shndx == SHN_UNDEF) {
                continue;
            }
            const int bind = GELF_ST_BIND(sym.st_info);
            // Weak symbols count because inline functions and template instances are emitted as
            // weak and would be exported unless hidden.
            if (bind == STB_GLOBAL || bind == STB_WEAK) {
                // For a symbol table, sh_link is the index of the section holding its names. The
                // set keeps copies, so they outlive elf_end.
                exported.insert(elf_strptr(elf, shdr.sh_link, sym.st_name));
            }
        }
    }
    elf_end(elf);
    close(fd);
    EXPECT_EQ(exported, (std::set<std::string>{"HandleAssert", "SetBuildInfo"}));
}

}  // namespace
