// Internal: what a device shares with the resources it made.
#pragma once

#include "port/d3d9/types.h"

namespace kx::d3d9 {
class Device;
namespace detail {

struct Core {
    Device* device = nullptr;  // null once the device is gone
    u64 nextSerial = 1;
    Counters counters;
    // GL units the cache thinks are bound, so that a dying texture can be unbound.
    bool alive() const { return device != nullptr; }
};

}  // namespace detail
}  // namespace kx::d3d9
