// Menu and HUD tests: a real 1280 x 720 device, the shipped data folder, an
// input controller fed by a scripted device, and a log of the cues played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/fs/windows_file_system.h"
#include "game/cfg/game_config.h"
#include "game/input/action_bits.h"
#include "game/input/input_controller.h"
#include "game/input/input_interface.h"
#include "game/main/flow_controller.h"
#include "game/menu/menu.h"
#include "game/menu/menu_services.h"
#include "port/win/directory.h"
#include "tests/engine/renderer/renderer_fixture.h"

namespace pollimo::menu::test {

// One frame's bits and pointer, as the test sets them.
class ScriptedDevice : public input::InputInterface {
public:
    bool isAvailable() override { return true; }
    input::ActionBits poll(input::PointerState& pointer) override {
        pointer.x = x, pointer.y = y, pointer.shown = shown;
        return bits;
    }
    void setEnabled(bool) override {}

    input::ActionBits bits = 0;
    s32 x = 0, y = 0;
    bool shown = false;
};

class MenuTest : public kx::engine::renderer::test::RendererTest {
protected:
    MenuTest() : RendererTest(1280, 720) {}

    void SetUp() override {
        RendererTest::SetUp();
        renderer().setClearColor({0, 0, 0});
        files_ = kx::fs::WindowsFileSystem::create(0);
        ASSERT_NE(files_, nullptr);
        ASSERT_TRUE(port::win::setCurrentDirectory(POLLIMO_TEST_DATA_DIR));
        cfg::releaseConfig();
        main::initGlobals();
        input_ = std::make_unique<input::InputController>();
        device_ = std::make_shared<ScriptedDevice>();
        input_->addDevice(device_);
        MenuServices& s = getMenuServices();
        s = MenuServices{};
        s.input = input_.get();
        s.playCue = [this](const std::string& cue) { cues.push_back(cue); };
    }
    void TearDown() override {
        getMenuServices() = MenuServices{};
        input_.reset();
        main::shutdownGlobals();
        cfg::releaseConfig();
        files_.reset();
        RendererTest::TearDown();
    }

    // One frame of input: bits held this frame, the pointer where given.
    void step(input::ActionBits bits = 0) {
        device_->bits = bits;
        input_->update();
    }
    void pointAt(s32 x, s32 y) { device_->x = x, device_->y = y, device_->shown = true; }
    void press(Menu& menu, input::ActionBits bits) {
        step(bits);
        menu.update();
        step(0);
        menu.update();
    }
    // Runs the menu until every item rests; false when it never does.
    static bool settle(Menu& menu, s32 frames = 200) {
        for (s32 i = 0; i < frames; ++i) {
            menu.update();
            if (menu.isSettled()) {
                return true;
            }
        }
        return false;
    }

    // The bounds of the pixels in a screen area that pass the test; empty when none does.
    struct Box {
        s32 x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        bool empty() const { return x1 < 0; }
        s32 centreX() const { return (x0 + x1) / 2; }
    };
    template <typename Pred>
    Box inkBox(s32 x, s32 y, s32 w, s32 h, Pred ink) {
        std::vector<u32> p;
        Box b;
        if (!device().readPixels(u32(x), u32(y), u32(w), u32(h), p)) {
            ADD_FAILURE() << "no pixels";
            return b;
        }
        for (s32 r = 0; r < h; ++r) {
            for (s32 c = 0; c < w; ++c) {
                if (ink(p[size_t(r * w + c)] & 0xFFFFFF)) {
                    b.x0 = std::min(b.x0, x + c), b.x1 = std::max(b.x1, x + c);
                    b.y0 = std::min(b.y0, y + r), b.y1 = std::max(b.y1, y + r);
                }
            }
        }
        return b;
    }

    std::shared_ptr<kx::fs::FileSystem> files_;
    std::unique_ptr<input::InputController> input_;
    std::shared_ptr<ScriptedDevice> device_;
    std::vector<std::string> cues;
};

}  // namespace pollimo::menu::test
