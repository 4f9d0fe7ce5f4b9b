// Drawing tests of the game: the renderer on a real device (Mesa's software
// GL), a data folder holding the shipped effect file and the generated effect
// textures, the post-processing chain with the screen filter, and a clock
// that stands still so that animated effects give the same pixels each run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_locator.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/post_processor.h"
#include "engine/scene/camera.h"
#include "engine/shaders/filter.h"
#include "game/effects/world_effect.h"
#include "port/dxut/dxut.h"
#include "tests/engine/cache/asset_renderer_test.h"
#include "tools/etx/etx_writer.h"
#include "tools/fxgen/fx_images.h"

namespace pollimo::test {

using kx::engine::renderer::QuadSprite;

inline std::vector<u8> readSourceFile(const std::string& relative) {
    std::ifstream in(std::string(POLLIMO_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A filled rectangle in screen pixels (y down) with the current camera.
inline void drawRect(float x, float y, float w, float h, kx::math::ColorRGBA colour) {
    auto quad = QuadSprite::createRect(w, h, colour);
    quad->x = x + w * 0.5f;
    quad->y = y + h * 0.5f;
    quad->update();
    quad->render();
}

class GameRenderTest : public kx::engine::renderer::test::AssetRendererTest {
protected:
    GameRenderTest(s32 width, s32 height) : AssetRendererTest(width, height) {}

    void SetUp() override {
        AssetRendererTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        kx::dxut::pause(true, false);
        const std::string root = files_.dir().path();
        files_.writeFile("namespace.txt", {'f', 'x', '.', 's', 'h', 'a', 'd', 'e', 'r', 's'});
        const std::vector<u8> effect = readSourceFile("data/fx/shaders/F062FE451D2B1F39.fxo");
        ASSERT_FALSE(effect.empty());
        files_.writeFile(kx::tools::etx::AssetSet::assetPath("postprocess", "fx.shaders", ".fxo"),
                         effect);
        ASSERT_TRUE(kx::tools::fxgen::writeEffectTextures(root));
        kx::engine::AssetLocator::getInstance()->loadNamespaces();
    }
    void TearDown() override {
        pp().shutdown();
        pp().screenFilter.reset();
        if (levelCamera_) {
            renderer().setCamera(nullptr, false, 0);
            levelCamera_.reset();
        }
        kx::dxut::pause(false, false);
        AssetRendererTest::TearDown();
    }

    std::shared_ptr<kx::engine::scene::Camera> levelCamera_;

    kx::engine::renderer::pp::PostProcessor& pp() { return *renderer().getPostProcessor(); }
    // Post-processing on, as at high visual quality.
    void enablePostProcessing() {
        pp().init(effects::createPostprocessFilter("Normal"));
        pp().active = true;
    }

    // The level's camera as the game places it: perspective, at the distance
    // where one world unit is one pixel, over the screen's centre.
    void useLevelCamera() {
        using kx::engine::scene::Camera;
        const kx::math::Vector3 centre(width_ * 0.5f, -height_ * 0.5f, 0.0f);
        levelCamera_ = Camera::createPerspective(centre + kx::math::Vector3(0, 0, 1), centre, 0.1f,
                                                 8192.0f, 45.0f);
        const float distance = levelCamera_->getDistanceForScreenHeight();
        levelCamera_ = Camera::createPerspective(centre + kx::math::Vector3(0, 0, distance), centre,
                                                 0.1f, 8192.0f, 45.0f);
        renderer().setCamera(levelCamera_, true, 0);
    }

    // One frame: scene draws through the level camera when there is one, else
    // the HUD camera (pixels, y down both), then the HUD pass presents the chain.
    template <typename Fn>
    void sceneFrame(Fn scene) {
        auto& r = renderer();
        r.beginFrame();
        for (const auto& v : kx::engine::renderer::Renderer::viewports()) {
            r.beginViewport(v, true);
            (levelCamera_ ? levelCamera_ : r.getHudCamera())->apply();
            scene();
            r.beginHud();
            r.endHud();
            r.endViewport(v);
        }
        r.endFrame();
    }

    // RGB of the whole frame, rows from the top; with KX_TEST_FRAMES set to a
    // folder, the frame is also saved there as name.png to be looked at.
    std::vector<u32> grab(const std::string& name = "") {
        std::vector<u32> p;
        EXPECT_TRUE(device().readPixels(0, 0, u32(width_), u32(height_), p));
        for (u32& c : p) {
            c = (c & 0xFFFFFFu) | 0xFF000000u;
        }
        const char* folder = std::getenv("KX_TEST_FRAMES");
        if (folder != nullptr && !name.empty()) {
            kx::tools::etx::writeFile(
                std::string(folder) + "/" + name + ".png",
                kx::tools::etx::encodePng(p, u32(width_), u32(height_), false));
        }
        return p;
    }

    static s32 channel(u32 c, int shift) { return s32((c >> shift) & 0xFF); }
    // The mean of |a - b| over every channel of the pixels in a rectangle.
    double meanDifference(const std::vector<u32>& a, const std::vector<u32>& b, s32 x0 = 0,
                          s32 y0 = 0, s32 x1 = -1, s32 y1 = -1) const {
        x1 = x1 < 0 ? width_ : x1;
        y1 = y1 < 0 ? height_ : y1;
        double sum = 0;
        for (s32 y = y0; y < y1; ++y) {
            for (s32 x = x0; x < x1; ++x) {
                const size_t i = size_t(y) * size_t(width_) + size_t(x);
                for (int s : {0, 8, 16}) {
                    sum += std::abs(channel(a[i], s) - channel(b[i], s));
                }
            }
        }
        return sum / (3.0 * double(x1 - x0) * double(y1 - y0));
    }
    // The mean of one channel (16 red, 8 green, 0 blue) over a rectangle.
    double meanChannel(const std::vector<u32>& a, int shift, s32 x0, s32 y0, s32 x1, s32 y1) const {
        double sum = 0;
        for (s32 y = y0; y < y1; ++y) {
            for (s32 x = x0; x < x1; ++x) {
                sum += channel(a[size_t(y) * size_t(width_) + size_t(x)], shift);
            }
        }
        return sum / (double(x1 - x0) * double(y1 - y0));
    }
};

}  // namespace pollimo::test
