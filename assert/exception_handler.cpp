/*
 * Records the calling thread's stack as raw addresses, then turns each into a frame with a symbol
 * name and, where one is known, a source position. The search path is built once at construction,
 * so later changes to the environment or the current directory do not reach it. Each walk opens a
 * new symbol session, loads the modules listed at that moment and replaces the frames of the walk
 * before.
 */
#include "assert/exception_handler.h"

#include <string>

#include "port/dbghelp/process.h"
#include "port/dbghelp/stack_capture.h"
#include "port/dbghelp/symbol_session.h"

namespace kx::assert {

namespace dbghelp = kx::port::dbghelp;

namespace {

// The executable's folder: the path up to its last '/', '\' or ':'; a ':'
// (a drive) stays, a separator goes. Nothing when no separator follows the
// first character.
std::string executableDirectory(const std::string& exe) {
    // "/opt/app/run" is cut at index 8 and gives "/opt/app", while "C:run" keeps its colon and
    // gives "C:". For "/run" the only separator is at 0, so the result is empty.
    const std::size_t cut = exe.find_last_of("/\\:");
    if (cut == std::string::npos || cut == 0) {
        return {};
    }
    return exe.substr(0, exe[cut] == ':' ? cut + 1 : cut);
}

// Empty pieces are dropped: "a;;b;" gives "a" and "b". The ';' that buildSearchPath() puts after
// its last folder therefore adds no nameless entry.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> dirs;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (end > start) {
            dirs.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return dirs;
}

}  // namespace

ExceptionHandler::ExceptionHandler() : searchPath_(buildSearchPath()) {}

ExceptionHandler::~ExceptionHandler() {
    clearFrames();
}

TextBuffer ExceptionHandler::buildSearchPath() {
    TextBuffer path;
    auto add = [&path](const std::string& part) {
        if (!part.empty()) {
            path.append(part);
            path.append(";");
        }
    };
    add(dbghelp::currentDirectory());
    add(executableDirectory(dbghelp::executablePath()));
    for (const char* name : {"_NT_SYMBOL_PATH", "_NT_ALTERNATE_SYMBOL_PATH", "SYSTEMROOT"}) {
        std::string value;
        if (dbghelp::environmentVariable(name, value)) {
            // A value may itself list several folders; splitPath() takes them apart along with the
            // rest.
            add(value);
        }
    }
    return path;
}

// Forgets the executable path as well, so walk() has to set it after this call, not before.
void ExceptionHandler::clearFrames() {
    executablePath_.assign("");
    frames_.clear();
}

void ExceptionHandler::addFrame(const char* symbol, const char* file, int line) {
    Frame frame;
    frame.symbol.assign(symbol);
    frame.file.assign(file);
    frame.line = line;
    frames_.push_back(std::move(frame));
}

void ExceptionHandler::walk(const void* ownCode) {
    // Taken first, so that the frames are those of the call that asked.
    const std::vector<std::uintptr_t> stack = dbghelp::captureStack(kMaxFrames, ownCode);

    clearFrames();
    executablePath_.assign(dbghelp::executablePath());

    dbghelp::SymbolSession symbols(splitPath(searchPath_.str()));
    int loaded = 0;
    for (const dbghelp::ModuleInfo& module : dbghelp::listModules()) {
        loaded += symbols.loadModule(module) ? 1 : 0;
    }
    // The fallback is for the case where not a single module could be loaded; one success is
    // enough to skip it.
    if (loaded == 0) {
        symbols.loadProcessMaps();
    }

    for (const std::uintptr_t pc : stack) {
        dbghelp::SymbolInfo symbol;
        if (!symbols.symbolAt(pc, symbol)) {
            // An address without a symbol still gets a frame, so the depth and numbering of the
            // stack stay true.
            addFrame("????", "", 0);
            continue;
        }
        dbghelp::SourceLine line;
        if (symbols.lineAt(pc, line)) {
            addFrame(symbol.name.c_str(), line.file.c_str(), line.line);
        } else {
            addFrame(symbol.name.c_str(), "", static_cast<int>(symbol.offset));
        }
    }
}

}  // namespace kx::assert
