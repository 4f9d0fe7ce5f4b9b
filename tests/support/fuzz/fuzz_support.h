// What the fuzz programs share. scripts/fuzz.sh runs them with KX_FUZZ_DATA naming
// the data build's folder and KX_FUZZ_SEEDS the corpus folder.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"
#include "tests/core/xml/memory_file_system.h"

namespace kx::fuzz {

// The shipped data folder; empty when KX_FUZZ_DATA is not set.
const std::string& dataDir();
// A file of the data folder; empty when it is missing.
std::vector<u8> dataFile(const std::string& path);
// Writes a seed the program makes itself (a file no data folder ships, such as a
// save) into the corpus folder; call it from LLVMFuzzerInitialize.
void addSeed(const std::string& name, const std::vector<u8>& bytes);

// A file system over files put in memory (the input under test), which serves
// every other path from the data folder, so that readers find the textures
// and sounds a file names.
class DataFileSystem : public test::MemoryFileSystem {
public:
    explicit DataFileSystem(s32 id = 0) : MemoryFileSystem(id) {}
    bool open(std::shared_ptr<fs::File>& file, const std::string& path, u32 mode) override;
    bool fileExists(const std::string& path) override;
    // Drops the copies of the data folder's files, so that the many names an input can
    // give one file (with "./" or "//" in them) do not pile up copies over a run.
    void forgetFetched();

private:
    void fetch(const std::string& path);

    std::vector<std::string> fetched_;
};

// The renderer on a device of SDL's offscreen driver, made at the first call
// and kept for the program's life; false when there is none.
bool openRenderer(s32 width = 256, s32 height = 192);

}  // namespace kx::fuzz
