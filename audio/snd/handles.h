// Shared handles of what a sound system creates: sample voices, sample
// buffers and streams. Each carries the id of its system and the system's
// own data; the last reference destroys that data through the system.
#pragma once

#include <memory>

#include "core/code/types.h"

namespace kx::snd {

class StreamSource;
class SoundSystem;

// A back end's data behind a handle.
class PlatformData {
public:
    virtual ~PlatformData() = default;
};

class Handle {
public:
    explicit Handle(s32 systemId) : systemId_(systemId) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    s32 getSystemId() const { return systemId_; }
    PlatformData* getPlatformData() const { return data_.get(); }
    void setPlatformData(std::unique_ptr<PlatformData> data) { data_ = std::move(data); }
    std::unique_ptr<PlatformData> takePlatformData() { return std::move(data_); }

private:
    friend struct HandleTracker;

    s32 systemId_;
    std::unique_ptr<PlatformData> data_;
    SoundSystem* owner_ = nullptr;  // the system that made the data, while it lives
};

class Voice : public Handle, public std::enable_shared_from_this<Voice> {
public:
    using Handle::Handle;
};

class Buffer : public Handle, public std::enable_shared_from_this<Buffer> {
public:
    using Handle::Handle;
};

class Stream : public Handle, public std::enable_shared_from_this<Stream> {
public:
    Stream(s32 systemId, StreamSource* source) : Handle(systemId), source_(source) {}

    // Not owned: the creator of the stream owns both.
    StreamSource* getSource() const { return source_; }

    bool play();
    bool stop();
    bool pause();
    bool resume();
    bool update();
    bool isPlaying();
    bool setVolume(float volume);

private:
    StreamSource* source_;
};

using VoicePtr = std::shared_ptr<Voice>;
using BufferPtr = std::shared_ptr<Buffer>;
using StreamPtr = std::shared_ptr<Stream>;

}  // namespace kx::snd
