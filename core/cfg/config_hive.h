// The game's tuning values: named strings, reals, integers and booleans in a tree of
// sections, read once from a binary file and looked up by dotted paths such as
// "pemo.menu.anim_stagger". A path first becomes a handle (the value's index, or
// -1), and the handle then a value, so a missing key gives a neutral value.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::cfg {

namespace configvaluetype {
inline constexpr u16 string = 0;
inline constexpr u16 real = 1;
inline constexpr u16 integer = 2;
inline constexpr u16 boolean = 3;
inline constexpr u16 count = 4;
}  // namespace configvaluetype

struct ConfigKey {
    std::string name;
    u16 type = 0;
    u16 valueIndex = 0;
};

struct ConfigSection {
    std::string name;
    std::vector<ConfigSection> children;
    std::vector<ConfigKey> keys;
};

class ConfigHive {
public:
    // Deepest section nesting a file may have; deeper files fail to load.
    static constexpr u32 maxDepth = 64;

    // Reads a hive through file system 0; null on any failure, including a file cut
    // short anywhere and a key whose type or value index does not fit the tables.
    static std::shared_ptr<ConfigHive> load(const std::string& path);

    static const char* typeName(u16 type);

    bool findKey(const std::string& path, u16 type, u16& valueIndex) const;
    s32 getStringHandle(const std::string& path) const;
    s32 getRealHandle(const std::string& path) const;
    s32 getIntegerHandle(const std::string& path) const;
    s32 getBoolHandle(const std::string& path) const;

    // Null, 0 or false for a handle outside its table.
    const char* getString(s32 handle) const;
    float getReal(s32 handle) const;
    s32 getInteger(s32 handle) const;
    bool getBool(s32 handle) const;
    s32 getIntegerByPath(const std::string& path) const;

    const ConfigSection& getRoot() const { return root_; }

private:
    friend class HiveReader;

    s32 handleOf(const std::string& path, u16 type) const;
    u32 tableSize(u16 type) const;

    std::vector<std::string> strings_;
    std::vector<float> reals_;
    std::vector<s32> integers_;
    std::vector<bool> bools_;
    ConfigSection root_;
};

}  // namespace kx::cfg
