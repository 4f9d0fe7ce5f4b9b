// The framework's device callbacks wired to the renderer as the shell wires
// them, for tests and fuzz targets that open a real device.
#pragma once

#include "engine/renderer/d3d_resource.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"

namespace kx::test {

// Renderer first, then the registered resources, as the shell does.
inline dxut::Callbacks shellCallbacks() {
    using engine::renderer::D3DResource;
    using engine::renderer::Renderer;
    dxut::Callbacks c;
    c.deviceCreated = [](d3d9::Device&) {
        Renderer::getInstance()->onDeviceCreated();
        D3DResource::broadcastCreated();
        return true;
    };
    c.deviceReset = [](d3d9::Device&) {
        const bool ok = Renderer::getInstance()->onDeviceReset();
        D3DResource::broadcastReset();
        return ok;
    };
    c.deviceLost = [] {
        Renderer::getInstance()->onDeviceLost();
        D3DResource::broadcastLost();
    };
    c.deviceDestroyed = [] {
        Renderer::getInstance()->onDeviceDestroyed();
        D3DResource::broadcastDestroyed();
    };
    return c;
}

}  // namespace kx::test
