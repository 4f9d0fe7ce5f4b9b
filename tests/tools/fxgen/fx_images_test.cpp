#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/fxgen/fx_images.h"

namespace kx::tools::fxgen {
namespace {

s32 channel(u32 c, int shift) {
    return s32((c >> shift) & 0xFF);
}

// The largest step of a channel between neighbours along x, inside the volume
// and across its wrap: a volume sampled with wrapping shows no seam when the
// second is no larger than the first.
TEST(FxImagesTest, NoiseVolumesAreSmoothAcrossTheirWrapAndFixedBySeed) {
    constexpr u32 n = 32;
    const Pixels noise = smoothNoiseVolume(n, 20261);
    EXPECT_EQ(noise, smoothNoiseVolume(n, 20261));
    EXPECT_NE(noise, smoothNoiseVolume(n, 20262));
    auto at = [&](u32 x, u32 y, u32 z) { return noise[(size_t(z) * n + y) * n + x]; };
    s32 inside = 0, across = 0, lowest = 255, highest = 0;
    for (u32 z = 0; z < n; ++z) {
        for (u32 y = 0; y < n; ++y) {
            for (int shift : {0, 8, 16, 24}) {
                for (u32 x = 0; x + 1 < n; ++x) {
                    inside = std::max(inside, std::abs(channel(at(x, y, z), shift) -
                                                       channel(at(x + 1, y, z), shift)));
                    lowest = std::min(lowest, channel(at(x, y, z), shift));
                    highest = std::max(highest, channel(at(x, y, z), shift));
                }
                across = std::max(across, std::abs(channel(at(n - 1, y, z), shift) -
                                                   channel(at(0, y, z), shift)));
            }
        }
    }
    EXPECT_LE(across, inside);
    // Spread around the middle, so that shaders read it as a signed offset.
    EXPECT_LT(lowest, 100);
    EXPECT_GT(highest, 156);
}

TEST(FxImagesTest, TheMaskIsClearInTheMiddleAndDarkAtTheEdges) {
    constexpr u32 n = 128;
    const Pixels mask = softDiscMask(n);
    EXPECT_EQ(mask[size_t(n / 2) * n + n / 2], 0xFFFFFFFFu);
    EXPECT_EQ(mask[size_t(n / 2) * n + u32(n * 0.75f)], 0xFFFFFFFFu);  // inside 0.3
    EXPECT_EQ(mask[0], 0xFF000000u);
    EXPECT_EQ(mask[size_t(n / 2) * n], 0xFF000000u);
    const u32 between = mask[size_t(n / 2) * n + u32(n * 0.9f)] & 0xFF;
    EXPECT_GT(between, 0u);
    EXPECT_LT(between, 255u);
}

}  // namespace
}  // namespace kx::tools::fxgen
