// Fuzz entry point for the level reader: the input is read both as a whole level
// file and as the payload inside a stored container, so mutations reach the
// fields as well as the decoders. Built into the bounded CTest run
// (level_fuzz_test.cpp) and, with clang and KX_FUZZ, into a libFuzzer program.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/levels/decorate_tiles.h"
#include "game/levels/pemo_level.h"
#include "tests/core/xml/memory_file_system.h"
#include "tools/level/level_writer.h"

namespace {

void exercise(pollimo::levels::PemoLevel& level) {
    for (int i = 0; i < 3; ++i) {
        level.updateTileAnimations();
    }
    for (pollimo::s32 world = 1; world <= 4; ++world) {
        pollimo::levels::decorateTiles(&level, world);
    }
    for (const auto& layer : level.getTileLayers()) {
        (void)layer->get(layer->getWidth() - 1, layer->getHeight() - 1);
    }
    (void)level.getAttributes()->get(level.getWidth() - 1, level.getHeight() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx::test::MemoryFileSystem files(0);
    files.put("animdata/tiles/anim.xml",
              "<tileanimations><animation tile='6' offset='20' framecount='3' timeout='1' "
              "random_start_frame='true'/>"
              // Entries are kept as they stand, however far outside the atlas.
              "<animation tile='-1' offset='2147483647' framecount='-5' timeout='0' "
              "random_start_frame='true'/>"
              "<animation tile='300' offset='-2147483648' framecount='2147483647' timeout='-1' "
              "start_frame='2147483647'/></tileanimations>");
    pollimo::levels::PemoLevel level;
    if (level.parse(data, size)) {
        exercise(level);
    }
    const std::vector<kx::u8> payload(data, data + size);
    const auto stored =
        pollimo::tools::level::pack(payload, pollimo::tools::level::Packing::Stored);
    if (level.parse(stored.data(), stored.size())) {
        exercise(level);
    }
    return 0;
}
