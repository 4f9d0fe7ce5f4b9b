#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "port/dbghelp/process.h"
#include "port/dbghelp/stack_capture.h"
#include "port/dbghelp/symbol_session.h"

namespace {

namespace dbghelp = kx::port::dbghelp;
using testing::EndsWith;
using testing::HasSubstr;

std::vector<std::string> noDirs() {
    return {};
}

// An address inside this test program.
const void* exeCode() {
    return reinterpret_cast<const void*>(&noDirs);
}

dbghelp::SymbolSession& processSymbols() {
    static dbghelp::SymbolSession session(noDirs());
    static const bool loaded = [] {
        for (const dbghelp::ModuleInfo& m : dbghelp::listModules()) {
            session.loadModule(m);
        }
        return true;
    }();
    (void)loaded;
    return session;
}

TEST(Modules, ExecutableFirstThenSharedLibraries) {
    const std::vector<dbghelp::ModuleInfo> modules = dbghelp::listModules();
    ASSERT_GE(modules.size(), 2u);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(dbghelp::executablePath(), exe);
    EXPECT_EQ(modules[0].path, exe);
    EXPECT_EQ(modules[0].name, "test_port_dbghelp");
    bool libc = false;
    for (const dbghelp::ModuleInfo& m : modules) {
        EXPECT_GT(m.size, 0u) << m.path;
        libc = libc || m.name == "libc.so.6";
    }
    EXPECT_TRUE(libc);
    // The executable's code lies inside the span listed for it.
    const auto code = reinterpret_cast<std::uintptr_t>(exeCode());
    EXPECT_EQ(dbghelp::moduleBaseOf(exeCode()), modules[0].base);
    EXPECT_LT(code - modules[0].base, modules[0].size);
}

__attribute__((noinline)) std::vector<std::uintptr_t> captureHere(int& line,
                                                                  const void* skip = nullptr) {
    line = __LINE__ + 1;
    std::vector<std::uintptr_t> frames = dbghelp::captureStack(32, skip);
    asm volatile("");  // keeps the call from becoming a jump
    return frames;
}

TEST(Stack, StartsAtTheCallerWithSymbolAndLine) {
    int line = 0;
    const std::vector<std::uintptr_t> frames = captureHere(line);
    ASSERT_GE(frames.size(), 2u);
    dbghelp::SymbolInfo symbol;
    ASSERT_TRUE(processSymbols().symbolAt(frames[0], symbol));
    EXPECT_THAT(symbol.name, HasSubstr("captureHere(int&, void const*)"));
    EXPECT_GT(symbol.offset, 0u);
    dbghelp::SourceLine source;
    ASSERT_TRUE(processSymbols().lineAt(frames[0], source));
    EXPECT_THAT(source.file, EndsWith("test_dbghelp.cpp"));
    EXPECT_EQ(source.line, line);
    ASSERT_TRUE(processSymbols().symbolAt(frames[1], symbol));
    EXPECT_THAT(symbol.name, HasSubstr("StartsAtTheCallerWithSymbolAndLine"));
    // Symbol versions of the C library stay out of the names.
    for (const std::uintptr_t pc : frames) {
        if (processSymbols().symbolAt(pc, symbol)) {
            EXPECT_EQ(symbol.name.find('@'), std::string::npos) << symbol.name;
        }
    }
}

TEST(Stack, SkipsTheLeadingFramesOfAModuleAndKeepsTheLimit) {
    int line = 0;
    const std::vector<std::uintptr_t> own = captureHere(line, exeCode());
    const std::uintptr_t exeBase = dbghelp::moduleBaseOf(exeCode());
    ASSERT_FALSE(own.empty()) << "the C library's start-up frames remain";
    EXPECT_NE(dbghelp::moduleBaseOf(reinterpret_cast<const void*>(own[0])), exeBase);

    EXPECT_EQ(dbghelp::captureStack(2).size(), 2u);
    EXPECT_TRUE(dbghelp::captureStack(0).empty());
}

TEST(Symbols, UnknownAddressesFail) {
    dbghelp::SymbolInfo symbol;
    dbghelp::SourceLine source;
    EXPECT_FALSE(processSymbols().symbolAt(0, symbol));
    EXPECT_FALSE(processSymbols().symbolAt(0x10, symbol));
    EXPECT_FALSE(processSymbols().lineAt(0x10, source));
}

TEST(Symbols, Demangle) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"_ZN2kx6assert13AssertHandler4showEv", "kx::assert::AssertHandler::show()"},
        {"main", "main"},
        {"_Z", "_Z"},  // not a valid mangled name
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dbghelp::demangle(c.in), c.out);
    }
}

TEST(Process, EnvironmentAndTracer) {
    std::string value;
    setenv("KX_DBGHELP_TEST", "a;b", 1);
    ASSERT_TRUE(dbghelp::environmentVariable("KX_DBGHELP_TEST", value));
    EXPECT_EQ(value, "a;b");
    unsetenv("KX_DBGHELP_TEST");
    EXPECT_FALSE(dbghelp::environmentVariable("KX_DBGHELP_TEST", value));
    EXPECT_EQ(dbghelp::currentDirectory(), std::filesystem::current_path().string());
    EXPECT_FALSE(dbghelp::debuggerPresent());
}

}  // namespace
