// Fuzz entry point for the input files: the first byte picks the key bindings file or
// a path-cursor offset list; the rest is that file, read as the game reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game/path_offsets.h"
#include "game/input/default_bindings.h"
#include "tests/support/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* const shipped[] = {"input/keybindings.xml", "input/path_check_offsets.txt",
                                   "input/path_check_offsets_bubble.txt"};
    for (kx::u8 i = 0; i < 3; ++i) {
        std::vector<kx::u8> seed{kx::u8(i == 0 ? 0 : 1)};
        const std::vector<kx::u8> file = kx::fuzz::dataFile(shipped[i]);
        seed.insert(seed.end(), file.begin(), file.end());
        kx::fuzz::addSeed("input" + std::to_string(i), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    kx::test::MemoryFileSystem files(0);
    const std::vector<kx::u8> file(data + 1, data + size);
    if (data[0] % 2 == 0) {
        files.put("input/keybindings.xml", file);
        if (pollimo::input::loadDefaultBindings("input/keybindings.xml")) {
            pollimo::input::restoreDefaultBindings();
        }
    } else {
        files.put("input/path_check_offsets.txt", file);
        (void)pollimo::game::readPathOffsets("input/path_check_offsets.txt");
    }
    return 0;
}
