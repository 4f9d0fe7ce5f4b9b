// Wave bank: header with five segments (bank data, entry metadata, seek
// tables, entry names, wave data), 24-byte entries, PCM wave data.
#include "tools/xact/byte_writer.h"
#include "tools/xact/xact_writer.h"

namespace kx::tools::xact {

namespace {
constexpr u32 kAlignment = 4;
constexpr u32 kEntrySize = 24;
}  // namespace

std::vector<u8> writeWaveBank(const std::string& bankName, const std::vector<WaveDesc>& waves) {
    const u32 count = static_cast<u32>(waves.size());
    ByteWriter w;
    w.u32v(0x444E4257);  // "WBND"
    w.u32v(46);          // content version
    w.u32v(44);          // header version
    const size_t segments = w.size();
    w.zeros(5 * 8);

    const u32 bankDataOffset = static_cast<u32>(w.size());
    w.u32v(0);  // in-memory bank, no entry names
    w.u32v(count);
    w.fixedStr(bankName, 64);
    w.u32v(kEntrySize);
    w.u32v(0);  // entry name size
    w.u32v(kAlignment);
    w.u32v(0);  // compact format, unused
    w.u64v(0);  // build time
    const u32 bankDataLength = static_cast<u32>(w.size()) - bankDataOffset;

    const u32 metaOffset = static_cast<u32>(w.size());
    u32 dataAt = 0;
    for (const WaveDesc& wave : waves) {
        const u32 bytesPerSample = wave.bitsPerSample == 16 ? 2 : 1;
        const u32 blockAlign = bytesPerSample * static_cast<u32>(wave.channels);
        const u32 frames = blockAlign ? static_cast<u32>(wave.data.size()) / blockAlign : 0;
        const u32 format = 0u                                             // PCM
                           | (static_cast<u32>(wave.channels) & 7u) << 2  //
                           | (static_cast<u32>(wave.sampleRate) & 0x3FFFFu) << 5 |
                           (blockAlign & 0xFFu) << 23  //
                           | (wave.bitsPerSample == 16 ? 1u : 0u) << 31;
        w.u32v(frames << 4);  // flags 0, duration in frames
        w.u32v(format);
        w.u32v(dataAt);
        w.u32v(static_cast<u32>(wave.data.size()));
        w.u32v(0);       // loop start
        w.u32v(frames);  // loop length: the whole wave
        dataAt += static_cast<u32>(wave.data.size());
        dataAt = (dataAt + kAlignment - 1) / kAlignment * kAlignment;
    }
    const u32 metaLength = static_cast<u32>(w.size()) - metaOffset;
    const u32 seekOffset = static_cast<u32>(w.size());
    const u32 namesOffset = static_cast<u32>(w.size());

    w.alignTo(kAlignment);
    const u32 dataOffset = static_cast<u32>(w.size());
    for (const WaveDesc& wave : waves) {
        w.bytes(wave.data);
        w.alignTo(kAlignment);
    }
    const u32 dataLength = static_cast<u32>(w.size()) - dataOffset;

    const u32 table[10] = {
        bankDataOffset, bankDataLength, metaOffset, metaLength, seekOffset, 0, namesOffset, 0,
        dataOffset,     dataLength};
    for (int i = 0; i < 10; ++i)
        w.patchU32(segments + 4 * i, table[i]);
    return w.take();
}

}  // namespace kx::tools::xact
