// Test hooks of the local store service: overlay events and its enabled
// state, the login state, and what the game asked of the overlay.
#pragma once

#include <string>
#include <vector>

namespace port::steam::hooks {

// Queues an overlay shown (true) or hidden (false) callback.
void fireOverlay(bool shown);
void setOverlayEnabled(bool enabled);
void setLoggedOn(bool loggedOn);
// Dialog names and web pages asked of the overlay, in order.
const std::vector<std::string>& overlayRequests();
void clearOverlayRequests();

}  // namespace port::steam::hooks
