// The scene-object cache: each ".eso" asset is loaded once and shared through
// weak handles, so a node lives exactly as long as its users hold it.
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"
#include "engine/asset_id.h"
#include "engine/scene/scene_object.h"

namespace kx::engine::scene {

class SceneObjectCache {
public:
    // Nested loads deeper than this are refused: a tree loads its children and
    // siblings recursively, and no scene of ours comes near it.
    static constexpr u32 kMaxLoadDepth = 256;
    // Trees whose walks would visit more nodes than this (counting a node shared
    // within the tree once per path to it) are refused.
    static constexpr u64 kMaxTreeVisits = 65536;

    // The live node, else the node loaded from its file. A file that cannot be
    // opened gives the default node when useDefault is set; a file that fails to
    // load, a node that (through its children or siblings) names itself,
    // nesting beyond kMaxLoadDepth or a tree beyond kMaxTreeVisits give an empty
    // handle.
    static std::shared_ptr<SceneObject> get(const AssetID& id, bool useDefault, u32 flags);
    static std::shared_ptr<SceneObject> get(const std::string& name, const std::string& ns,
                                            bool useDefault, u32 flags);
    // "default" in "default", without a fallback.
    static std::shared_ptr<SceneObject> getDefault();
    static std::shared_ptr<SceneObject> find(const AssetID& id);
    // The number of live entries.
    static size_t size();
};

}  // namespace kx::engine::scene
