// Engine benchmarks: a renderer on a real device, wired to the framework's
// device callbacks as the shell wires it.
#pragma once

#include <cstdlib>

#include "core/code/types.h"
#include "engine/renderer/d3d_resource.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"

namespace kx::engine::bench {

// Opens a window and device of the given size; false where there is no display
// or GL to draw with. Without a display the offscreen video driver is used.
inline bool openBenchDevice(s32 width, s32 height) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if (driver == nullptr || *driver == '\0') {
        setenv("SDL_VIDEODRIVER", display != nullptr && *display ? "x11" : "offscreen", 1);
    }
    using renderer::D3DResource;
    using renderer::Renderer;
    Renderer::createInstance(false);
    dxut::Callbacks c;
    c.deviceCreated = [](d3d9::Device&) {
        Renderer::getInstance()->onDeviceCreated();
        D3DResource::broadcastCreated();
        return true;
    };
    c.deviceReset = [](d3d9::Device&) {
        Renderer::getInstance()->onDeviceReset();
        D3DResource::broadcastReset();
        return true;
    };
    dxut::setCallbacks(c);
    return dxut::init() && dxut::createWindow(L"bench", false) &&
           dxut::createDevice(true, width, height);
}

}  // namespace kx::engine::bench
