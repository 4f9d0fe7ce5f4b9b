// Result codes of the cue engine, in the values the engine's callers name.
#pragma once

#include "core/code/types.h"

namespace kx::port::xact3 {

using Result = u32;

// Zero is the only success. Each error has its top bit set, so it is negative when read as s32.
constexpr Result kOk = 0;
constexpr Result kErrNotImplemented = 0x80004001;
constexpr Result kErrFail = 0x80004005;
constexpr Result kErrOutOfMemory = 0x8007000E;
constexpr Result kErrInvalidArg = 0x80070057;
constexpr Result kErrAlreadyInitialized = 0x8AC70001;
constexpr Result kErrNotInitialized = 0x8AC70002;
constexpr Result kErrInvalidUsage = 0x8AC70006;
constexpr Result kErrInvalidData = 0x8AC70007;
constexpr Result kErrInstanceLimitFailToPlay = 0x8AC70008;
constexpr Result kErrInvalidCategory = 0x8AC7000B;
constexpr Result kErrInvalidCueIndex = 0x8AC7000C;
constexpr Result kErrInvalidWaveIndex = 0x8AC7000D;
constexpr Result kErrReadFile = 0x8AC70010;
constexpr Result kErrNoWaveBank = 0x8AC70013;

// The highest u16, so it can never be below a u16 count and fails any such index check.
constexpr u16 kIndexInvalid = 0xFFFF;
constexpr u16 kCategoryInvalid = 0xFFFF;

constexpr u32 kStopImmediate = 1;

// Cue state bits.
constexpr u32 kStatePlaying = 0x08;
// The state bits combine, so test them with a mask: 0x88 means playing and in use at once.
constexpr u32 kStateStopped = 0x20;
constexpr u32 kStatePaused = 0x40;
constexpr u32 kStateInUse = 0x80;

}  // namespace kx::port::xact3
