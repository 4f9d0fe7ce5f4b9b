#include "port/steam/minidump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "port/steam/steam_api.h"
#include "temp_folder.h"

namespace {

TEST(MiniDump, WritesATextReportNextToTheSaves) {
    TempFolder folder;
    ASSERT_TRUE(port::steam::initWithFolder(folder.str()));
    port::steam::setMiniDumpComment("Minidump comment: no comment\n");
    ASSERT_TRUE(port::steam::writeMiniDump(0xC0000005u, nullptr, 5667));
    const std::string path = port::steam::lastMiniDumpPath();
    EXPECT_EQ(path.rfind(folder.str(), 0), 0u);
    EXPECT_NE(path.find("crash-5667-"), std::string::npos);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string report = text.str();
    EXPECT_EQ(report.rfind("build 5667\nexception code 0xC0000005\nMinidump comment: no comment\n"
                           "call stack:\n",
                           0),
              0u);
    // The frames carry symbols and source lines.
    EXPECT_NE(report.find("MiniDump_WritesATextReportNextToTheSaves"), std::string::npos) << report;
    EXPECT_NE(report.find("minidump_test.cpp:"), std::string::npos) << report;
    port::steam::shutdown();
}

}  // namespace
