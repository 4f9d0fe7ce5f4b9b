/*
 * Turns the calling thread's stack into text by capturing the return addresses first and then
 * looking each one up in a symbol session made for this one call. When the session or a lookup
 * fails, the line still carries its address.
 */
#include "port/dbghelp/stack_text.h"

#include <cinttypes>
#include <cstdio>

#include "port/dbghelp/stack_capture.h"
#include "port/dbghelp/symbol_session.h"

namespace kx::port::dbghelp {

std::string describeStack(std::size_t maxFrames) {
    const auto frames = captureStack(maxFrames);
    SymbolSession symbols({});
    if (symbols.valid()) {
        symbols.loadProcessMaps();
    }
    std::string text;
    for (const std::uintptr_t address : frames) {
        // 64 bytes are ample: two spaces, "0x", 16 digits and the terminator take 21. Names of
        // unknown length go straight into the string.
        char line[64];
        std::snprintf(line, sizeof line, "  0x%016" PRIxPTR, address);
        text += line;
        SymbolInfo symbol;
        if (symbols.valid() && symbols.symbolAt(address, symbol)) {
            text += " " + symbol.name;
            SourceLine source;
            if (symbols.lineAt(address, source)) {
                text += " (" + source.file + ":" + std::to_string(source.line) + ")";
            }
        }
        text += "\n";
    }
    return text;
}

}  // namespace kx::port::dbghelp
