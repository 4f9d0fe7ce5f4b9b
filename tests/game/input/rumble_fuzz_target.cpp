// Fuzz entry point for rumble effect files: read, then run on a clock of its own
// through a loop, the motors' ends and a restart.
#include <cstddef>
#include <cstdint>

#include "game/input/rumble_effect.h"
#include "tests/core/xml/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx::test::MemoryFileSystem files(0);
    files.put("fx/rumble/effect.xml", std::vector<kx::u8>(data, data + size));
    std::unique_ptr<pollimo::input::RumbleEffect> effect =
        pollimo::input::RumbleEffect::load("fx/rumble/effect.xml");
    if (!effect) {
        return 0;
    }
    pollimo::u64 now = 1000;
    pollimo::input::RumbleEffect timed([&now] { return now; });
    timed.loop = effect->loop;
    timed.heavyMotor = effect->heavyMotor;
    timed.lightMotor = effect->lightMotor;
    timed.start();
    for (pollimo::u64 step : {0u, 1u, 16u, 250u, 1000u, 100000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        now += step;
        pollimo::u16 heavy = 0, light = 0;
        (void)timed.evaluate(&heavy, &light);
    }
    timed.start();
    timed.stop();
    return 0;
}
