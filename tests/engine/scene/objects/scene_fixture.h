// Scene-object assets written by our writer into a temporary data folder, read
// back through the asset locator and the scene-object cache.
#pragma once

#include <string>
#include <vector>

#include "engine/asset_id.h"
#include "engine/asset_locator.h"
#include "engine/renderer/matrix_stack.h"
#include "tests/engine/scene/objects/file_fixture.h"
#include "tools/eso/eso_writer.h"

namespace kx::testing {

inline tools::eso::Id esoId(const std::string& name, const std::string& ns = "test") {
    const engine::AssetID id(name, ns);
    return {id.nameHash, id.namespaceHash};
}

class SceneFolderTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        ASSERT_TRUE(engine::AssetLocator::createInstance());
        ASSERT_TRUE(engine::renderer::MatrixStack::createInstance());
    }
    void TearDown() override {
        engine::renderer::MatrixStack::destroyInstance();
        engine::AssetLocator::destroyInstance();
        DataFolderTest::TearDown();
    }

    // Unlisted namespaces live in the data root under the hashed name.
    void putAsset(const std::string& name, const std::vector<u8>& bytes,
                  const std::string& ns = "test") {
        const std::string path = engine::AssetID(name, ns).getFileName() + ".eso";
        dir_.writeFile(path, std::string(bytes.begin(), bytes.end()));
    }
    void put(const std::string& name, const tools::eso::Node& node,
             const std::string& ns = "test") {
        putAsset(name, tools::eso::makeSceneObjectEso(node), ns);
    }
};

}  // namespace kx::testing
