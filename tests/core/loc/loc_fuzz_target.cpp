// Fuzz entry point for the text-table reader: the input is the table file. Built into the
// bounded CTest run (loc_fuzz_test.cpp) and, with clang and KX_FUZZ, into a libFuzzer program.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/loc/loc_str_table.h"
#include "tests/core/xml/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx::test::MemoryFileSystem files(0);
    files.put("t.bin", std::vector<kx::u8>(data, data + size));
    kx::loc::LocStrTable table("t.bin", "de", 2, true);
    const kx::s32 count = static_cast<kx::s32>(table.getEntryCount()) + 2;
    for (kx::s32 i = 0; i < count; ++i) {
        (void)table.getStringByIndex(i);
    }
    table.setLanguage("en");
    bool found = false;
    (void)table.lookup(0, found);
    (void)table.getStringByIndex(0);
    // The file shrinks under the table: lookups must notice, not read on.
    files.find("t.bin")->resize(size / 2);
    table.setLanguage("de");
    for (kx::s32 i = 0; i < count; ++i) {
        (void)table.getStringByIndex(i);
    }
    return 0;
}
