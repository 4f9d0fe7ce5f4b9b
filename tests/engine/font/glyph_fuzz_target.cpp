// Fuzz entry point for glyph set files: read, then texts measured, fitted, wrapped, paged
// and drawn into a texture with the read glyphs. Needs SDL's offscreen video driver.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/font/glyph_set.h"
#include "engine/renderer/texture.h"
#include "tests/support/fuzz/fuzz_support.h"

namespace {

using kx::engine::glyph::GlyphSet;

// Chosen for the edges of the layout code: empty text, one character, a line break with a word too
// long for the wrap width, page marks in a row, a tab, characters a font may lack, and nothing but
// spaces.
const std::wstring kTexts[] = {L"", L"X",
                               L"Pemo collects every egg.\nA second line, and a long word: "
                               L"eggeggeggeggeggeggeggeggeggeggeggeggeggeggeggegg",
                               L"\\p page two \\p\\p \t tabs, \x00e9\x00fc\x4e2d\xffff",
                               L"           "};

// Created once the renderer is open and drawn into by every input.
std::shared_ptr<kx::engine::renderer::Texture> target;

}  // namespace

// libFuzzer calls this once before the first input. A renderer that fails to open stops the run at
// once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!kx::fuzz::openRenderer()) {
        __builtin_trap();
    }
    target = kx::engine::renderer::Texture::create(256, 128);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Must exist before the glyph set, which opens its file by name; declared first, it also
    // outlives the set.
    kx::test::MemoryFileSystem files(0);
    files.put("localization/font.bin", std::vector<kx::u8>(data, data + size));
    GlyphSet set("localization/font.bin", 1, 3, 2);
    kx::engine::renderer::TextureLock lock = target->lock();
    for (const std::wstring& text : kTexts) {
        (void)set.getTextWidth(text, -1);
        (void)set.getTextSize(text, -1);
        (void)set.fitText(text, 40);
        (void)set.countLines(text, 60, 2, 2);
        std::vector<std::wstring> lines, pages;
        set.wrapLines(text, lines, 60, 2, 2);
        // Margins of 2 on each side leave 56 x 36 of the 60 x 40 box.
        set.splitIntoPages(text, pages, 60, 40, 2, 2, 2, 2, true);
        (void)set.stripCustomGlyphs(text);
        // Only drawing needs the pixels, so measuring and wrapping run even when the lock fails.
        if (lock.isLocked()) {
            kx::engine::glyph::Box used;
            set.drawTextInBox(used, text, lock, kx::math::ColorRGBA(255, 255, 255, 255), 1, 1, 0, 2,
                              2, 2, 2);
            // The pen starts at -5, left of the texture, so clipping is exercised as well.
            set.drawText(text, -5, 20, lock, kx::math::ColorRGBA(255, 0, 0, 255), -1);
        }
    }
    return 0;
}
