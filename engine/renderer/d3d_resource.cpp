#include "engine/renderer/d3d_resource.h"

#include <algorithm>
#include <vector>

namespace kx::engine::renderer {

namespace {

// Left alive at exit: resources held by statics may unregister after main.
std::vector<D3DResource*>& registry() {
    static auto* list = new std::vector<D3DResource*>();
    return *list;
}

// A broadcast walks a copy, so that a handler may create or destroy resources;
// one destroyed meanwhile is skipped.
template <typename Fn>
void visit(bool newestFirst, Fn fn) {
    const std::vector<D3DResource*> snapshot = registry();
    auto alive = [](D3DResource* r) {
        const auto& now = registry();
        return std::find(now.begin(), now.end(), r) != now.end();
    };
    if (newestFirst) {
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if (alive(*it)) {
                fn(*it);
            }
        }
    } else {
        for (D3DResource* r : snapshot) {
            if (alive(r)) {
                fn(r);
            }
        }
    }
}

}  // namespace

void D3DResource::registerResource(D3DResource* resource) {
    registry().push_back(resource);
}

void D3DResource::unregisterResource(D3DResource* resource) {
    auto& list = registry();
    const auto it = std::find(list.begin(), list.end(), resource);
    if (it != list.end()) {
        list.erase(it);
    }
}

void D3DResource::broadcastCreated() {
    visit(false, [](D3DResource* r) { r->onDeviceCreated(); });
}

void D3DResource::broadcastReset() {
    visit(false, [](D3DResource* r) { r->onDeviceReset(); });
}

void D3DResource::broadcastLost() {
    visit(true, [](D3DResource* r) { r->onDeviceLost(); });
}

void D3DResource::broadcastDestroyed() {
    visit(true, [](D3DResource* r) { r->onDeviceDestroyed(); });
}

}  // namespace kx::engine::renderer
