// The bytes of a text table from our writer, for tests that feed them to the reader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/loc/loc_table_writer.h"

namespace kx::test {

// A table the writer refuses fails the test.
inline std::vector<u8> tableBytes(const tools::LocTable& table) {
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(tools::writeLocTable(table, bytes, error)) << error;
    return bytes;
}

}  // namespace kx::test
