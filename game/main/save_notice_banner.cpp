/*
 * Turns queued save notices into a strip of text at the bottom of the screen, one at a time. With
 * no label present, update takes a notice from the profile code and show builds a label and a band
 * for it. Later updates age the label, send it out and drop it, which frees the place for the next
 * notice. The label pointer is the shared state: while it is null nothing is drawn and nothing
 * ages.
 */
#include "game/main/save_notice_banner.h"

#include <algorithm>
#include <vector>

#include "core/fs/steam_file_system.h"
#include "core/str/string_formatter.h"
#include "engine/quads/quad_sprite.h"
#include "game/loc/text_tables.h"
#include "game/main/screen.h"
#include "game/menu/menu_sprite.h"
#include "game/profile/save_files.h"
#include "game/res/glyph_sets.h"

namespace pollimo::main {

namespace {

constexpr s32 margin = 24;
constexpr s32 padding = 12;
constexpr s32 lineGap = 10;  // as the menu items space their lines
const kx::math::ColorRGBA bandColour(0, 0, 0, 176);

// The cast gives null for a file system of another type, and the empty string then selects the
// text that names no folder.
std::string saveLocation() {
    auto* fs =
        dynamic_cast<kx::fs::SteamFileSystem*>(kx::fs::getFileSystem(profile::saveFileSystem));
    return fs ? fs->getLocation() : std::string();
}

}  // namespace

std::wstring saveNoticeText(profile::SaveNotice notice) {
    using profile::SaveNotice;
    switch (notice) {
        case SaveNotice::saveFailed: {
            const std::string folder = saveLocation();
            if (folder.empty()) {
                return loc::getText(loc::Menu, "SAVE_FAILED_NO_FOLDER");
            }
            kx::str::StringFormatter text(loc::getText(loc::Menu, "SAVE_FAILED"), false);
            text << folder;
            return text.getResult();
        }
        case SaveNotice::slotUnreadable: return loc::getText(loc::Menu, "SAVE_SLOT_UNREADABLE");
        case SaveNotice::newerVersion: return loc::getText(loc::Menu, "SAVE_NEWER_VERSION");
        case SaveNotice::restoredFromBackup: return loc::getText(loc::Menu, "SAVE_RESTORED");
        case SaveNotice::damagedReset: return loc::getText(loc::Menu, "SAVE_RESET");
    }
    // Reached by a value outside the cases above; show ignores an empty text.
    return {};
}

SaveNoticeBanner::SaveNoticeBanner() = default;
SaveNoticeBanner::~SaveNoticeBanner() = default;

void SaveNoticeBanner::update(float dt) {
    if (!label_) {
        profile::SaveNotice notice;
        if (profile::takeSaveNotice(notice)) {
            show(saveNoticeText(notice));
        }
        // A notice taken in this call starts to age and move only with the next update.
        return;
    }
    label_->update();
    age_ += dt;
    // Leaving starts once, at eight seconds. The label is kept until its own phase reads Hidden,
    // so that the slide out is drawn to its end.
    if (!leaving_ && age_ >= shownSeconds) {
        leaving_ = true;
        label_->setPhase(menu::Leaving);
    } else if (leaving_ && label_->getPhase() == menu::Hidden) {
        hide();
    }
}

bool SaveNoticeBanner::needsTime() const {
    // A notice 2 seconds old still needs time, one of 3.5 seconds does not, unless another is
    // queued behind it.
    return profile::hasSaveNotices() || (label_ && !leaving_ && age_ < readSeconds);
}

void SaveNoticeBanner::show(const std::wstring& text) {
    const kx::engine::glyph::GlyphSet* set = res::getGlyphSet(res::Font);
    if (!set || text.empty()) {
        return;
    }
    // Never below 64, so that a tiny or missing screen (width 0) still gives the wrapping a
    // positive width.
    const s32 width = std::max(getScreenWidth() - 2 * margin, 64);
    std::vector<std::wstring> lines;
    // The lines are centred, so four paddings leave 24 pixels free on either side.
    set->wrapLines(text, lines, width - 4 * padding, 0, 0);
    lines.resize(std::min<size_t>(lines.size(), menu::maxLines));
    const s32 count = std::max<s32>(s32(lines.size()), 1);
    const kx::engine::glyph::Glyph* x = set->getGlyph(L'X');
    const s32 lineHeight = x ? x->getAscent() : s32(set->defaultLineHeight);
    // Two lines of height 20 give 2 * 20 + 10 + 24 = 74; on a screen 720 high the top is then 720
    // - 74 - 24 = 622.
    const s32 height = count * lineHeight + (count - 1) * lineGap + 2 * padding;
    const s32 top = getScreenHeight() - height - margin;

    auto label = std::make_unique<menu::MenuSprite>();
    menu::MenuSpriteDesc desc;
    desc.kind = menu::LabelItem;
    desc.entryDirection = menu::FromBottom;
    desc.x = margin;
    desc.y = top;
    desc.glyphSet = res::Font;
    desc.hAlign = kx::engine::glyph::Center;
    desc.vAlign = kx::engine::glyph::Top;
    desc.enabled = 1;
    desc.fixedWidth = width;
    desc.fixedHeight = height;
    desc.lineCount = count;
    label->setup(desc);
    for (s32 i = 0; i < count && i < s32(lines.size()); ++i) {
        label->setLine(i, lines[size_t(i)]);
    }
    label->setTextOffset({0, padding});
    label->setPhase(menu::Entering);
    band_ = kx::engine::renderer::QuadSprite::createRect(float(width), float(height), bandColour);
    label_ = std::move(label);
    text_ = text;
    age_ = 0;
    leaving_ = false;
}

void SaveNoticeBanner::hide() {
    label_.reset();
    band_.reset();
    text_.clear();
}

void SaveNoticeBanner::render() {
    if (!label_) {
        return;
    }
    if (band_) {
        // The band follows the label as it slides.
        const kx::math::Point2 at = label_->getPosition();
        // The band is placed by its middle, the label by its top left corner, hence the half
        // sizes.
        band_->x = float(at.x) + float(label_->getWidth()) / 2;
        band_->y = float(at.y) + float(label_->getHeight()) / 2;
        band_->flags |= kx::engine::renderer::QuadSprite::RebuildMatrix;
        band_->update();
        band_->render();
    }
    label_->render(255);
}

}  // namespace pollimo::main
