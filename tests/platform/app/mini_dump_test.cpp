/*
 * Writes real reports into a temporary folder and checks their names, their first lines and the
 * failure when the folder cannot be made.
 */
#include "platform/app/mini_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/system/build_info.h"
#include "core/system/system_info.h"

namespace {

namespace fs = std::filesystem;

TEST(MiniDump, ReportGoesToTheApplicationsTemporaryFolder) {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/kx_dump_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    setenv("TMPDIR", root.c_str(), 1);
    // 5667 turns up in the file name and in the report's build line, and the application name
    // becomes the folder.
    kx::system::setBuildInfo(5667, "test");
    kx::system::setApplicationName(L"Pollimo");

    ASSERT_TRUE(kx::app::writeMiniDump(nullptr));
    // The folder exists now; a second report goes beside the first.
    ASSERT_TRUE(kx::app::writeMiniDump(nullptr));

    // The dots are escaped, and the process id is this one's, so a report of another process would
    // not match.
    const std::regex name("v5667\\.4674-\\d{8}-\\d{6}-P" + std::to_string(::getpid()) +
                          "-T\\d+\\.dmp");
    int reports = 0;
    for (const auto& entry : fs::directory_iterator(root / "Pollimo")) {
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), name))
            << entry.path().filename();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("application Pollimo\nbuild 5667.4674\ncall stack:\n  0x"),
                  std::string::npos);
        ++reports;
    }
    EXPECT_GE(reports, 1);  // both within one second share a name

    // No folder can be made under a plain file.
    const fs::path blocker = root / "blocker";
    std::ofstream(blocker).put('x');
    setenv("TMPDIR", blocker.c_str(), 1);
    EXPECT_FALSE(kx::app::writeMiniDump(nullptr));
    unsetenv("TMPDIR");
    fs::remove_all(root);
}

}  // namespace
