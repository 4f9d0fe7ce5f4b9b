// libFuzzer target: every decoder on hostile blocks, every encoder on the same
// bytes as data.
#include <cstddef>
#include <cstdint>

#include "tests/core/compression/decoder_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!kx::compression::test::checkDecoders(data, size)) {
        __builtin_trap();
    }
    if (size <= 65536 && !kx::compression::test::checkEncoders(data, size)) {
        __builtin_trap();
    }
    return 0;
}
