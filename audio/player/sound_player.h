// Players of sound effects by cue name, with sound categories.
#pragma once

#include <string>

namespace kx::audio::player {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void update() = 0;  // once a frame
    virtual bool playCue(const std::string& name) = 0;
    virtual bool stopCue(const std::string& name) = 0;
    virtual bool hasCategory(const std::string& name) = 0;
    virtual bool stopCategory(const std::string& name) = 0;
    virtual bool pauseCategory(const std::string& name) = 0;
    virtual bool resumeCategory(const std::string& name) = 0;
    virtual bool setCategoryVolume(const std::string& name, float volume) = 0;
};

}  // namespace kx::audio::player
