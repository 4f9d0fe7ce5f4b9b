// The text of the usage report: fixed-width hex fields and the language,
// with the record's checksum digits woven in where the server expects them.
#pragma once

#include <string>

#include "game/common/types.h"

namespace pollimo::online {

// The region and nation are never looked up: the report says "not available".
inline constexpr u32 kGeoNotAvailable = 0xFFFFFFFFu;
inline constexpr size_t kMaxRecordLength = 96;

struct StatsFields {
    u64 userId = 0;
    u32 executableCrc = 0;
    u32 revision = 0;
    u32 applicationNumber = 0;
    u32 region = kGeoNotAvailable;
    u32 nation = kGeoNotAvailable;
    std::string language;
};

// 64 hex digits and the language; empty when that exceeds kMaxRecordLength.
std::string formatStatsRecord(const StatsFields& fields);
// The record with the 8 hex digits of its CRC-32 at fixed positions; the
// record must hold at least the 64 digits.
std::string interleaveChecksum(const std::string& record);
// "/app_stats/?data=" and the woven record; empty for an over-long record.
std::string statsPath(const StatsFields& fields);

}  // namespace pollimo::online
