/*
 * Wraps a libdwfl session that maps code addresses to symbol names and source lines. The
 * constructor opens the session and its reporting phase, in which modules are registered one by
 * one or from the process map. The first lookup closes that phase for good, so modules have to be
 * registered before it; later registrations return false. Both lookups go through callModule,
 * which steps from the return address back into the call.
 */
#include "port/dbghelp/symbol_session.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace kx::port::dbghelp {

// libdwfl keeps pointers to the callbacks, and they point on to debugPathPtr, so these members
// must stay at one address until dwfl_end. Holding the state on the heap ensures that.
struct SymbolSession::State {
    std::string debugPath;
    char* debugPathPtr = nullptr;
    Dwfl_Callbacks callbacks{};
    Dwfl* dwfl = nullptr;
    bool reporting = true;
    int modules = 0;
};

std::string demangle(const char* name) {
    if (!name) {
        return {};
    }
    int status = 0;
    // The buffer comes from malloc and is freed here. A nonzero status, as for a plain C name,
    // makes the function return its input.
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !plain) {
        return name;
    }
    std::string result(plain);
    std::free(plain);
    return result;
}

SymbolSession::SymbolSession(const std::vector<std::string>& debugDirs)
    : state_(std::make_unique<State>()) {
    // libdw's default places first: the module's own folder, its .debug
    // folder and the system's debug tree.
    state_->debugPath = ":.debug:/usr/lib/debug";
    for (const std::string& dir : debugDirs) {
        if (!dir.empty()) {
            state_->debugPath += ':';
            state_->debugPath += dir;
        }
    }
    // Taken after the last append, since growing the string can move its characters and leave an
    // earlier pointer dangling.
    state_->debugPathPtr = state_->debugPath.data();
    state_->callbacks.find_elf = dwfl_linux_proc_find_elf;
    // Build-id lookup in the local debug folders only: the standard callback
    // would fall back to a debuginfod server when one is configured.
    state_->callbacks.find_debuginfo = dwfl_build_id_find_debuginfo;
    state_->callbacks.debuginfo_path = &state_->debugPathPtr;
    state_->dwfl = dwfl_begin(&state_->callbacks);
    if (state_->dwfl) {
        dwfl_report_begin(state_->dwfl);
    }
}

SymbolSession::~SymbolSession() {
    if (state_->dwfl) {
        dwfl_end(state_->dwfl);
    }
}

bool SymbolSession::valid() const {
    return state_->dwfl != nullptr;
}

bool SymbolSession::loadModule(const ModuleInfo& module) {
    if (!state_->dwfl || !state_->reporting) {
        return false;
    }
    // The -1 stands for no open descriptor, so libdwfl opens the path itself.
    Dwfl_Module* mod = dwfl_report_elf(state_->dwfl, module.name.c_str(), module.path.c_str(), -1,
                                       module.base, false);
    if (!mod) {
        return false;
    }
    ++state_->modules;
    return true;
}

bool SymbolSession::loadProcessMaps() {
    if (!state_->dwfl || !state_->reporting) {
        return false;
    }
    return dwfl_linux_proc_report(state_->dwfl, getpid()) == 0;
}

// Needed before a lookup because libdwfl settles its module list in dwfl_report_end. The flag
// makes repeated calls do nothing.
void SymbolSession::finishReporting() {
    if (state_->dwfl && state_->reporting) {
        dwfl_report_end(state_->dwfl, nullptr, nullptr);
        state_->reporting = false;
    }
}

// The module of the call before a return address, and that call's address.
static Dwfl_Module* callModule(Dwfl* dwfl, std::uintptr_t returnAddress, Dwarf_Addr& pc) {
    if (!dwfl || returnAddress == 0) {
        return nullptr;
    }
    // A return address is the instruction after the call, which may already belong to another line
    // or function. For a five-byte call at 0x1000 it is 0x1005, and 0x1004 still lies inside the
    // call.
    pc = returnAddress - 1;
    return dwfl_addrmodule(dwfl, pc);
}

bool SymbolSession::symbolAt(std::uintptr_t returnAddress, SymbolInfo& symbol) {
    finishReporting();
    Dwarf_Addr pc = 0;
    Dwfl_Module* mod = callModule(state_->dwfl, returnAddress, pc);
    if (!mod) {
        return false;
    }
    GElf_Off offset = 0;
    GElf_Sym sym;
    const char* name = dwfl_module_addrinfo(mod, pc, &offset, &sym, nullptr, nullptr, nullptr);
    if (!name) {
        return false;
    }
    // Versioned names ("memcpy@@GLIBC_2.14") are shown without the version.
    const char* at = std::strchr(name, '@');
    // The temporary string lives until the end of the full expression, so its c_str() stays valid
    // while demangle runs.
    symbol.name = demangle(at ? std::string(name, at).c_str() : name);
    // Adds back the byte taken off in callModule: with the symbol at 0x1000 and return address
    // 0x1005, the lookup yields 4 and the stored offset is 5.
    symbol.offset = static_cast<std::uintptr_t>(offset) + 1;
    return true;
}

bool SymbolSession::lineAt(std::uintptr_t returnAddress, SourceLine& line) {
    finishReporting();
    Dwarf_Addr pc = 0;
    Dwfl_Module* mod = callModule(state_->dwfl, returnAddress, pc);
    if (!mod) {
        return false;
    }
    Dwfl_Line* src = dwfl_module_getsrc(mod, pc);
    if (!src) {
        return false;
    }
    int lineNo = 0;
    const char* file = dwfl_lineinfo(src, nullptr, &lineNo, nullptr, nullptr, nullptr);
    if (!file) {
        return false;
    }
    line.file = file;
    line.line = lineNo;
    return true;
}

}  // namespace kx::port::dbghelp
