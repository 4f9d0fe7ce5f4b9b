// Engine drawing tests: the renderer with a real device (Mesa's software GL),
// wired to the framework's device callbacks as the shell wires it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/renderer/d3d_resource.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"
#include "tests/support/gl/gl_test.h"
#include "tests/support/renderer/shell_callbacks.h"

namespace kx::engine::renderer::test {

using kx::test::shellCallbacks;

struct HudVertex {
    float x, y, z;
    u32 colour;
    float u, v;
};

class RendererTest : public ::testing::Test {
protected:
    explicit RendererTest(s32 width = 64, s32 height = 48, bool ds = false)
        : width_(width), height_(height), ds_(ds) {}

    void SetUp() override {
        ASSERT_TRUE(Renderer::createInstance(ds_));
        dxut::setCallbacks(shellCallbacks());
        ASSERT_TRUE(kx::test::openGlDevice(width_, height_));
        ASSERT_NE(Renderer::device(), nullptr);
    }
    void TearDown() override {
        kx::test::closeGlDevice();
        Renderer::destroyInstance();
    }

    Renderer& renderer() { return *Renderer::getInstance(); }
    d3d9::Device& device() { return *Renderer::device(); }

    u32 rgb(u32 x, u32 y) {
        std::vector<u32> p;
        if (!device().readPixels(x, y, 1, 1, p)) {
            ADD_FAILURE() << "no pixel at " << x << ", " << y;
            return 0;
        }
        return p[0] & 0xFFFFFF;
    }

    // A rectangle in HUD pixels (y down), clockwise on screen as the engine's quads.
    static std::vector<HudVertex> rect(float x0, float y0, float x1, float y1, u32 colour,
                                       float u1 = 1, float v1 = 1) {
        return {{x0, -y0, 0, colour, 0, 0},
                {x1, -y0, 0, colour, u1, 0},
                {x0, -y1, 0, colour, 0, v1},
                {x1, -y1, 0, colour, u1, v1}};
    }
    // Vertex colour plus one set of texture coordinates.
    static constexpr u32 kHudFlags = 2 | 4;

    void draw(const std::vector<HudVertex>& v) {
        ASSERT_TRUE(device().drawPrimitiveUp(d3d9::Primitive::TriangleStrip, u32(v.size() - 2),
                                             v.data(), sizeof(HudVertex)));
    }

    // One frame with its HUD pass inside the only viewport; hud draws in it.
    template <typename Fn>
    void hudFrame(Fn hud) {
        Renderer& r = renderer();
        r.beginFrame();
        auto& list = Renderer::viewports();
        for (size_t i = 0; i < list.size(); ++i) {
            const bool last = i + 1 == list.size();
            r.beginViewport(list[i], last);
            if (last) {
                r.beginHud();
                hud();
                r.endHud();
            }
            r.endViewport(list[i]);
        }
        r.endFrame();
    }

    s32 width_, height_;
    bool ds_;
};

}  // namespace kx::engine::renderer::test
