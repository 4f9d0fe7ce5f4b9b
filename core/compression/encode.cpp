// Encoders of the block methods. They serve tools and tests; each gives up
// (returns 0) as soon as its block could not be smaller than the input.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "core/compression/compression.h"

namespace kx::compression {

namespace {

// A bounded output: writes past the limit are dropped and remembered.
class Output {
public:
    Output(void* destination, size_t limit) : out_(static_cast<u8*>(destination)), limit_(limit) {}

    void put(u8 value) {
        if (pos_ < limit_) {
            out_[pos_] = value;
        }
        ++pos_;
    }
    void putLE32(u32 value) {
        for (int i = 0; i < 4; ++i) {
            put(static_cast<u8>(value >> (8 * i)));
        }
    }
    // The 8-byte form is needed above 24 bits, and for 0, which the short
    // form cannot say.
    void header(u8 first, u32 size) {
        if (size == 0 || size > kMaxShortHeaderSize) {
            putLE32(first);
            putLE32(size);
        } else {
            putLE32(first | size << 8);
        }
    }
    // Reserves a byte to be filled in later.
    size_t reserve() {
        const size_t at = pos_;
        put(0);
        return at;
    }
    void set(size_t at, u8 value) {
        if (at < limit_) {
            out_[at] = value;
        }
    }
    bool overflowed() const { return pos_ > limit_; }
    size_t size() const { return pos_; }

    // Pads to a multiple of 4; the block's size, or 0 when it did not fit.
    u32 finish() {
        while (pos_ % 4 != 0) {
            put(0);
        }
        return pos_ <= limit_ ? static_cast<u32>(pos_) : 0;
    }

private:
    u8* out_;
    size_t limit_;
    size_t pos_ = 0;
};

// The limit of a compressing encoder: smaller than the input, within capacity.
size_t compressLimit(u32 size, size_t capacity) {
    return std::min<size_t>(capacity, size == 0 ? 0 : size - 1);
}

}  // namespace

size_t getRawBlockSize(u32 size) {
    const size_t header = size == 0 || size > kMaxShortHeaderSize ? 8 : 4;
    return (header + size + 3) & ~size_t{3};
}

u32 encodeRaw(const void* data, u32 size, void* destination, size_t capacity) {
    if (destination == nullptr || (data == nullptr && size != 0) ||
        capacity < getRawBlockSize(size)) {
        return 0;
    }
    Output out(destination, capacity);
    out.header(kTypeRaw, size);
    const size_t at = out.size();
    if (size > 0) {
        std::memcpy(static_cast<u8*>(destination) + at, data, size);
    }
    u8* pad = static_cast<u8*>(destination) + at + size;
    std::memset(pad, 0, getRawBlockSize(size) - at - size);
    return static_cast<u32>(getRawBlockSize(size));
}

u32 encodeRunLength(const void* data, u32 size, void* destination, size_t capacity) {
    if (data == nullptr || destination == nullptr || size == 0) {
        return 0;
    }
    const u8* in = static_cast<const u8*>(data);
    Output out(destination, compressLimit(size, capacity));
    out.header(kTypeRunLength, size);

    size_t literalStart = 0;
    auto flushLiterals = [&](size_t end) {
        while (literalStart < end && !out.overflowed()) {
            const size_t n = std::min<size_t>(end - literalStart, 128);
            out.put(static_cast<u8>(n - 1));
            for (size_t i = 0; i < n; ++i) {
                out.put(in[literalStart + i]);
            }
            literalStart += n;
        }
    };

    size_t i = 0;
    while (i < size && !out.overflowed()) {
        size_t run = 1;
        while (i + run < size && run < 130 && in[i + run] == in[i]) {
            ++run;
        }
        if (run < 3) {
            ++i;
            if (i - literalStart == 128) {
                flushLiterals(i);
            }
            continue;
        }
        flushLiterals(i);
        out.put(static_cast<u8>(0x80 | (run - 3)));
        out.put(in[i]);
        i += run;
        literalStart = i;
    }
    flushLiterals(size);
    return out.finish();
}

u32 encodeLZ(const void* data, u32 size, void* destination, size_t capacity, bool extended) {
    if (data == nullptr || destination == nullptr || size == 0) {
        return 0;
    }
    static constexpr u32 kWindow = 4096;
    const u8* in = static_cast<const u8*>(data);
    const size_t maxLength = extended ? 65808 : 18;
    Output out(destination, compressLimit(size, capacity));
    out.header(extended ? 0x11 : 0x10, size);

    // Hash chains over the window: the newest position of each key and, per
    // window slot, the distance back to the previous one (0: none). One chain
    // is keyed by the first three bytes, which every match shares, one by the
    // first eight, which every match of 8 bytes or more shares. Either holds,
    // in the same order, every position that a chain of one key per first
    // byte would hold with such a match, so the longest match and the
    // nearest of equal ones come out as with the plain chain.
    static constexpr u32 kNone = 0xFFFFFFFF;
    static constexpr u32 kHashBits = 13;
    static constexpr size_t kLongKey = 8;
    struct Chains {
        std::vector<u32> newest = std::vector<u32>(size_t{1} << kHashBits, kNone);
        std::vector<u16> previous = std::vector<u16>(kWindow, 0);
        void insert(size_t at, u32 key) {
            const size_t back = newest[key] == kNone ? 0 : at - newest[key];
            previous[at % kWindow] = back <= kWindow ? static_cast<u16>(back) : 0;
            newest[key] = static_cast<u32>(at);
        }
    };
    Chains shortKeys, longKeys;
    auto shortKey = [in](size_t at) {
        const u32 v = u32(in[at]) | u32(in[at + 1]) << 8 | u32(in[at + 2]) << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto longKey = [in](size_t at) {
        u64 v = 0;
        std::memcpy(&v, in + at, 8);
        return static_cast<u32>((v * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
    };
    auto insert = [&](size_t at) {
        if (at + 2 < size) {  // nearer the end no match can start
            shortKeys.insert(at, shortKey(at));
        }
        if (at + kLongKey <= size) {
            longKeys.insert(at, longKey(at));
        }
    };
    // Equal bytes at a and b, up to limit, eight at a time: in a little-endian
    // load the first differing byte holds the lowest differing bit.
    static_assert(std::endian::native == std::endian::little);
    auto matchLength = [in](size_t a, size_t b, size_t limit) {
        size_t n = 0;
        while (n + 8 <= limit) {
            u64 x = 0, y = 0;
            std::memcpy(&x, in + a + n, 8);
            std::memcpy(&y, in + b + n, 8);
            if (x != y) {
                return n + static_cast<size_t>(std::countr_zero(x ^ y) >> 3);
            }
            n += 8;
        }
        while (n < limit && in[a + n] == in[b + n]) {
            ++n;
        }
        return n;
    };

    size_t flagAt = 0;
    u32 items = 8;
    u8 flags = 0;
    size_t pos = 0;
    while (pos < size && !out.overflowed()) {
        if (items == 8) {
            if (pos > 0) {
                out.set(flagAt, flags);
            }
            flagAt = out.reserve();
            flags = 0;
            items = 0;
        }
        const size_t limit = std::min<size_t>(maxLength, size - pos);
        size_t bestLength = 0;
        size_t bestDistance = 0;
        // The first (nearest) of the longest matches longer than shorter on
        // one chain.
        auto search = [&](const Chains& chains, u32 key, size_t shorter) {
            bestLength = shorter;
            size_t candidate = chains.newest[key];
            if (candidate == kNone) {
                return;
            }
            while (pos - candidate <= kWindow) {
                if (in[candidate + bestLength] == in[pos + bestLength]) {
                    const size_t n = matchLength(candidate, pos, limit);
                    if (n > bestLength) {
                        bestLength = n;
                        bestDistance = pos - candidate;
                        if (n == limit) {
                            return;
                        }
                    }
                }
                const u16 back = chains.previous[candidate % kWindow];
                if (back == 0 || back > candidate) {
                    return;
                }
                candidate -= back;
            }
        };
        if (limit >= kLongKey) {
            search(longKeys, longKey(pos), kLongKey - 1);
        }
        if (bestDistance == 0 && limit >= 3) {
            search(shortKeys, shortKey(pos), 2);
        }
        if (bestDistance == 0) {
            out.put(in[pos]);
            insert(pos);
            ++pos;
        } else {
            flags |= static_cast<u8>(0x80 >> items);
            const u32 d = static_cast<u32>(bestDistance - 1);
            const u32 len = static_cast<u32>(bestLength);
            if (!extended) {
                out.put(static_cast<u8>((len - 3) << 4 | d >> 8));
                out.put(static_cast<u8>(d));
            } else if (len <= 16) {
                out.put(static_cast<u8>((len - 1) << 4 | d >> 8));
                out.put(static_cast<u8>(d));
            } else if (len <= 272) {
                const u32 v = len - 17;
                out.put(static_cast<u8>(v >> 4));
                out.put(static_cast<u8>((v & 0x0F) << 4 | d >> 8));
                out.put(static_cast<u8>(d));
            } else {
                const u32 v = len - 273;
                out.put(static_cast<u8>(0x10 | v >> 12));
                out.put(static_cast<u8>(v >> 4));
                out.put(static_cast<u8>((v & 0x0F) << 4 | d >> 8));
                out.put(static_cast<u8>(d));
            }
            for (size_t end = pos + bestLength; pos < end; ++pos) {
                insert(pos);
            }
        }
        ++items;
    }
    out.set(flagAt, flags);
    return out.finish();
}

namespace {

struct HuffmanNode {
    u64 weight = 0;
    s32 child[2] = {-1, -1};  // -1 for a leaf
    u32 symbol = 0;
    bool joined = false;
};

// Lays the pairs of children into table slots (slot k = bytes 2k, 2k + 1;
// the root is byte 1). A pair must lie at most 64 slots after its parent:
// pairs go depth first, except that a parent whose limit is near is served
// at once. Returns false when some pair would lie too far.
bool layOutTree(const std::vector<HuffmanNode>& nodes, s32 root, std::vector<u8>& table) {
    struct Pending {
        s32 node;
        u32 address;
    };
    std::vector<Pending> pending{{root, 1}};
    u32 slot = 1;
    while (!pending.empty()) {
        std::stable_sort(pending.begin(), pending.end(),
                         [](const Pending& a, const Pending& b) { return a.address < b.address; });
        size_t pick = pending.size() - 1;
        for (size_t i = 0; i < pending.size(); ++i) {
            if ((pending[i].address >> 1) + 64 <= slot + i) {
                pick = 0;
                break;
            }
        }
        const Pending p = pending[pick];
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(pick));
        const u32 offset = slot - (p.address >> 1) - 1;
        if (offset > 63) {
            return false;
        }
        const HuffmanNode& n = nodes[static_cast<size_t>(p.node)];
        u8 node = static_cast<u8>(offset);
        for (u32 b = 0; b < 2; ++b) {
            const HuffmanNode& c = nodes[static_cast<size_t>(n.child[b])];
            const u32 address = slot * 2 + b;
            if (c.child[0] < 0) {
                node |= static_cast<u8>(b == 0 ? 0x80 : 0x40);
                table[address] = static_cast<u8>(c.symbol);
            } else {
                pending.push_back({n.child[b], address});
            }
        }
        table[p.address] = node;
        ++slot;
    }
    return true;
}

}  // namespace

u32 encodeHuffman(const void* data, u32 size, void* destination, size_t capacity, bool fourBit) {
    if (data == nullptr || destination == nullptr || size == 0) {
        return 0;
    }
    const u8* in = static_cast<const u8*>(data);
    const u32 bits = fourBit ? 4 : 8;
    const u32 symbolCount = 1u << bits;
    const u64 symbolTotal = fourBit ? u64{size} * 2 : size;
    auto symbolAt = [&](u64 i) -> u32 {
        return fourBit ? (in[i / 2] >> (4 * (i % 2))) & 0x0F : in[i];
    };

    std::vector<HuffmanNode> nodes(symbolCount);
    for (u64 i = 0; i < symbolTotal; ++i) {
        ++nodes[symbolAt(i)].weight;
    }
    for (u32 s = 0; s < symbolCount; ++s) {
        nodes[s].symbol = s;
    }
    std::vector<s32> free;
    for (u32 s = 0; s < symbolCount; ++s) {
        if (nodes[s].weight > 0) {
            free.push_back(static_cast<s32>(s));
        }
    }
    // A tree needs two leaves; a lone symbol gets an unused partner.
    if (free.size() == 1) {
        free.push_back(free[0] == 0 ? 1 : 0);
    }
    while (free.size() > 1) {
        std::stable_sort(free.begin(), free.end(), [&](s32 a, s32 b) {
            return nodes[static_cast<size_t>(a)].weight > nodes[static_cast<size_t>(b)].weight;
        });
        HuffmanNode joined;
        joined.child[1] = free.back();
        free.pop_back();
        joined.child[0] = free.back();
        free.pop_back();
        joined.weight = nodes[static_cast<size_t>(joined.child[0])].weight +
                        nodes[static_cast<size_t>(joined.child[1])].weight;
        nodes.push_back(joined);
        free.push_back(static_cast<s32>(nodes.size() - 1));
    }
    const s32 root = free[0];
    const size_t pairs = nodes.size() - symbolCount;

    // Codes: the path from the root, first step in the highest bit.
    std::vector<u64> code(symbolCount, 0);
    std::vector<u32> codeLength(symbolCount, 0);
    struct Walk {
        s32 node;
        u64 code;
        u32 length;
    };
    std::vector<Walk> walk{{root, 0, 0}};
    while (!walk.empty()) {
        const Walk w = walk.back();
        walk.pop_back();
        const HuffmanNode& n = nodes[static_cast<size_t>(w.node)];
        if (n.child[0] < 0) {
            code[n.symbol] = w.code;
            codeLength[n.symbol] = w.length;
            continue;
        }
        if (w.length == 64) {
            return 0;
        }
        for (u32 b = 0; b < 2; ++b) {
            walk.push_back({n.child[b], w.code << 1 | b, w.length + 1});
        }
    }

    // The table keeps the bit stream aligned to 4 bytes.
    const size_t tableSize = (2 + 2 * pairs + 3) & ~size_t{3};
    std::vector<u8> table(tableSize, 0);
    table[0] = static_cast<u8>(tableSize / 2 - 1);
    if (!layOutTree(nodes, root, table)) {
        return 0;
    }

    Output out(destination, compressLimit(size, capacity));
    out.header(static_cast<u8>(kTypeHuffman | bits), size);
    for (const u8 b : table) {
        out.put(b);
    }
    // Pending bits at the low end of acc, fewer than 32 between codes.
    u64 acc = 0;
    u32 accBits = 0;
    auto putCode = [&](u32 symbol) {
        const u64 c = code[symbol];
        for (u32 left = codeLength[symbol]; left > 0;) {
            const u32 take = left < 32 ? left : 32;
            left -= take;
            acc = acc << take | ((c >> left) & ((u64{1} << take) - 1));
            accBits += take;
            if (accBits >= 32) {
                accBits -= 32;
                out.putLE32(static_cast<u32>(acc >> accBits));
                acc &= (u64{1} << accBits) - 1;
            }
        }
    };
    for (u64 i = 0; i < symbolTotal && !out.overflowed(); ++i) {
        putCode(symbolAt(i));
    }
    // The decoder stores whole words of symbols: complete the last one.
    const u32 perWord = 32 / bits;
    const u32 filler = symbolAt(0);
    for (u64 i = symbolTotal; i % perWord != 0; ++i) {
        putCode(filler);
    }
    if (accBits > 0) {
        out.putLE32(static_cast<u32>(acc << (32 - accBits)));
    }
    return out.finish();
}

}  // namespace kx::compression
