// The control side of a streamed music player: load, pause, resume, update,
// volume.
#pragma once

#include <string>

#include "core/code/types.h"

namespace kx::audio::player {

class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    // Loads and starts playing at once.
    virtual bool load(const std::string& path, bool loop) = 0;
    virtual bool unload() = 0;
    virtual bool pause() = 0;
    virtual bool resume() = 0;
    // Pumps the stream once; main thread, once a frame.
    virtual bool update() = 0;
    virtual std::string getFileName() const = 0;
    virtual bool isLoaded() const { return !getFileName().empty(); }
    virtual bool isPaused() const = 0;
    virtual bool isLooping() const = 0;
    // Hooks with no behaviour in any player.
    virtual bool setOption1(s32) { return false; }
    virtual bool setOption2(s32) { return false; }
    virtual bool setOption3(s32) { return false; }
    virtual void setVolume(float volume) = 0;

protected:
    float volume_ = 1.0f;  // applied to each new stream by load
};

}  // namespace kx::audio::player
