// Global settings: a header of counts and section offsets, then the
// categories and their names. No variables, curves or effect presets.
#include "tools/xact/byte_writer.h"
#include "tools/xact/xact_writer.h"

namespace kx::tools::xact {

namespace {
constexpr u32 kAbsent = 0xFFFFFFFF;
}

std::vector<CategoryDesc> defaultCategories() {
    return {{"Global", kNoParent}, {"Default", 0}, {"Music", 0}};
}

std::vector<CategoryDesc> gameCategories() {
    auto categories = defaultCategories();
    categories.push_back({"Effects", 0});
    categories.push_back({"Ambient", 0});
    return categories;
}

std::vector<u8> writeGlobalSettings(const std::vector<CategoryDesc>& categories) {
    const u16 count = static_cast<u16>(categories.size());
    ByteWriter w;
    // "XGSF", tool version, platform
    writeBankStart(w, 0x46534758, 42, 3);
    w.u16v(count);  // categories
    w.u16v(0);      // variables
    w.u16v(0);      // category name hash entries
    w.u16v(0);      // variable name hash entries
    w.u16v(0);      // curves
    w.u16v(0);      // effect presets
    w.u16v(0);      // effect parameters
    const size_t offsets = w.size();
    w.zeros(11 * 4);  // section offsets, patched below

    const u32 categoryOffset = static_cast<u32>(w.size());
    for (const CategoryDesc& c : categories) {
        w.u8v(c.instanceLimit);
        w.u16v(0);  // fade in, ms
        w.u16v(0);  // fade out, ms
        w.u8v(0);   // instance behaviour
        w.u16v(c.parent);
        w.u8v(c.volume);
        w.u8v(1);  // visibility
    }
    const u32 variableOffset = static_cast<u32>(w.size());
    const u32 categoryHashOffset = static_cast<u32>(w.size());
    const u32 categoryNameIndexOffset = static_cast<u32>(w.size());
    const u32 categoryNameOffset =
        writeNameIndex(w, categories, [](size_t) -> u16 { return 0xFFFF; });
    const u32 variableHashOffset = static_cast<u32>(w.size());
    const u32 variableNameIndexOffset = static_cast<u32>(w.size());
    const u32 variableNameOffset = static_cast<u32>(w.size());

    w.patchU32s(offsets, {categoryOffset, variableOffset, categoryHashOffset,
                          categoryNameIndexOffset, variableHashOffset, variableNameIndexOffset,
                          categoryNameOffset, variableNameOffset, kAbsent, kAbsent, kAbsent});
    return w.take();
}

}  // namespace kx::tools::xact
