// The sound-system registry and the free functions that forward to the
// system a handle (or an id) names. Unknown ids and null handles answer
// the neutral result: false, 0, 0.0 or an empty handle.
#pragma once

#include "audio/snd/handles.h"
#include "audio/snd/levels.h"
#include "audio/snd/sound_system.h"
#include "audio/snd/stream_source.h"
#include "core/code/types.h"

namespace kx::snd {

// The registry keeps the plain pointer and owns nothing. Pass the system's own getId(), since its
// handles carry that id and are looked up by it. False for a null system or a taken id.
bool registerSoundSystem(SoundSystem* system, s32 id);
// Handles made earlier keep their data, but calls through them answer the neutral result while the
// id is unknown.
void unregisterSoundSystem(s32 id);
bool hasSoundSystem(s32 id);

// The argument goes to the system's createVoice as it is. The handle is empty when the id is
// unknown or the system refuses.
VoicePtr createVoice(s32 argument, s32 systemId);
BufferPtr createBuffer(s32 systemId);
// The source must not be null and has to outlive the stream.
StreamPtr createStream(StreamSource* source, s32 systemId);

void setGlobalLevel(s32 systemId, float level);
bool capabilityFlag1(s32 systemId);
bool capabilityFlag2(s32 systemId);
float capabilityValue3(s32 systemId);
bool capabilityFlag4(s32 systemId);
bool capabilityFlag5(s32 systemId);

// Frees the system's data early; the handle object lives on until its last reference goes.
bool destroyVoice(const VoicePtr& voice);
bool playVoice(const VoicePtr& voice, bool loop);
bool stopVoice(const VoicePtr& voice);
bool pauseVoice(const VoicePtr& voice);
bool resumeVoice(const VoicePtr& voice);
bool isVoicePlaying(const VoicePtr& voice);
bool isVoicePaused(const VoicePtr& voice);
BufferPtr getVoiceBuffer(const VoicePtr& voice);
bool setVoiceBuffer(const VoicePtr& voice, const BufferPtr& buffer);
s32 getVoiceProperty1(const VoicePtr& voice);
bool setVoiceProperty1(const VoicePtr& voice, s32 value);
s32 getVoiceFrequency(const VoicePtr& voice);
bool setVoiceFrequency(const VoicePtr& voice, s32 hz);
float getVoicePitch(const VoicePtr& voice);
bool setVoicePitch(const VoicePtr& voice, float ratio);
float getVoicePitchSemitones(const VoicePtr& voice);
bool setVoicePitchSemitones(const VoicePtr& voice, float semitones);
float getVoiceVolume(const VoicePtr& voice);
bool setVoiceVolume(const VoicePtr& voice, float volume);
float getVoiceVolumeDb(const VoicePtr& voice);
bool setVoiceVolumeDb(const VoicePtr& voice, float db);
float getVoiceProperty2(const VoicePtr& voice);
bool setVoiceProperty2(const VoicePtr& voice, float value);
s32 getVoiceProperty3(const VoicePtr& voice);
bool setVoiceProperty3(const VoicePtr& voice, s32 value);
s32 getVoiceProperty4(const VoicePtr& voice);
bool setVoiceProperty4(const VoicePtr& voice, s32 value);

bool destroyBuffer(const BufferPtr& buffer);
// With takeOver, `data` changes owner only when the answer is true; after false the caller still
// has to free it.
bool setBufferData(const BufferPtr& buffer, void* data, s32 frames, s32 channels, s32 bits,
                   s32 sampleRate, bool takeOver);
s32 getBufferLength(const BufferPtr& buffer);
s32 getBufferChannels(const BufferPtr& buffer);
s32 getBufferBitsPerSample(const BufferPtr& buffer);
s32 getBufferSampleRate(const BufferPtr& buffer);

bool destroyStream(const StreamPtr& stream);
bool playStream(const StreamPtr& stream);
bool stopStream(const StreamPtr& stream);
bool pauseStream(const StreamPtr& stream);
bool resumeStream(const StreamPtr& stream);
// Call this repeatedly while the stream plays, so that the system can ask the source for more
// frames.
bool updateStream(const StreamPtr& stream);
bool isStreamPlaying(const StreamPtr& stream);
bool isStreamPaused(const StreamPtr& stream);
// Linear gain, where 1 leaves the samples unchanged; the Db pair below takes the same quantity in
// decibels.
float getStreamVolume(const StreamPtr& stream);
bool setStreamVolume(const StreamPtr& stream, float volume);
float getStreamVolumeDb(const StreamPtr& stream);
bool setStreamVolumeDb(const StreamPtr& stream, float db);

}  // namespace kx::snd
