// Engine drawing tests that load assets: the renderer on a real device, then
// the temporary data folder of AssetFixture.
#pragma once

#include "tests/engine/cache/asset_fixture.h"
#include "tests/engine/renderer/renderer_fixture.h"

namespace kx::engine::renderer::test {

class AssetRendererTest : public RendererTest {
protected:
    using RendererTest::RendererTest;

    void SetUp() override {
        RendererTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        files_.setUp();
    }
    void TearDown() override {
        files_.tearDown();
        RendererTest::TearDown();
    }

    kx::testing::AssetFixture files_;
};

}  // namespace kx::engine::renderer::test
