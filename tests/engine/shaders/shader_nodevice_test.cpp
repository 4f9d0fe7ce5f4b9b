/*
 * Runs the shader cache, a filter and the post-processing chain on a renderer that has no device.
 * The fixture supplies an effect file, the cache makes a shader from it with a null effect, and
 * the filter built on that shader goes into the renderer's chain. Teardown releases the filter and
 * shader before the renderer.
 */
#include <gtest/gtest.h>

#include "engine/cache/shader_cache.h"
#include "engine/renderer/post_processor.h"
#include "engine/renderer/renderer.h"
#include "engine/shaders/filter.h"
#include "engine/shaders/screen_effect.h"
#include "engine/shaders/shader.h"
#include "tests/engine/cache/asset_fixture.h"
#include "tools/effect/effect_writer.h"

namespace kx::engine::renderer {
namespace {

// The frame count stays 0 as long as apply() returns before it reaches this hook.
class Counting : public pp::Effect {
public:
    void setFrameParameters() override { ++frames; }
    int frames = 0;
};

// Before the device exists a shader is made without its effect, which the
// device's creation builds later; nothing draws meanwhile.
TEST(ShaderWithoutDeviceTest, LoadsNowAndCompilesLater) {
    testing::AssetFixture files;
    files.setUp();
    ASSERT_TRUE(Renderer::createInstance(false));
    const std::string text = tools::effect::writeEffect(tools::effect::postprocessEffect());
    files.writeAsset("postprocess", "fx.shaders", AssetType::Effect,
                     std::vector<u8>(text.begin(), text.end()));
    auto shader = ShaderCache::get("postprocess", "fx.shaders", false, 0);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->effect, nullptr);
    auto filter = pp::Filter::create(shader, "Normal");
    filter->render();  // no effect: nothing happens

    pp::PostProcessor& chain = *Renderer::getInstance()->getPostProcessor();
    chain.init(filter);
    EXPECT_TRUE(chain.initialised);
    chain.begin();
    chain.resolve();
    EXPECT_EQ(chain.savedTarget, nullptr);
    Counting effect;
    effect.setEnabled(true);
    effect.apply();  // the chain is not active
    EXPECT_EQ(effect.frames, 0);
    chain.shutdown();
    // Dropped along with the local pointers, so none of them still holds the filter when the
    // renderer is destroyed.
    chain.screenFilter.reset();
    filter.reset();
    shader.reset();
    Renderer::destroyInstance();
    files.tearDown();
}

}  // namespace
}  // namespace kx::engine::renderer
