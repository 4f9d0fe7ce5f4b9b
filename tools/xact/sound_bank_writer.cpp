// Sound bank: header of counts and offsets, bank and wave-bank names,
// one complex sound per cue (one track, one PlayWave event), simple cues
// that name their sound, and the cue names with their index.
#include "tools/xact/byte_writer.h"
#include "tools/xact/xact_writer.h"

namespace kx::tools::xact {

namespace {
constexpr u32 kAbsent = 0xFFFFFFFF;
constexpr u8 kComplexSound = 0x01;
constexpr u8 kCueIsSound = 0x04;
constexpr u8 kPlayWaveEvent = 1;
constexpr u8 kLoopForever = 255;
}  // namespace

std::vector<u8> writeSoundBank(const std::string& bankName, const std::string& waveBankName,
                               const std::vector<CueDesc>& cues) {
    const u16 count = static_cast<u16>(cues.size());
    size_t nameTableLength = 0;
    for (const CueDesc& c : cues)
        nameTableLength += c.name.size() + 1;

    ByteWriter w;
    // "SDBK", tool version, platform
    writeBankStart(w, 0x4B424453, 43, 1);
    w.u16v(count);  // simple cues
    w.u16v(0);      // complex cues
    w.u16v(0);
    w.u16v(count);  // cue name hash entries
    w.u8v(1);       // wave banks
    w.u16v(count);  // sounds
    w.u16v(static_cast<u16>(nameTableLength));
    w.u16v(0);
    const size_t offsets = w.size();
    w.zeros(10 * 4);
    w.fixedStr(bankName, 64);

    const u32 waveBankNameOffset = static_cast<u32>(w.size());
    w.fixedStr(waveBankName, 64);

    const u32 soundOffset = static_cast<u32>(w.size());
    std::vector<u32> soundAt;
    for (const CueDesc& c : cues) {
        const size_t start = w.size();
        soundAt.push_back(static_cast<u32>(start));
        w.u8v(kComplexSound);
        w.u16v(c.category);
        w.u8v(c.volume);
        w.u16v(0);  // pitch
        w.u8v(0);   // priority
        const size_t lengthAt = w.size();
        w.u16v(0);  // entry length, patched
        w.u8v(1);   // tracks
        // Track: volume, event list offset, filter flags, Q, frequency.
        w.u8v(kVolume0Db);
        const size_t eventsAt = w.size();
        w.u32v(0);
        w.u8v(0);
        w.u8v(0);
        w.u16v(0);
        w.patchU32(eventsAt, static_cast<u32>(w.size()));
        w.u8v(1);                // events
        w.u32v(kPlayWaveEvent);  // type, timestamp 0
        w.u16v(0);               // random offset
        w.u8v(0xFF);             // separator
        w.u8v(0);                // event flags
        w.u16v(c.waveIndex);
        w.u8v(0);  // wave bank index
        w.u8v(c.loop ? kLoopForever : 0);
        w.u16v(0);  // pan angle
        w.u16v(0);  // pan arc
        w.patchU16(lengthAt, static_cast<u16>(w.size() - start));
    }

    const u32 simpleCueOffset = static_cast<u32>(w.size());
    for (u16 i = 0; i < count; ++i) {
        w.u8v(kCueIsSound);
        w.u32v(soundAt[i]);
    }
    const u32 cueHashOffset = static_cast<u32>(w.size());
    for (u16 i = 0; i < count; ++i)
        w.u16v(i == 0 ? 0 : 0xFFFF);
    const u32 cueNameIndexOffset = static_cast<u32>(w.size());
    const u32 cueNameOffset = writeNameIndex(w, cues, [count](size_t i) -> u16 {
        return i + 1 < count ? static_cast<u16>(i + 1) : 0xFFFF;
    });

    w.patchU32s(offsets, {count ? simpleCueOffset : kAbsent,
                          kAbsent,  // complex cues
                          count ? cueNameOffset : kAbsent, kAbsent,
                          kAbsent,  // variations
                          kAbsent,  // transitions
                          waveBankNameOffset, cueHashOffset, cueNameIndexOffset, soundOffset});
    return w.take();
}

}  // namespace kx::tools::xact
