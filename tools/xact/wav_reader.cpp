// RIFF WAVE: "fmt " with the PCM tag (or the extensible one with a PCM
// sub-format), then "data"; other chunks are skipped. Bounded by the file.
#include <cstring>

#include "tools/xact/xact_writer.h"

namespace kx::tools::xact {

namespace {

// The caller must have checked that n bytes are there, and n may be at most 4. Bytes E8 03 give
// 1000.
u32 le(const u8* p, int n) {
    u32 v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<u32>(p[i]) << (8 * i);
    return v;
}

constexpr u8 kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                  0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

// `wave` is assigned only on success, so a rejected file leaves the caller's value alone.
bool readPcmWav(const std::vector<u8>& file, WaveDesc& wave) {
    const u8* d = file.data();
    const size_t size = file.size();
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    WaveDesc out;
    // `at` never exceeds size here, so the unsigned subtraction cannot wrap.
    for (size_t at = 12; size - at >= 8;) {
        const u32 length = le(d + at + 4, 4);
        const size_t body = at + 8;
        // Compares with the bytes left instead of adding to body, which a huge length could
        // overflow where size_t is 32 bits.
        if (length > size - body)
            return false;
        if (std::memcmp(d + at, "fmt ", 4) == 0) {
            if (length < 16)
                return false;
            const u32 tag = le(d + body, 2);
            if (tag == 0xFFFE) {
                if (length < 40 || std::memcmp(d + body + 24, kPcmSubFormat, 16) != 0)
                    return false;
            } else if (tag != 1) {
                return false;
            }
            out.channels = static_cast<s32>(le(d + body + 2, 2));
            out.sampleRate = static_cast<s32>(le(d + body + 4, 4));
            out.bitsPerSample = static_cast<s32>(le(d + body + 14, 2));
            const u32 blockAlign = le(d + body + 12, 2);
            if (out.bitsPerSample != 8 && out.bitsPerSample != 16)
                return false;
            // 16-bit stereo must state 2 * 16 / 8 = 4. Refusing zero channels also keeps
            // frameBytes from being zero.
            if (out.channels < 1 ||
                blockAlign != static_cast<u32>(out.channels * out.bitsPerSample / 8))
                return false;
            haveFormat = true;
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            // Without a format, the defaults of WaveDesc would be taken for the file's own.
            if (!haveFormat)
                return false;
            const size_t frameBytes = static_cast<size_t>(out.channels) * out.bitsPerSample / 8;
            // With 4-byte frames, a length of 10 keeps 8 bytes.
            const size_t usable = length / frameBytes * frameBytes;  // a cut last frame goes
            out.data.assign(d + body, d + body + usable);
            wave = std::move(out);
            return true;
        }
        // Chunks are padded to even length, so a length of 5 advances by 6. The pad may be absent
        // at the end of the file, hence the check that follows.
        at = body + length + (length & 1);
        if (at > size)
            return false;
    }
    return false;
}

}  // namespace kx::tools::xact
