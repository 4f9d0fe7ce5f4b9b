// Fuzz entry point for the level texts: read, then every query over every id the
// menus ask about, valid or not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/menu/level_texts.h"
#include "tests/core/xml/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx::test::MemoryFileSystem files(0);
    files.put("localization/leveltext.xml", std::vector<kx::u8>(data, data + size));
    pollimo::menu::LevelTexts texts;
    if (!texts.load("localization/leveltext.xml")) {
        return 0;
    }
    for (pollimo::s32 kind :
         {pollimo::s32(pollimo::levels::Main), pollimo::s32(pollimo::levels::Bonus), 7}) {
        for (pollimo::s32 world = -1; world <= 6; ++world) {
            for (pollimo::s32 number = -1; number <= 24; ++number) {
                const pollimo::levels::LevelId id{world, number, kind, 0};
                (void)texts.getTitle(id);
                (void)texts.getText(id);
                (void)texts.getMusic(id);
                (void)texts.hasText(id);
                (void)texts.allowWildcard(id);
            }
        }
    }
    return 0;
}
