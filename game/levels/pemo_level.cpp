/*
 * Fills a level record from a compressed file. load reads the file, parse clears the record,
 * checks the claimed size and unpacks, and parsePayload walks the bytes once with a single cursor,
 * so the order of its reads is the file format. The width and height read early decide how many
 * bytes the attribute grid and each layer take later. Layers are handed the address of the
 * record's animation map, which updateTileAnimations steps in place.
 */
#include "game/levels/pemo_level.h"

#include <algorithm>
#include <cstring>

#include "core/code/buffer.h"
#include "core/compression/compression.h"
#include "core/fs/fs.h"
#include "core/math/random.h"
#include "core/str/convert.h"
#include "core/xml/xml_document.h"
#include "game/common/byte_cursor.h"
#include "game/paths/paths.h"

namespace pollimo::levels {

namespace {

constexpr u32 headerBytes = 5 * 4;

// One byte per character; text with any character above 127 becomes empty.
std::string toNarrow(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        // Where wchar_t is signed, a negative value would pass a plain comparison; as u32 it is
        // large and is refused.
        if (static_cast<u32>(c) > 127) {
            return {};
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// An attribute that is present and parses as s32.
bool readS32(const kx::xml::XmlNode& node, const char* name, s32& out) {
    const std::string& text = node.getAttribute(name);
    if (text.empty()) {
        return false;
    }
    kx::code::ErrorStatus status;
    const s32 value = kx::str::parseS32(text, &status);
    if (status.hasError()) {
        return false;
    }
    // Written only on success, so a caller's default survives a missing or malformed attribute, as
    // the 0 for start_frame does.
    out = value;
    return true;
}

// Signed overflow is undefined and these numbers can come from the animation set, so the sum is
// taken unsigned: 2147483647 + 1 becomes -2147483648.
s32 wrappingAdd(s32 a, s32 b) {
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}

// Copies count bytes into out when that many remain; otherwise out stays zero
// and the cursor does not move.
void readGrid(ByteCursor& cursor, u8* out, u32 count) {
    if (const u8* bytes = cursor.take(count)) {
        if (count > 0) {
            std::memcpy(out, bytes, count);
        }
    }
}

}  // namespace

// A segment equal to .. is refused even in a/../b, which would stay inside, while a name such as
// ..a passes. The colon test keeps out drive letters. An empty path is refused too, so a level
// without a set name loads no animations.
bool isPathInsideFolder(const std::string& relative) {
    const std::string path = withSlashes(relative);
    if (path.empty() || path.front() == '/' || path.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The attribute grid object is made once and kept, since parsePayload relies on it; clear only
// empties it. A holder of the shared pointer therefore sees the next level's grid after another
// parse.
PemoLevel::PemoLevel() : attributes_(std::make_shared<AttributeLayer>()) {}

PemoLevel::~PemoLevel() { clear(); }

bool PemoLevel::load(const std::string& path) {
    const auto file = kx::fs::open(path, kx::fs::openmode::read, 0);
    if (!file) {
        return false;
    }
    const auto content = file->getContent();
    return content && parse(*content);
}

bool PemoLevel::parse(const kx::code::Buffer& file) {
    return parse(file.getBytes(), file.isEmpty() ? 0 : static_cast<size_t>(file.getSize()));
}

bool PemoLevel::parse(const u8* data, size_t size) {
    // Clearing first means a refused file leaves an empty record, not the previous level, and
    // parsePayload appends to empty lists.
    clear();
    const u32 unpacked = kx::compression::getDecompressedSize(data, size);
    if (!data || unpacked > maxLevelFileBytes) {
        return false;
    }
    // The decoders want a source aligned to 4 bytes.
    std::vector<u32> aligned((size + 3) / 4);
    // Rounding up gives 10 bytes three words, (10 + 3) / 4. With no bytes the vector's pointer may
    // be null, which memcpy does not allow.
    if (size > 0) {
        std::memcpy(aligned.data(), data, size);
    }
    std::vector<u8> payload(unpacked);
    if (!kx::compression::decompress(aligned.data(), size, payload.data(), payload.size())) {
        return false;
    }
    parsePayload(payload.data(), unpacked);
    return true;
}

void PemoLevel::parsePayload(const u8* data, u32 size) {
    ByteCursor cursor(data, size);
    cursor.skip(headerBytes);
    name_ = cursor.readWString();
    secondName_ = toNarrow(cursor.readWString());
    width_ = cursor.readU8();
    height_ = cursor.readU8();

    const u32 entityCount = cursor.readU8();
    for (u32 i = 0; i < entityCount; ++i) {
        LevelEntity entity;
        entity.x = cursor.readU8();
        entity.y = cursor.readU8();
        entity.kind = cursor.readU8();
        // Only the low three bits choose the list: kind 11 is 8 + 3 and goes to the monsters, with
        // the full 11 kept in the entity. A second hero start replaces the first.
        switch (entity.kind & 7) {
            case EggEntity: eggs_.push_back(entity); break;
            case HeroStartEntity: heroStart_ = entity; break;
            case MonsterEntity: monsters_.push_back(entity); break;
            default: objects_.push_back(entity); break;
        }
    }

    const u32 itemCount = cursor.readU8();
    for (u32 i = 0; i < itemCount; ++i) {
        LevelItem item;
        item.code = cursor.readU8();
        item.count = cursor.readU8();
        items_.push_back(item);
    }

    // At most 255 * 255 = 65025. The grids are sized from the same width and height, so they match
    // the byte count given to readGrid.
    const u32 cells = static_cast<u32>(width_ * height_);
    attributes_->resize(width_, height_);
    readGrid(cursor, attributes_->data(), cells);

    tileAnimationSet_ = withSlashes(toNarrow(cursor.readWString()));
    // A set name that climbs out of the animation folder is not followed.
    if (isPathInsideFolder(tileAnimationSet_)) {
        // The result is ignored, so a level whose set cannot be read still loads, without
        // animations.
        loadTileAnimations(paths::getAnimDataPath() + tileAnimationSet_);
    }

    const u32 layerCount = cursor.readU8();
    for (u32 i = 0; i < layerCount; ++i) {
        // The map is a member, so its address holds across clear and further parses, but not
        // beyond the life of the record.
        auto layer = std::make_shared<TileLayerData>(withSlashes(toNarrow(cursor.readWString())),
                                                     width_, height_, &animations_);
        readGrid(cursor, layer->data(), cells);
        layers_.push_back(std::move(layer));
    }
}

void PemoLevel::clear() {
    name_.clear();
    secondName_.clear();
    width_ = height_ = 0;
    eggs_.clear();
    monsters_.clear();
    objects_.clear();
    heroStart_ = {};
    items_.clear();
    if (attributes_) {
        attributes_->clear();
    }
    layers_.clear();
    tileAnimationSet_.clear();
    animations_.clear();
}

bool PemoLevel::loadTileAnimations(const std::string& path) {
    kx::xml::XmlDocument document(path, 0);
    const kx::xml::XmlNode* root = document.getRoot();
    if (!root || root->getName() != "tileanimations") {
        return false;
    }
    for (const kx::xml::XmlNode* node = root->getChild(); node; node = node->getSibling()) {
        if (node->getName() != "animation") {
            continue;
        }
        TileAnimation animation;
        // All four attributes are required; an entry lacking one is skipped and the loop goes on
        // with the next.
        if (!readS32(*node, "tile", animation.tile) || !readS32(*node, "offset", animation.offset) ||
            !readS32(*node, "framecount", animation.frameCount) ||
            !readS32(*node, "timeout", animation.timeout)) {
            continue;
        }
        // Every entry is kept as the set gives it: a tile outside the layers'
        // 256-entry table animates nothing, and a frame outside the atlas or
        // below 1 is not drawn (the tile layer checks both).
        animation.current = animation.offset;
        // Offset 40 with start_frame 3 starts at 43; without start_frame it starts at 40.
        s32 start = 0;
        if (readS32(*node, "start_frame", start)) {
            animation.current = wrappingAdd(animation.offset, start);
        }
        // This comes after start_frame and overrides it. The draw uses the shared generator, so
        // loading such a set changes what later callers draw.
        if (node->getAttribute("random_start_frame") == "true") {
            // A count below 1 draws from the whole 32-bit range, as the
            // generator does for a range of 0 or a negative one taken unsigned.
            animation.current = wrappingAdd(
                animation.offset, static_cast<s32>(kx::math::Random::getStatic().getNext(
                                      static_cast<u32>(animation.frameCount))));
        }
        animation.countdown = animation.timeout;
        animations_.emplace(animation.tile, animation);
    }
    return true;
}

void PemoLevel::updateTileAnimations() {
    // The reference matters: a copy would be stepped and thrown away, leaving the map unchanged.
    for (auto& [tile, animation] : animations_) {
        animation.step();
    }
}

TileLayerData* PemoLevel::getTileLayer(s32 n) const {
    return n >= 0 && n < getTileLayerCount() ? layers_[static_cast<size_t>(n)].get() : nullptr;
}

namespace {
// The pointer leads into the vector itself, so it is good only until the list changes, as in clear
// or the next parse.
template <typename T>
const T* elementAt(const std::vector<T>& list, s32 n) {
    return n >= 0 && static_cast<size_t>(n) < list.size() ? &list[static_cast<size_t>(n)] : nullptr;
}
}  // namespace

const LevelItem* PemoLevel::getItem(s32 n) const { return elementAt(items_, n); }
const LevelEntity* PemoLevel::getEgg(s32 n) const { return elementAt(eggs_, n); }
const LevelEntity* PemoLevel::getMonster(s32 n) const { return elementAt(monsters_, n); }
const LevelEntity* PemoLevel::getObject(s32 n) const { return elementAt(objects_, n); }

}  // namespace pollimo::levels
