/*
 * Turns 2D animation records into big-endian bytes through a small appender that writes into a
 * vector it only refers to. The two collection writers put a header first, then call the matching
 * record writer for each entry and append what it returns. A position entry also gets a type byte
 * in front, while a colour entry does not. An empty vector is the failure signal, and a single bad
 * position record makes the whole collection come back empty.
 */
#include "tools/anim2d/anim2d_writer.h"

#include <bit>
#include <cstddef>
#include <initializer_list>

namespace kx::tools::anim2d {

namespace {

class Out {
public:
    explicit Out(std::vector<u8>& bytes) : bytes_(bytes) {}
    void byte(u8 v) { bytes_.push_back(v); }
    void u16be(u16 v) {
        byte(static_cast<u8>(v >> 8));
        byte(static_cast<u8>(v));
    }
    void f32be(float f) {
        // 1.0f has the bits 0x3F800000 and goes out as 3F 80 00 00.
        const u32 v = std::bit_cast<u32>(f);
        for (int shift = 24; shift >= 0; shift -= 8) {
            byte(static_cast<u8>(v >> shift));
        }
    }

private:
    // Held by reference, so the vector must outlive the writer; writePositionCollection appends
    // through both out and bytes to the same data.
    std::vector<u8>& bytes_;
};

// Appends 21 bytes: two ones, four floats of four bytes, then three single bytes.
void writeTiming(Out& out, const Timing& t) {
    out.byte(1);
    out.byte(1);
    out.f32be(t.durationMin);
    out.f32be(t.durationMax);
    out.f32be(t.delayMin);
    out.f32be(t.delayMax);
    out.byte(t.timing);
    out.byte(t.direction);
    out.byte(t.looping ? 1 : 0);
}

// Version 1.0, a byte per flag, then the count of records.
void writeCollectionHeader(Out& out, std::initializer_list<bool> flags, size_t count) {
    out.byte(1);
    out.byte(0);
    for (bool flag : flags) {
        out.byte(flag ? 1 : 0);
    }
    out.u16be(static_cast<u16>(count));
}

}  // namespace

std::vector<u8> writePositionRecord(const PositionRecord& record) {
    const bool translation = record.kind == PositionKind::Translation;
    const bool scalar = record.kind == PositionKind::Rotation || record.kind == PositionKind::Scale;
    if ((translation && record.values.size() != 12) || (scalar && record.values.size() != 4) ||
        (!translation && !scalar)) {
        return {};
    }
    std::vector<u8> bytes;
    Out out(bytes);
    out.byte(1);
    // Rotation and scale both give 1 here, so only the collection's type byte tells them apart.
    out.byte(translation ? 2 : 1);
    for (float v : record.values) {
        out.f32be(v);
    }
    writeTiming(out, record.timing);
    return bytes;
}

std::vector<u8> writeColorRecord(const ColorRecord& record) {
    std::vector<u8> bytes;
    Out out(bytes);
    out.byte(1);
    out.byte(0);
    for (float v : record.values) {
        out.f32be(v);
    }
    writeTiming(out, record.timing);
    return bytes;
}

std::vector<u8> writePositionCollection(bool autosort, bool suspended,
                                        const std::vector<PositionRecord>& records) {
    // The count field has 16 bits: 65536 records would be written as 0.
    if (records.size() > 0xFFFF) {
        return {};
    }
    std::vector<u8> bytes;
    Out out(bytes);
    writeCollectionHeader(out, {autosort, suspended}, records.size());
    for (const PositionRecord& r : records) {
        const std::vector<u8> record = writePositionRecord(r);
        if (record.empty()) {
            return {};
        }
        out.byte(static_cast<u8>(r.kind));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::vector<u8> writeColorCollection(bool suspended, const std::vector<ColorRecord>& records) {
    if (records.size() > 0xFFFF) {
        return {};
    }
    std::vector<u8> bytes;
    Out out(bytes);
    writeCollectionHeader(out, {suspended}, records.size());
    for (const ColorRecord& r : records) {
        const std::vector<u8> record = writeColorRecord(r);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

}  // namespace kx::tools::anim2d
