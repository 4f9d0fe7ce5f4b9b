#include "core/code/crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace kx::code {
namespace {

const unsigned char* bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

TEST(Crc32, CheckValues) {
    Crc32 crc;
    EXPECT_EQ(crc.calculate(bytes(""), 0), 0u);
    EXPECT_EQ(crc.calculate(bytes("123456789"), 9), 0xCBF43926u);
    EXPECT_EQ(crc.calculate(bytes("The quick brown fox jumps over the lazy dog"), 43), 0x414FA339u);
    EXPECT_EQ(crc.getValue(), 0xFFFFFFFFu);
}

TEST(Crc32, UpdateInPartsMatchesWhole) {
    const char* text = "123456789";
    Crc32 crc;
    crc.update(bytes(text), 4);
    crc.update(bytes(text + 4), 5);
    EXPECT_EQ(crc.getCrc(), 0xCBF43926u);

    Crc32 resumed(crc.getValue());
    resumed.update(bytes(text), 0);
    EXPECT_EQ(resumed.getCrc(), 0xCBF43926u);
    resumed.setValue(0xFFFFFFFFu);
    resumed.update(bytes(text), 9);
    EXPECT_EQ(resumed.getCrc(), 0xCBF43926u);
}

TEST(Crc32, TableLivesWhileAnyInstanceDoes) {
    ASSERT_EQ(Crc32::tableUsers(), 0);
    auto first = std::make_unique<Crc32>();
    {
        Crc32 second;
        Crc32 copy(second);
        EXPECT_EQ(Crc32::tableUsers(), 3);
    }
    EXPECT_EQ(Crc32::tableUsers(), 1);
    EXPECT_EQ(first->calculate(bytes("123456789"), 9), 0xCBF43926u);
    first.reset();
    EXPECT_EQ(Crc32::tableUsers(), 0);
    Crc32 later;
    EXPECT_EQ(later.calculate(bytes("123456789"), 9), 0xCBF43926u);
}

}  // namespace
}  // namespace kx::code
