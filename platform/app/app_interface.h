// The game object that the application shell drives.
#pragma once

#include <memory>

namespace kx::app {

class AppInterface {
public:
    virtual ~AppInterface() = default;

    // Once, after the window, the device and the input hooks exist; false
    // ends the program.
    virtual bool init() = 0;
    // Once per frame move, and once more with 0 in half-rate mode.
    virtual void update(float seconds) = 0;
    // Once per viewport.
    virtual void render() = 0;

    // Never called by the shell.
    virtual bool trueQuery1() { return true; }
    virtual bool trueQuery2() { return true; }
    virtual bool falseQuery() { return false; }
    virtual std::shared_ptr<void> emptyHandleQuery() { return {}; }

    // The store overlay opened or closed.
    virtual void onOverlayShown() {}
    virtual void onOverlayHidden() {}
    // The window lost or regained activity, seen by the frame move.
    virtual void onDeactivated() {}
    virtual void onActivated() {}
    virtual void spareHook() {}
    // After the device was created and after every reset.
    virtual void onDeviceReset() {}
};

}  // namespace kx::app
