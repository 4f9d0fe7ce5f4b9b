// The game program on the shipped data: start-up, frames, the way out
// through the flow controller, the program file itself, and crashes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/main/app_main.h"
#include "game/main/crash_handler.h"
#include "game/main/flow_controller.h"
#include "game/main/program.h"
#include "game/main/save_notice_banner.h"
#include "game/main/screen.h"
#include "platform/app/win_app.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"
#include "port/win/command_line.h"
#include "port/win/directory.h"
#include "port/win/message_box.h"
#include "tests/support/fs/temp_folder.h"
#include "tests/support/gl/gl_test.h"

namespace pollimo::main {
namespace {

namespace fs = std::filesystem;

// The game object, told to quit after a number of frames.
class QuittingApp : public AppMain {
public:
    explicit QuittingApp(int quitAfter) : AppMain(false, false), quitAfter_(quitAfter) {}
    void update(float dt) override {
        AppMain::update(dt);
        FlowController* flow = FlowController::getInstance();
        ++frames;
        if (flow && frames == quitAfter_) {
            flow->setState(Quit);
        }
        if (flow) {
            lastState = flow->state;
        }
    }
    int frames = 0;
    static inline int lastState = -1;

private:
    int quitAfter_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        kx::test::chooseVideoDriver();
        setenv("XDG_DATA_HOME", user_.path().c_str(), 1);
        ASSERT_TRUE(port::win::getCurrentDirectory(previousDir_));
        ASSERT_TRUE(port::win::setCurrentDirectory(POLLIMO_TEST_DATA_DIR));
        const char* argv[] = {"pollimo"};
        port::win::setCommandLine(1, argv);
    }
    void TearDown() override { port::win::setCurrentDirectory(previousDir_); }


    kx::testing::TempFolder user_;
    std::string previousDir_;
};

TEST_F(ProgramTest, RunsFramesOnTheShippedDataAndQuitsThroughTheFlow) {
    const kx::app::AppSettings settings = shellSettings();
    auto* app = new QuittingApp(240);
    int frames = 0;
    {
        kx::app::WinApp shell(app, settings);
        ASSERT_NE(FlowController::getInstance(), nullptr);
        EXPECT_EQ(FlowController::getInstance()->state, Splash);
        EXPECT_EQ(shell.run(), 0);
        frames = app->frames;
    }
    EXPECT_GE(frames, 240);
    EXPECT_EQ(QuittingApp::lastState, Quit);
    EXPECT_EQ(FlowController::getInstance(), nullptr) << "the controller goes with the application object";
}

// The save folder cannot be made (a plain file stands where it should be): the
// player reads why over the splash from its first frames, and the game goes on.
class NoticeWatchingApp : public QuittingApp {
public:
    using QuittingApp::QuittingApp;
    void update(float dt) override {
        QuittingApp::update(dt);
        FlowController* flow = FlowController::getInstance();
        if (flow && flow->saveNotices && flow->saveNotices->isShowing() && notice.empty()) {
            notice = flow->saveNotices->getText();
            shownAtFrame = frames;
        }
    }
    // A second after the banner came, a pixel inside its band, beside the words.
    void render() override {
        AppMain::render();
        if (shownAtFrame >= 0 && frames == shownAtFrame + 60) {
            std::vector<u32> p;
            if (kx::dxut::getDevice()->readPixels(30, u32(getScreenHeight() - 30), 1, 1, p)) {
                bandPixel = p[0];
            }
        }
    }
    std::wstring notice;
    int shownAtFrame = -1;
    u32 bandPixel = 0xFFFFFFFF;
};

TEST_F(ProgramTest, AnUnwritableSaveFolderIsToldOnScreenWithoutStoppingTheGame) {
    const std::string blocker = user_.path() + "/blocker";
    std::ofstream(blocker) << "not a folder";
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    const kx::app::AppSettings settings = shellSettings();
    auto* app = new NoticeWatchingApp(120);
    std::wstring notice;
    int shownAt = -1;
    u32 band = 0;
    int frames = 0;
    {
        kx::app::WinApp shell(app, settings);
        EXPECT_EQ(shell.run(), 0);
        frames = app->frames;
        notice = app->notice;
        shownAt = app->shownAtFrame;
        band = app->bandPixel;
    }
    // The band darkens the bright splash behind it, so that the words stand out.
    for (const u32 channel : {(band >> 16) & 0xFF, (band >> 8) & 0xFF, band & 0xFF}) {
        EXPECT_LT(channel, 80u) << std::hex << band;
    }
    EXPECT_NE(notice.find(L"could not be saved"), std::wstring::npos);
    EXPECT_NE(notice.find(L"blocker/pollimo"), std::wstring::npos) << "names the folder";
    EXPECT_GE(shownAt, 1);
    EXPECT_LE(shownAt, 2);
    // The save on the way out failed too: the window stayed for it to be read.
    EXPECT_GT(frames, 121);
    EXPECT_EQ(QuittingApp::lastState, Quit);
    std::ifstream in(blocker);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "not a folder");
}

// The store service makes its folder during start-up, after the window system
// has taken over the termination signal.
bool waitForFolder(const fs::path& folder, pid_t child) {
    for (int i = 0; i < 600; ++i) {
        if (fs::exists(folder)) {
            return true;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST_F(ProgramTest, TheProgramStartsAndEndsCleanlyWhenAskedToClose) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(POLLIMO_PROGRAM, "pollimo", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_TRUE(waitForFolder(user_.path() + "/pollimo", child));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Messages go to stderr, where the death test reads them, instead of a box that
// would wait for a click.
class StderrPresenter : public port::win::MessagePresenter {
public:
    kx::s32 show(port::win::Window, const std::string& text, const std::string& caption,
                 kx::u32) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return port::win::IDOK;
    }
};

using MissingDataDeathTest = ProgramTest;

// Data the game cannot run without stops the start with a message naming it.
TEST_F(MissingDataDeathTest, StartUpStopsNamingTheMissingFile) {
    const struct {
        const char* file;
        bool truncate;
        const char* named;
    } rows[] = {
        {"config/config.bcfg", false, "config/config.bcfg is missing or damaged"},
        {"config/config.bcfg", true, "config/config.bcfg is missing or damaged"},
        {"textures/menu/generic_button.png", false, "textures/menu/generic_button.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        kx::testing::TempFolder copy;
        fs::copy(POLLIMO_TEST_DATA_DIR, copy.path(), fs::copy_options::recursive);
        const fs::path damaged = fs::path(copy.path()) / row.file;
        if (row.truncate) {
            fs::resize_file(damaged, fs::file_size(damaged) / 2);
        } else {
            fs::remove(damaged);
        }
        ASSERT_TRUE(port::win::setCurrentDirectory(copy.path()));
        EXPECT_EXIT(
            {
                port::win::setMessagePresenter(std::make_unique<StderrPresenter>());
                kx::app::AppSettings settings;
                settings.title = "Pollimo";
                settings.fps = 60;
                kx::app::WinApp shell(new QuittingApp(2), settings);
                shell.run();
                std::exit(0);
            },
            ::testing::ExitedWithCode(255),
            std::string("Fatal Error: The game data is incomplete: .*") + row.named);
    }
}

// Without a display the program does not run unseen on a driver that draws
// nowhere: it says so and ends with an error.
TEST_F(ProgramTest, WithoutADisplayTheProgramSaysSoAndFails) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        dup2(out[1], 2);
        close(out[0]);
        execl(POLLIMO_PROGRAM, "pollimo", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string errors;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        errors.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(errors.find("No display was found"), std::string::npos) << errors;
}

using CrashDeathTest = ProgramTest;

TEST_F(CrashDeathTest, AFaultLeavesAReportAndExitsWithMinusOne) {
    EXPECT_EXIT(
        {
            installCrashHandler();
            raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(255), "Fatal Error: An unknown error occured");
    std::string report;
    for (const auto& entry : fs::directory_iterator(user_.path() + "/pollimo")) {
        if (entry.path().filename().string().rfind("crash-5667-", 0) == 0) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            report = text.str();
        }
    }
    EXPECT_EQ(report.rfind("build 5667\nexception code 0x0000000B\nMinidump comment: no comment\ncall stack:\n", 0),
              0u)
        << report;
}

}  // namespace
}  // namespace pollimo::main
