/*
 * Draws one cell of a sprite sheet on a textured quad. setup derives the grid of cells from the
 * sheet's size and gives the quad the coordinates of the first cell; setFrame then only records an
 * offset, which draw applies through the texture matrix, so changing cells needs no new vertices.
 * Flip and alpha are written into the quad itself and need an upload. Without a quad or a sheet
 * nothing is drawn.
 */
#include "game/sprites/frame_image.h"

#include <algorithm>
#include <utility>

#include "engine/quads/quad2d.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "game/res/resources.h"

namespace pollimo::sprites {

using kx::engine::renderer::MatrixStack;
using kx::engine::renderer::Quad2D;
using kx::engine::renderer::Renderer;

namespace {
constexpr u8 quadFlags = kx::engine::renderer::QuadColorTextured;
constexpr u32 pointFilter = 1;
constexpr u32 linearFilter = 2;
constexpr u32 clampAddress = 0;
}  // namespace

FrameImage::FrameImage() = default;

FrameImage::~FrameImage() = default;

FrameImage::FrameImage(const FrameImage& other) { *this = other; }

FrameImage& FrameImage::operator=(const FrameImage& other) {
    if (this == &other) {
        return *this;
    }
    // Each image needs its own quad, as flip and alpha are stored in it: with a shared one,
    // mirroring a copy would mirror the source as well. The sheet itself is shared.
    quad_ = other.quad_ ? std::make_shared<Quad2D>(*other.quad_) : nullptr;
    sheet_ = other.sheet_;
    alpha_ = other.alpha_;
    flip_ = other.flip_;
    currentCell_ = other.currentCell_;
    cellCount_ = other.cellCount_;
    cellWidth_ = other.cellWidth_;
    cellHeight_ = other.cellHeight_;
    columns_ = other.columns_;
    cellU_ = other.cellU_;
    cellV_ = other.cellV_;
    uOffset_ = other.uOffset_;
    vOffset_ = other.vOffset_;
    u0_ = other.u0_, v0_ = other.v0_, u1_ = other.u1_, v1_ = other.v1_;
    return *this;
}

bool FrameImage::load(const std::string& name, s32 cellWidth, s32 cellHeight) {
    return setTexture(res::loadTexture(name), cellWidth, cellHeight);
}

bool FrameImage::setTexture(std::shared_ptr<Texture> sheet, s32 cellWidth, s32 cellHeight) {
    // A missing texture leaves the current sheet and cells in place.
    if (!sheet) {
        return false;
    }
    sheet_ = std::move(sheet);
    sheet_->setAddressMode(clampAddress, clampAddress);
    setup(cellWidth, cellHeight);
    return true;
}

void FrameImage::makeQuad() {
    if (!quad_) {
        quad_ = std::make_shared<Quad2D>(quadFlags, kx::math::ColorRGBA(255, 255, 255, 255));
    }
}

void FrameImage::setup(s32 cellWidth, s32 cellHeight) {
    const s32 w = sheet_ ? static_cast<s32>(sheet_->getWidth()) : 0;
    const s32 h = sheet_ ? static_cast<s32>(sheet_->getHeight()) : 0;
    // A sheet without pixels has no cells; it draws nothing rather than divide by 0.
    if (w <= 0 || h <= 0) {
        cellCount_ = columns_ = cellWidth_ = cellHeight_ = 0;
        cellU_ = cellV_ = uOffset_ = vOffset_ = 0;
        u0_ = v0_ = u1_ = v1_ = 0;
        currentCell_ = -1;
        return;
    }
    // A size below 1 means the whole sheet, and one larger than the sheet is cut to it, so at
    // least one cell results.
    cellWidth = std::clamp(cellWidth < 1 ? w : cellWidth, 1, w);
    cellHeight = std::clamp(cellHeight < 1 ? h : cellHeight, 1, h);
    // Whole cells only: a sheet 200 wide with cells of 64 has 3 columns, and the last 8 pixels go
    // unused.
    columns_ = w / cellWidth;
    cellCount_ = columns_ * (h / cellHeight);
    // Uses the size before the rounding to even numbers below, so that the step from cell to cell
    // matches the sheet.
    cellU_ = float(cellWidth) / float(w);
    cellV_ = float(cellHeight) / float(h);
    makeQuad();
    // Even sizes keep the quad's half-size whole, so texels land on pixels.
    cellWidth_ = cellWidth - cellWidth % 2;
    cellHeight_ = cellHeight - cellHeight % 2;
    quad_->setTexCoordsFromSize(sheet_, cellWidth_, cellHeight_);
    quad_->upload();
    u0_ = v0_ = 0;
    u1_ = cellU_;
    v1_ = cellV_;
    sheet_->setAddressMode(clampAddress, clampAddress);
    sheet_->setFilter(pointFilter, pointFilter, 0);
    // Needs u0_ to v1_ set; it writes them into the corners and so keeps a flip chosen earlier.
    applyFlip();
    quad_->setAlpha(255);
    alpha_ = 255;
    quad_->upload();
    currentCell_ = -1;
    uOffset_ = vOffset_ = 0;
    if (cellCount_ >= 1) {
        currentCell_ = 0;
    }
}

void FrameImage::setFrame(s32 n) {
    // The range test also guards the divisions below: without cells, cellCount_ and columns_ are
    // both 0 and every n is turned away.
    if (n < 0 || n >= cellCount_ || n == currentCell_) {
        return;
    }
    currentCell_ = n;
    // With 4 columns, cell 6 is column 2, row 1: the offsets are 2 * cellU_ and 1 * cellV_.
    uOffset_ = cellU_ * float(n % columns_);
    vOffset_ = cellV_ * float(n / columns_);
}

void FrameImage::setFlip(s32 flags) {
    if (flags != flip_) {
        flip_ = flags;
        applyFlip();
    }
}

void FrameImage::applyFlip() {
    if (!quad_) {
        return;
    }
    // Swapping the ends mirrors the cell in place: for a cell 0.25 wide, FlipX gives corners 0 and
    // 1 a u of 0.25 and corners 2 and 3 a u of 0. The frame offset is added later, so one set of
    // corners serves every cell.
    float ua = u0_, ub = u1_, va = v0_, vb = v1_;
    if (flip_ & FlipX) {
        std::swap(ua, ub);
    }
    if (flip_ & FlipY) {
        std::swap(va, vb);
    }
    quad_->setTexCoord(0, {ua, vb});
    quad_->setTexCoord(1, {ua, va});
    quad_->setTexCoord(2, {ub, vb});
    quad_->setTexCoord(3, {ub, va});
    quad_->upload();
}

void FrameImage::storeAlpha(s32 alpha) {
    alpha = std::clamp(alpha, 0, 255);
    // Uploads only on a change, as each draw comes through here.
    if (alpha != alpha_) {
        alpha_ = static_cast<u8>(alpha);
        if (quad_) {
            quad_->setAlpha(alpha_);
            quad_->upload();
        }
    }
}

void FrameImage::setAlpha(s32 alpha) { storeAlpha(alpha); }

void FrameImage::resetAlpha() {
    if (quad_) {
        alpha_ = 255;
        quad_->setAlpha(255);
        quad_->upload();
    }
}

void FrameImage::setSmoothing(bool on) {
    // The filter is set on the texture, so it affects every image that shares the sheet.
    if (sheet_) {
        sheet_->setFilter(on ? linearFilter : pointFilter, pointFilter, 0);
    }
}

void FrameImage::draw(s32 alpha, s32 x, s32 y) {
    MatrixStack* stack = MatrixStack::getInstance();
    Renderer* renderer = Renderer::getInstance();
    if (!quad_ || !sheet_ || cellCount_ == 0 || !stack || !renderer) {
        return;
    }
    // The alpha passed in replaces the stored one instead of multiplying it; 300 becomes 255 and
    // -5 becomes 0.
    storeAlpha(std::min(alpha, 255));
    const s32 w = cellWidth_, h = cellHeight_;
    const s32 oldMode = stack->mode;
    stack->mode = 1;
    stack->push();
    // Moves to the image's centre, with y turned upward: x 10, y 20 and a 64 x 64 cell give 41.5
    // and -51.5.
    stack->translate({float(x + w / 2) - 0.5f, 0.5f - float(y + h / 2), 0});
    stack->scale({float(w) * 0.125f, float(h) * 0.125f, 1});
    stack->applyWorld();
    stack->mode = 3;
    stack->loadIdentity();
    stack->translate({uOffset_, vOffset_, 0});
    stack->applyTexture();
    renderer->setTexture(sheet_);
    quad_->render();
    // Back to mode 1 before the pop, because the push was made in that mode; the world matrix is
    // then applied again so that later draws get the caller's.
    stack->mode = 1;
    stack->pop();
    stack->applyWorld();
    stack->resetTextureMatrix();
    stack->mode = oldMode;
}

// Leaves flip_ as it is, so a sheet set afterwards takes on the same flip in setup.
void FrameImage::reset() {
    cellWidth_ = cellHeight_ = cellCount_ = columns_ = 0;
    cellU_ = cellV_ = uOffset_ = vOffset_ = 0;
    u0_ = v0_ = u1_ = v1_ = 0;
    sheet_.reset();
    quad_.reset();
}

}  // namespace pollimo::sprites
