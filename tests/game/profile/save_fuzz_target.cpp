// Fuzz entry point for the four save files: the input replaces one of them (its first
// byte says which) beside good copies of the others, the profile is loaded the way the
// game loads it, and the rules that use the loaded fields run over every level.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/achievements/achievements.h"
#include "game/input/key_binding_file.h"
#include "game/profile/profile_files.h"
#include "game/profile/save_data.h"
#include "game/profile/save_files.h"
#include "platform/input/key_bindings.h"
#include "tests/support/fuzz/fuzz_support.h"

namespace {

using pollimo::profile::GlobalSave;
using pollimo::profile::ProfileData;
using pollimo::profile::SaveData;

// Turns one fuzz input into a full load and play session. goodFiles fixes the order of the four
// files, and both the seeds and the selector byte depend on it. Each input gets its own in-memory
// files and its own SaveData instance, which must be created after the files are in place and
// destroyed before the next input.
struct SaveFile {
    std::string path;
    std::vector<kx::u8> good;
};

std::vector<SaveFile> goodFiles() {
    ProfileData data;
    data.resetProgressToDefaults();
    GlobalSave global;
    global.reset();
    // Slot 0 has to match the base path below, or the load would look for other files than the
    // three listed there.
    global.profileSlot = 0;
    const std::string base = pollimo::profile::getProfileBasePath(0);
    return {{pollimo::profile::getGlobalSavePath(), GlobalSave::encode(global)},
            {base + ".sav", pollimo::profile::encodeSav(data)},
            {base + "_extra.sav", pollimo::profile::encodeExtra(data, true)},
            {base + "_keybindings.sav", pollimo::input::encodeKeyBindings(kx::input::ActionMap())}};
}

// Worlds and numbers run past both ends on purpose, since 0, worldCount + 1 and level 22 name
// nothing valid. Results are ignored; what counts is that the calls survive whatever was loaded.
void playEveryLevel(SaveData& save) {
    for (pollimo::s32 kind :
         {pollimo::s32(pollimo::levels::Main), pollimo::s32(pollimo::levels::Bonus)}) {
        for (pollimo::s32 world = 0; world <= pollimo::profile::worldCount + 1; ++world) {
            for (pollimo::s32 number = 0; number <= 22; ++number) {
                const pollimo::levels::LevelId id{world, number, kind, 0};
                (void)save.isLevelAvailable(id);
                save.recordLevelStart(id);
                // Numbers divisible by 3 spend a wildcard and the rest are completed, so both
                // paths run in each world.
                if (number % 3 == 0) {
                    save.skipLevelWithWildcard(id);
                } else {
                    save.completeLevel(id);
                }
            }
        }
    }
    save.advanceToNextLevel(false);
    save.advanceToNextWorld();
    (void)save.isEndingPending();
    (void)save.isFullCompletionPending();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::vector<SaveFile> files = goodFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        // A seed has the same form as an input: the file index, then the content.
        std::vector<kx::u8> seed{kx::u8(i)};
        seed.insert(seed.end(), files[i].good.begin(), files[i].good.end());
        kx::fuzz::addSeed("save" + std::to_string(i), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::vector<SaveFile> files = goodFiles();
    kx::test::MemoryFileSystem saves(pollimo::profile::saveFileSystem);
    // A first byte of 6 gives 6 % 4 = 2, the extra file. An input of one byte makes the chosen
    // file empty.
    const size_t damaged = data[0] % files.size();
    for (size_t i = 0; i < files.size(); ++i) {
        saves.put(files[i].path,
                  i == damaged ? std::vector<kx::u8>(data + 1, data + size) : files[i].good);
    }
    SaveData* save = SaveData::createInstance();
    playEveryLevel(*save);
    // These calls come before destroyInstance so that the loaded save is still there for them.
    pollimo::achievements::onEggCollected();
    pollimo::achievements::onMonsterFrozen();
    pollimo::achievements::onGhostTrapped();
    pollimo::achievements::onSnailSucked();
    SaveData::destroyInstance();
    return 0;
}
