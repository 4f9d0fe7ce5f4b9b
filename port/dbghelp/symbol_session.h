// Symbol and source-line lookup for code addresses of this process, over the
// DWARF and symbol tables of the registered modules. No network lookups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "port/dbghelp/process.h"

namespace kx::port::dbghelp {

struct SymbolInfo {
    std::string name;           // demangled when it is a C++ name
    std::uintptr_t offset = 0;  // of the address from the symbol's start
};

struct SourceLine {
    std::string file;
    int line = 0;
};

class SymbolSession {
public:
    // `debugDirs` are searched for separate debug files, after the
    // system's usual places.
    explicit SymbolSession(const std::vector<std::string>& debugDirs);
    ~SymbolSession();
    SymbolSession(const SymbolSession&) = delete;
    SymbolSession& operator=(const SymbolSession&) = delete;

    // False when the session could not be started; every lookup then fails.
    bool valid() const;

    // Registers one module; false when its file cannot be read.
    bool loadModule(const ModuleInfo& module);
    // Registers every mapped image from the process's own map; used when no
    // module could be registered one by one.
    bool loadProcessMaps();

    // Lookups take a return address and look at the call before it.
    bool symbolAt(std::uintptr_t returnAddress, SymbolInfo& symbol);
    bool lineAt(std::uintptr_t returnAddress, SourceLine& line);

private:
    struct State;
    void finishReporting();
    std::unique_ptr<State> state_;
};

// Demangles a C++ symbol name; other names come back unchanged.
std::string demangle(const char* name);

}  // namespace kx::port::dbghelp
