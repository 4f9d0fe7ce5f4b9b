#include "engine/scene/scene_object_cache.h"

#include <map>
#include <set>

#include "core/fs/fs.h"
#include "engine/asset_locator.h"
#include "engine/cache/asset_cache.h"
#include "engine/scene/scene_objects.h"

namespace kx::engine::scene {

namespace {

struct State {
    std::map<AssetID, std::weak_ptr<SceneObject>> entries;
    // Ids whose files are being read, outermost first.
    std::set<AssetID> loading;
    // Nodes the walks of a loaded tree visit from each cached node, counting a
    // shared node once per path to it.
    std::map<const SceneObject*, u64> visits;
};

// Made on first use and never destroyed, so that a node released during
// shutdown still finds its cache.
State& state() {
    static State* s = new State;
    return *s;
}

void release(SceneObject* node) {
    State& s = state();
    s.visits.erase(node);
    const AssetID id = node->id;
    const auto it = s.entries.find(id);
    if (it != s.entries.end() && it->second.expired()) {
        s.entries.erase(it);
    }
    delete node;
}

std::shared_ptr<SceneObject> load(const AssetID& id, fs::File& file, u32 flags) {
    u8 header[kAssetHeaderSize];
    if (file.read(header, kAssetHeaderSize) != kAssetHeaderSize) {
        return nullptr;
    }
    SceneObject* node = createSceneObject(file, id, flags);
    if (node == nullptr) {
        return nullptr;
    }
    State& s = state();
    s.loading.insert(id);
    const bool ok = node->load(file);
    s.loading.erase(id);
    // A node may name one node as both child and sibling, and so on down the
    // tree: the walks (update, render, copy) would then visit it exponentially
    // often although the files are few.
    u64 visits = 1;
    for (const SceneObject* link : {node->child.get(), node->sibling.get()}) {
        if (link != nullptr) {
            const auto it = s.visits.find(link);
            visits += it != s.visits.end() ? it->second : 1;
        }
    }
    if (!ok || visits > SceneObjectCache::kMaxTreeVisits) {
        delete node;
        return nullptr;
    }
    s.visits[node] = visits;
    std::shared_ptr<SceneObject> handle(node, release);
    s.entries[id] = handle;
    return handle;
}

}  // namespace

std::shared_ptr<SceneObject> SceneObjectCache::get(const AssetID& id, bool useDefault, u32 flags) {
    if (auto live = find(id)) {
        return live;
    }
    State& s = state();
    if (s.loading.count(id) != 0 || s.loading.size() >= kMaxLoadDepth) {
        return nullptr;
    }
    const AssetLocator* locator = AssetLocator::getInstance();
    std::shared_ptr<fs::File> file =
        locator != nullptr ? locator->open(id, AssetType::SceneObject) : nullptr;
    if (!file) {
        return useDefault ? getDefault() : nullptr;
    }
    return load(id, *file, flags);
}

std::shared_ptr<SceneObject> SceneObjectCache::get(const std::string& name, const std::string& ns,
                                                   bool useDefault, u32 flags) {
    return get(AssetID(name, ns), useDefault, flags);
}

std::shared_ptr<SceneObject> SceneObjectCache::getDefault() {
    return get(AssetID("default", "default"), false, 0);
}

std::shared_ptr<SceneObject> SceneObjectCache::find(const AssetID& id) {
    State& s = state();
    const auto it = s.entries.find(id);
    return it != s.entries.end() ? it->second.lock() : nullptr;
}

size_t SceneObjectCache::size() {
    return state().entries.size();
}

}  // namespace kx::engine::scene
