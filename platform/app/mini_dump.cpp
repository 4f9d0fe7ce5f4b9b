/*
 * Writes a plain text report under a .dmp name: the folder is made, the file name is built from
 * revisions, local time and ids, then the text is written, flushed and closed. Failure at any of
 * these steps gives false.
 */
#include "platform/app/mini_dump.h"

#include <cstdio>
#include <string>

#include "core/system/build_info.h"
#include "core/system/system_info.h"
#include "port/dbghelp/stack_text.h"
#include "port/win/file.h"
#include "port/win/process.h"

namespace kx::app {

namespace {

// UTF-16 units of the application name as path bytes.
std::string narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t w : text) {
        // The mask keeps one 16-bit unit whatever the width or sign of wchar_t. A unit of 0xE9
        // takes the two-byte branch and becomes C3 A9.
        const u32 c = static_cast<u32>(w) & 0xFFFF;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

bool writeMiniDump(const void* /*faultRecord*/) {
    const std::string folder = ::port::win::getTempPath() + narrow(system::getApplicationName());
    // An existing folder is fine.
    ::port::win::createDirectory(folder);
    // This check decides, not the result of createDirectory, which may also fail because the
    // folder is there. A plain file of that name ends the report here.
    if (::port::win::getPathType(folder) != ::port::win::PathType::directory) {
        return false;
    }
    const ::port::win::SystemTime t = ::port::win::getLocalTime();
    char name[128];
    // The leading backslash joins the name to the folder. Process and thread ids keep reports of
    // the same second apart; revisions 12 and 3 start the name with v0012.0003.
    std::snprintf(name, sizeof name, "\\v%04d.%04d-%04d%02d%02d-%02d%02d%02d-P%ld-T%ld.dmp",
                  system::getClientRevision(), system::getLibraryRevision(), t.year, t.month, t.day,
                  t.hour, t.minute, t.second, static_cast<long>(::port::win::getCurrentProcessId()),
                  static_cast<long>(::port::win::getCurrentThreadId()));
    const ::port::win::FileHandle file =
        ::port::win::openFile(folder + name, ::port::win::FileAccess::readWrite,
                              ::port::win::FileDisposition::createAlways, true);
    if (file == ::port::win::invalidFile) {
        return false;
    }
    const std::string report = "application " + narrow(system::getApplicationName()) + "\nbuild " +
                               std::to_string(system::getClientRevision()) + "." +
                               std::to_string(system::getLibraryRevision()) + "\ncall stack:\n" +
                               ::kx::port::dbghelp::describeStack(64);
    // A short write counts as a failure too.
    bool ok = ::port::win::writeFile(file, report.data(), static_cast<u32>(report.size())) ==
              static_cast<s64>(report.size());
    // The call stands before "&& ok" so that flush and close run even after a failed write; the
    // other way round the handle would stay open.
    ok = ::port::win::flushFile(file) && ok;
    ok = ::port::win::closeFile(file) && ok;
    return ok;
}

}  // namespace kx::app
