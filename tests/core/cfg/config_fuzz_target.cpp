// Fuzz entry point for the config store: read, then every key it holds looked up by
// its path and read through its handle, as the game's tuning readers do.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cfg/config_hive.h"
#include "tests/core/xml/memory_file_system.h"

namespace {

void readAll(const kx::cfg::ConfigHive& hive, const kx::cfg::ConfigSection& section,
             const std::string& prefix, kx::u32 depth) {
    if (depth > kx::cfg::ConfigHive::maxDepth + 1) {
        __builtin_trap();
    }
    for (const kx::cfg::ConfigKey& key : section.keys) {
        const std::string path = prefix + key.name;
        (void)hive.getString(hive.getStringHandle(path));
        (void)hive.getReal(hive.getRealHandle(path));
        (void)hive.getInteger(hive.getIntegerHandle(path));
        (void)hive.getBool(hive.getBoolHandle(path));
        (void)hive.getIntegerByPath(path);
    }
    for (const kx::cfg::ConfigSection& child : section.children) {
        readAll(hive, child, prefix + child.name + ".", depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx::test::MemoryFileSystem files(0);
    files.put("config/config.bcfg", std::vector<kx::u8>(data, data + size));
    if (std::shared_ptr<kx::cfg::ConfigHive> hive =
            kx::cfg::ConfigHive::load("config/config.bcfg")) {
        readAll(*hive, hive->getRoot(), "", 0);
    }
    return 0;
}
