/*
 * Builds the query path of the usage report in three steps: format the fields as text, weave in
 * the checksum, add the prefix. An empty string marks failure.
 */
#include "game/online/stats_record.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include "core/code/crc32.h"

namespace pollimo::online {

namespace {

// Where the checksum digits stand in the woven text; shared with the server.
constexpr std::array<size_t, 8> kChecksumPositions = {4, 13, 22, 31, 40, 49, 58, 67};
// One field of 16 digits and six of 8 make 64, which leaves 32 characters for the language.
constexpr size_t kFixedDigits = 64;

}  // namespace

std::string formatStatsRecord(const StatsFields& f) {
    char buffer[kMaxRecordLength + 1] = {};
    const int n = std::snprintf(buffer, sizeof(buffer), "%08x%016" PRIx64 "%08x%08x%08x%08x%08x%s",
                                0u, f.userId, f.executableCrc, f.revision, f.applicationNumber,
                                f.region, f.nation, f.language.c_str());
    // snprintf returns the length it needed, so a cut record is detected here and rejected whole.
    if (n < 0 || static_cast<size_t>(n) > kMaxRecordLength)
        return {};
    return std::string(buffer, static_cast<size_t>(n));
}

std::string interleaveChecksum(const std::string& record) {
    if (record.size() < kFixedDigits)
        return {};
    const u32 crc = kx::code::Crc32().calculate(
        reinterpret_cast<const unsigned char*>(record.data()), static_cast<s32>(record.size()));
    char digits[9] = {};
    std::snprintf(digits, sizeof(digits), "%08x", crc);
    std::string out;
    out.reserve(record.size() + 8);
    size_t next = 0;
    size_t r = 0;
    while (r < record.size() || next < kChecksumPositions.size()) {
        // Positions count in the output, digits included: 4 record characters, a digit, then 8
        // characters before each further digit. The last, at 67, follows 60 record characters, so
        // 64 are enough.
        if (next < kChecksumPositions.size() && out.size() == kChecksumPositions[next])
            out += digits[next++];
        else
            out += record[r++];
    }
    return out;
}

std::string statsPath(const StatsFields& fields) {
    const std::string record = formatStatsRecord(fields);
    if (record.empty())
        return {};
    return "/app_stats/?data=" + interleaveChecksum(record);
}

}  // namespace pollimo::online
