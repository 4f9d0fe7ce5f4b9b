/*
 * Parses a binary config file into four typed value tables and a tree of sections, then answers
 * lookups by dotted path. Loading runs through HiveReader, which fills the hive's private members
 * as a friend and stops at the first bad read. The tables are read before the tree because each
 * key's index is checked against the size of its table. A lookup walks the tree to a key, and that
 * key's index serves as the handle into the table of its type.
 */
#include "core/cfg/config_hive.h"

#include <cstring>

#include "core/streams/bif_stream.h"

namespace kx::cfg {

namespace {

constexpr u8 magic[5] = {'B', 'C', 'F', 'G', 0};
constexpr u16 formatVersion = 1;
constexpr s32 dataFileSystem = 0;

// Equal names: the same bytes over the given length, where a zero byte at the same
// place in both also ends the comparison with a match.
bool sameName(const std::string& stored, const char* text, size_t length) {
    if (stored.size() != length) {
        return false;
    }
    return std::strncmp(stored.data(), text, length) == 0;
}

}  // namespace

// Reads the format; every read is checked, so a file cut anywhere fails.
class HiveReader {
public:
    HiveReader(streams::BIStream& in, ConfigHive& hive) : in_(in), hive_(hive) {}

    bool read() {
        u8 head[5] = {};
        in_.read(head, sizeof head);
        u16 version = 0;
        u16 tableCount = 0;
        in_.readU16(version).readU16(tableCount);
        // A type may appear once, so more than four tables can't be valid. The zero that ends the
        // magic is compared too.
        if (!in_.good() || std::memcmp(head, magic, sizeof magic) != 0 ||
            version != formatVersion || tableCount > configvaluetype::count) {
            return false;
        }
        bool seen[configvaluetype::count] = {};
        for (u16 t = 0; t < tableCount; ++t) {
            u16 type = 0;
            u16 count = 0;
            in_.readU16(type).readU16(count);
            // The range check comes before seen[type], which it keeps within the array. A second
            // table of the same type fails the load; a type left out has an empty table.
            if (!in_.good() || type >= configvaluetype::count || seen[type]) {
                return false;
            }
            seen[type] = true;
            if (!readTable(type, count)) {
                return false;
            }
        }
        // The root counts as depth 1, so 64 levels including it are accepted and a 65th fails.
        return readSection(hive_.root_, 1);
    }

private:
    bool readText(std::string& out) {
        u16 length = 0;
        in_.readU16(length);
        if (!in_.good()) {
            return false;
        }
        // The string gets its full size first, since the read writes straight into its storage. A
        // length of 0 gives an empty string and reads nothing more.
        out.assign(length, '\0');
        if (length > 0) {
            in_.read(out.data(), length);
        }
        return in_.good();
    }

    bool readTable(u16 type, u16 count) {
        for (u16 i = 0; i < count; ++i) {
            switch (type) {
                case configvaluetype::string: {
                    std::string text;
                    if (!readText(text)) {
                        return false;
                    }
                    hive_.strings_.push_back(std::move(text));
                    break;
                }
                case configvaluetype::real: {
                    float value = 0;
                    in_.readReal(value);
                    hive_.reals_.push_back(value);
                    break;
                }
                case configvaluetype::integer: {
                    s32 value = 0;
                    in_.readS32(value);
                    hive_.integers_.push_back(value);
                    break;
                }
                // Only booleans arrive here, because read() has already refused types of 4 and
                // above. Any byte but 0 counts as true.
                default: {
                    u8 value = 0;
                    in_.readU8(value);
                    hive_.bools_.push_back(value != 0);
                    break;
                }
            }
            if (!in_.good()) {
                return false;
            }
        }
        return true;
    }

    // Counts are not trusted: entries are added as they are read, so a huge count in
    // a short file fails at the end of the data instead of allocating for it.
    bool readSection(ConfigSection& section, u32 depth) {
        if (depth > ConfigHive::maxDepth || !readText(section.name)) {
            return false;
        }
        u16 childCount = 0;
        in_.readU16(childCount);
        if (!in_.good()) {
            return false;
        }
        for (u16 i = 0; i < childCount; ++i) {
            // The child is built in place and filled by the recursive call, which appends only to
            // the child's own vectors, so the reference from back() stays valid throughout.
            section.children.emplace_back();
            if (!readSection(section.children.back(), depth + 1)) {
                return false;
            }
        }
        u16 keyCount = 0;
        in_.readU16(keyCount);
        if (!in_.good()) {
            return false;
        }
        for (u16 i = 0; i < keyCount; ++i) {
            ConfigKey key;
            if (!readText(key.name)) {
                return false;
            }
            in_.readU16(key.type).readU16(key.valueIndex);
            // With three integers loaded, an integer key may hold index 0 to 2; 3 fails the whole
            // load.
            if (!in_.good() || key.type >= configvaluetype::count ||
                key.valueIndex >= hive_.tableSize(key.type)) {
                return false;
            }
            section.keys.push_back(std::move(key));
        }
        return true;
    }

    streams::BIStream& in_;
    ConfigHive& hive_;
};

std::shared_ptr<ConfigHive> ConfigHive::load(const std::string& path) {
    streams::BIFStream in(path, dataFileSystem);
    if (in.fail()) {
        return nullptr;
    }
    // Must precede the reader's first 16-bit read: the version is stored as the bytes 1, 0.
    in.setLittleEndian(true);
    auto hive = std::make_shared<ConfigHive>();
    HiveReader reader(in, *hive);
    // On failure the partly filled hive is dropped here, so callers get a complete one or null.
    if (!reader.read()) {
        return nullptr;
    }
    return hive;
}

const char* ConfigHive::typeName(u16 type) {
    switch (type) {
        case configvaluetype::string: return "string";
        case configvaluetype::real: return "real";
        case configvaluetype::integer: return "integer";
        case configvaluetype::boolean: return "bool";
        default: return "!!INVALID!!";
    }
}

// An unknown type has size 0, so no index fits it.
u32 ConfigHive::tableSize(u16 type) const {
    switch (type) {
        case configvaluetype::string: return static_cast<u32>(strings_.size());
        case configvaluetype::real: return static_cast<u32>(reals_.size());
        case configvaluetype::integer: return static_cast<u32>(integers_.size());
        case configvaluetype::boolean: return static_cast<u32>(bools_.size());
        default: return 0;
    }
}

// For "a.b.c" the root must be named a, the loop descends into b, and c is looked up among b's
// keys. For "a.c" both dots are the same one, so the loop is skipped and the root's own keys are
// searched. A path without a dot finds nothing. valueIndex is written only on success.
bool ConfigHive::findKey(const std::string& path, u16 type, u16& valueIndex) const {
    size_t firstDot = path.find('.');
    if (path.empty() || firstDot == std::string::npos) {
        return false;
    }
    if (!sameName(root_.name, path.data(), firstDot)) {
        return false;
    }
    size_t lastDot = path.rfind('.');
    const ConfigSection* section = &root_;
    // The first child of that name is taken; later children of the same name are never tried.
    for (size_t start = firstDot + 1; start <= lastDot;) {
        // A dot is always found, since start is not past the last one.
        size_t dot = path.find('.', start);
        const ConfigSection* next = nullptr;
        for (const ConfigSection& child : section->children) {
            if (sameName(child.name, path.data() + start, dot - start)) {
                next = &child;
                break;
            }
        }
        if (!next) {
            return false;
        }
        section = next;
        start = dot + 1;
    }
    const char* last = path.data() + lastDot + 1;
    size_t lastLength = path.size() - lastDot - 1;
    for (const ConfigKey& key : section->keys) {
        // The type is part of the match, so keys of one name but different types can share a
        // section.
        if (key.type == type && sameName(key.name, last, lastLength)) {
            valueIndex = key.valueIndex;
            return true;
        }
    }
    return false;
}

s32 ConfigHive::handleOf(const std::string& path, u16 type) const {
    u16 index = 0;
    // An index is at most 65535 and widens without a sign, so it can't be mistaken for -1.
    return findKey(path, type, index) ? s32{index} : -1;
}

// Each type numbers its values from 0, so a handle has meaning only for the getter of the same
// type.
s32 ConfigHive::getStringHandle(const std::string& path) const {
    return handleOf(path, configvaluetype::string);
}
s32 ConfigHive::getRealHandle(const std::string& path) const {
    return handleOf(path, configvaluetype::real);
}
s32 ConfigHive::getIntegerHandle(const std::string& path) const {
    return handleOf(path, configvaluetype::integer);
}
s32 ConfigHive::getBoolHandle(const std::string& path) const {
    return handleOf(path, configvaluetype::boolean);
}

const char* ConfigHive::getString(s32 handle) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. The pointer
    // refers to the hive's own string and lasts no longer than the hive.
    return (handle >= 0 && static_cast<size_t>(handle) < strings_.size())
               ? strings_[static_cast<size_t>(handle)].c_str()
               : nullptr;
}

float ConfigHive::getReal(s32 handle) const {
    return (handle >= 0 && static_cast<size_t>(handle) < reals_.size())
               ? reals_[static_cast<size_t>(handle)]
               : 0.0f;
}

s32 ConfigHive::getInteger(s32 handle) const {
    return (handle >= 0 && static_cast<size_t>(handle) < integers_.size())
               ? integers_[static_cast<size_t>(handle)]
               : 0;
}

bool ConfigHive::getBool(s32 handle) const {
    return handle >= 0 && static_cast<size_t>(handle) < bools_.size() &&
           bools_[static_cast<size_t>(handle)];
}

s32 ConfigHive::getIntegerByPath(const std::string& path) const {
    // A missing key yields handle -1 and so 0, the same result as a stored 0.
    return getInteger(getIntegerHandle(path));
}

}  // namespace kx::cfg
