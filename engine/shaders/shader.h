// One compiled effect, loaded from a ".fxo" asset and rebuilt with the device.
#pragma once

#include <memory>

#include "engine/asset_id.h"
#include "engine/renderer/d3d_resource.h"

namespace kx::fs {
class File;
}
namespace kx::d3dx9 {
class Effect;
}

namespace kx::engine::renderer {

class Shader : public D3DResource {
public:
    explicit Shader(const AssetID& id);
    virtual ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void onDeviceCreated() override;
    void onDeviceLost() override;
    void onDeviceReset() override;
    void onDeviceDestroyed() override;

    // Without a device, true at once: the effect is made when the device is.
    bool load(fs::File& file);
    AssetID getAssetID() const { return id; }

    AssetID id;
    std::shared_ptr<d3dx9::Effect> effect;
};

}  // namespace kx::engine::renderer
