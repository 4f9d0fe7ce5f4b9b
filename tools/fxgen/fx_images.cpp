/*
 * Builds four effect textures as 0xAARRGGBB pixels and writes them as two DDS volumes and two PNG
 * images. writeEffectTextures passes the result of each builder to an encoder and then to a file.
 * The three noise builders each seed a generator of their own, so one texture does not depend on
 * another, but within a builder the order of draws decides the result.
 */
#include "tools/fxgen/fx_images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/etx/etx_writer.h"

namespace kx::tools::fxgen {
namespace {

// splitmix64: a tiny generator whose output depends on nothing but the seed.
class Generator {
public:
    explicit Generator(u64 seed) : state_(seed) {}
    // The state steps by a fixed odd constant, wrapping modulo 2^64; the result is a scrambled
    // copy of it, cut to its upper 32 bits. Changing a constant or a shift changes the output of
    // all three noise builders.
    u32 next() {
        u64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return u32((z ^ (z >> 31)) >> 32);
    }
    // Keeps 24 bits, which a float holds exactly, so the result is at least 0 and below 1: the
    // largest is 16777215 / 16777216. Using all 32 bits could round up to 1.
    float unit() { return float(next() >> 8) / float(1u << 24); }

private:
    u64 state_;
};

// Easing for t from 0 to 1: 0, 0.5 and 1 map to themselves, 0.25 to 0.15625. The slope is zero at
// both ends, so neighbouring noise cells meet without a crease.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Rounds before clamping: 0.5 becomes 127.5 and then 128, and values outside 0 to 1 end at 0 or
// 255.
u8 toByte(float v) {
    return u8(std::clamp(std::lround(v * 255.0f), 0l, 255l));
}

// Value noise of one channel over a lattice of `cells` points per axis,
// wrapping, sampled on a size^3 grid.
std::vector<float> valueNoise(u32 size, u32 cells, Generator& gen) {
    std::vector<float> lattice(size_t(cells) * cells * cells);
    for (float& v : lattice) {
        v = gen.unit();
    }
    // The modulo makes the noise tile: with size 32 and 4 cells, x = 31 samples at 3.875, between
    // lattice points 3 and 4, and 4 wraps to 0.
    auto at = [&](u32 x, u32 y, u32 z) {
        return lattice[(size_t(z % cells) * cells + y % cells) * cells + x % cells];
    };
    std::vector<float> out(size_t(size) * size * size);
    const float step = float(cells) / float(size);
    for (u32 z = 0; z < size; ++z) {
        for (u32 y = 0; y < size; ++y) {
            for (u32 x = 0; x < size; ++x) {
                const float fx = x * step, fy = y * step, fz = z * step;
                const u32 ix = u32(fx), iy = u32(fy), iz = u32(fz);
                const float tx = smooth(fx - ix), ty = smooth(fy - iy), tz = smooth(fz - iz);
                auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
                const float c00 = lerp(at(ix, iy, iz), at(ix + 1, iy, iz), tx);
                const float c10 = lerp(at(ix, iy + 1, iz), at(ix + 1, iy + 1, iz), tx);
                const float c01 = lerp(at(ix, iy, iz + 1), at(ix + 1, iy, iz + 1), tx);
                const float c11 = lerp(at(ix, iy + 1, iz + 1), at(ix + 1, iy + 1, iz + 1), tx);
                out[(size_t(z) * size + y) * size + x] =
                    lerp(lerp(c00, c10, ty), lerp(c01, c11, ty), tz);
            }
        }
    }
    return out;
}

}  // namespace

Pixels smoothNoiseVolume(u32 size, u32 seed) {
    // One generator feeds the four channels in turn, so each gets its own field. Reordering
    // octaves or channels would change the data.
    Generator gen(seed);
    std::vector<float> channels[4];
    for (auto& channel : channels) {
        channel.assign(size_t(size) * size * size, 0.0f);
        // Three octaves; their weights sum to 1.
        const struct {
            u32 cells;
            float weight;
        } octaves[] = {{4, 0.57f}, {8, 0.29f}, {16, 0.14f}};
        for (const auto& o : octaves) {
            const std::vector<float> layer = valueNoise(size, std::min(o.cells, size), gen);
            for (size_t i = 0; i < layer.size(); ++i) {
                channel[i] += layer[i] * o.weight;
            }
        }
    }
    Pixels out(size_t(size) * size * size);
    for (size_t i = 0; i < out.size(); ++i) {
        // Channel 3 becomes alpha. The widening to u32 comes before the shift because a u8
        // promotes to int, where 128 or more shifted by 24 does not fit.
        out[i] = u32(toByte(channels[3][i])) << 24 | u32(toByte(channels[0][i])) << 16 |
                 u32(toByte(channels[1][i])) << 8 | toByte(channels[2][i]);
    }
    return out;
}

Pixels randomVolume(u32 size, u32 seed) {
    Generator gen(seed);
    Pixels out(size_t(size) * size * size);
    for (u32& p : out) {
        p = gen.next();
    }
    return out;
}

Pixels randomImage(u32 size, u32 seed) {
    Generator gen(seed);
    Pixels out(size_t(size) * size);
    for (u32& p : out) {
        p = gen.next() | 0xFF000000u;
    }
    return out;
}

Pixels softDiscMask(u32 size) {
    Pixels out(size_t(size) * size);
    const float centre = 0.5f * float(size);
    for (u32 y = 0; y < size; ++y) {
        for (u32 x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - centre) / float(size);
            const float dy = (y + 0.5f - centre) / float(size);
            const float r = std::sqrt(dx * dx + dy * dy);
            // r is a fraction of the side: up to 0.3 gives t = 1, 0.4 gives about 0.5 and a mid
            // grey, and the corners near 0.7 clamp to 0.
            const float t = std::clamp((0.5f - r) / 0.2f, 0.0f, 1.0f);
            const u32 g = toByte(smooth(t));
            out[size_t(y) * size + x] = 0xFF000000u | g << 16 | g << 8 | g;
        }
    }
    return out;
}

bool writeEffectTextures(const std::string& dataFolder) {
    constexpr u32 kVolumeSize = 32;
    constexpr u32 kImageSize = 128;
    const std::string root = dataFolder + "/";
    auto write = [](const std::string& path, const std::vector<u8>& bytes) {
        if (bytes.empty() || !etx::writeFile(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    };
    auto volume = [&](const char* name, const Pixels& pixels) {
        return write(root + etx::AssetSet::assetPath(name, "fx.shaders", ".etx"),
                     etx::encodeDds(pixels, kVolumeSize, kVolumeSize, kVolumeSize,
                                    etx::DdsPixels::A8R8G8B8, true));
    };
    auto image = [&](const char* path, const Pixels& pixels) {
        return write(root + path, etx::encodePng(pixels, kImageSize, kImageSize, false));
    };
    // The chain stops at the first failure; files written before it stay on disk.
    return volume("NoiseVolume", smoothNoiseVolume(kVolumeSize, 20261)) &&
           volume("Random3D", randomVolume(kVolumeSize, 7331)) &&
           image("fx/shaders/noise_rgb.png", randomImage(kImageSize, 4242)) &&
           image("fx/shaders/pemo_mask.png", softDiscMask(kImageSize));
}

}  // namespace kx::tools::fxgen
