// Builds the cue engine's files from a manifest, one entry a line:
//   settings <file>                       global settings with the game's categories
//   bank <name>                           starts <name>.xsb and its wave bank <name>.xwb
//   cue <name> <category> <wav> [loop]    a cue of the current bank on a PCM WAV file
// Blank lines and lines starting with '#' are skipped; files are named
// relative to the manifest's folder.
#pragma once

#include <string>

namespace kx::tools::xact {

// Writes every file below `outFolder`; false with a message naming the line
// at the first fault, before anything is written.
bool buildFromManifest(const std::string& manifestPath, const std::string& outFolder,
                       std::string& error);

}  // namespace kx::tools::xact
