// Base of every object that holds device resources: it registers itself and is
// told of device creation, reset, loss and destruction.
#pragma once

namespace kx::engine::renderer {

class D3DResource {
public:
    virtual void onDeviceCreated() {}
    virtual void onDeviceLost() {}
    virtual void onDeviceReset() {}
    virtual void onDeviceDestroyed() {}

    static void registerResource(D3DResource* resource);
    // Removes the first equal entry; nothing when there is none.
    static void unregisterResource(D3DResource* resource);
    // Creation and reset go from the oldest object to the newest, loss and
    // destruction from the newest to the oldest.
    static void broadcastCreated();
    static void broadcastReset();
    static void broadcastLost();
    static void broadcastDestroyed();

protected:
    D3DResource() = default;
    D3DResource(const D3DResource&) = default;
    D3DResource& operator=(const D3DResource&) = default;
    ~D3DResource() = default;
};

}  // namespace kx::engine::renderer
