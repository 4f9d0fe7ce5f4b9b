/*
 * Creates nodes from the type code that precedes their record, and reads the record of event
 * objects. The cache calls the factory first and then the new node's load, which goes on from the
 * byte after the code.
 */
#include "engine/scene/scene_objects.h"

#include "core/fs/fs.h"
#include "engine/cache/file_values.h"
#include "engine/scene/model.h"
#include "engine/scene/model_material.h"

namespace kx::engine::scene {

bool EventObject::load(fs::File& file) {
    if (!loadBaseRecord(*this, file)) {
        return false;
    }
    // Three materials, for example, need 8 x 12 bytes of records and 3 x 8 bytes of ids, 120 in
    // all, after this count.
    u32 count = 0;
    if (!readValue(file, count)) {
        return false;
    }
    // The count must fit the records and ids that follow it.
    if (count > 0x7FFFFFFF || !fileHolds(file, 1, kEventRecords * 12 + u64(count) * 8)) {
        return false;
    }
    materialCount = static_cast<s32>(count);
    for (auto& record : events) {
        for (u32& v : record) {
            if (!readValue(file, v)) {
                return false;
            }
        }
    }
    // Each id keeps its own slot, so an invalid id leaves a null handle there and users of the
    // list must expect one.
    materials.assign(count, nullptr);
    for (auto& material : materials) {
        AssetID id(0, 0);
        if (!id.read(file)) {
            return false;
        }
        if (id.isValid()) {
            material = materials::get(id, true);
        }
    }
    return true;
}

// The caller owns the returned pointer; the cache deletes it when loading fails and otherwise
// wraps it in a shared handle.
SceneObject* createSceneObject(fs::File& file, const AssetID& id, u32 flags) {
    u32 code = 0;
    if (!readValue(file, code)) {
        return nullptr;
    }
    SceneObject* node = nullptr;
    switch (code) {
        case Model::kTypeCode: node = new Model; break;
        case CameraTarget::kTypeCode: node = new CameraTarget; break;
        case Dummy::kTypeCode: node = new Dummy; break;
        case LightTarget::kTypeCode: node = new LightTarget; break;
        case ShadowModel::kShadowTypeCode: node = new ShadowModel; break;
        case Spline::kTypeCode: node = new Spline; break;
        case EventObject::kTypeCode: node = new EventObject; break;
        default: return nullptr;
    }
    // The flags must be in place before load runs, because loadBaseRecord passes them on to the
    // linked nodes.
    node->flags |= flags;
    node->id = id;
    return node;
}

}  // namespace kx::engine::scene
