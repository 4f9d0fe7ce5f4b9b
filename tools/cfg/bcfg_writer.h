// Writes config hives in the binary format the engine's hive reads ("BCFG").
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::cfg {

class BcfgWriter {
public:
    // Every path starts with the root section's name.
    explicit BcfgWriter(std::string rootName);

    // Adds a key at a dotted path ("root.section.key"); sections are made as needed,
    // in the order first named. False for a path without a '.' or another root.
    bool addString(const std::string& path, const std::string& value);
    bool addReal(const std::string& path, float value);
    bool addInteger(const std::string& path, s32 value);
    bool addBool(const std::string& path, bool value);

    // The file's bytes. False when a count or a length does not fit its 16-bit field.
    bool build(std::vector<u8>& out) const;
    // Writes the file (an OS path); false on any failure.
    bool save(const std::string& path) const;

private:
    struct Key {
        std::string name;
        u16 type;
        u32 index;
    };
    struct Section {
        std::string name;
        std::vector<Section> children;
        std::vector<Key> keys;
    };

    bool add(const std::string& path, u16 type, u32 index);
    // Adds a key of the type whose values pool holds, and its value to the pool.
    template <class T>
    bool addTo(std::vector<T>& pool, const std::string& path, u16 type, const T& value);
    bool writeSection(const Section& section, std::vector<u8>& out) const;

    Section root_;
    std::vector<std::string> strings_;
    std::vector<float> reals_;
    std::vector<s32> integers_;
    std::vector<bool> bools_;
};

}  // namespace kx::tools::cfg
