// One cell of a sprite sheet drawn as a textured quad at a pixel position: the
// sheet is cut into equal cells numbered row by row from the top-left.
#pragma once

#include <memory>
#include <string>

#include "game/common/types.h"

namespace kx::engine::renderer {
class Quad2D;
class Texture;
}  // namespace kx::engine::renderer

namespace pollimo::sprites {

class FrameImage {
public:
    using Texture = kx::engine::renderer::Texture;

    enum : s32 { FlipX = 1, FlipY = 2 };

    FrameImage();
    ~FrameImage();
    // The sheet is shared with the source; the quad is a copy of its own.
    FrameImage(const FrameImage& other);
    FrameImage& operator=(const FrameImage& other);

    // The sheet "textures/" + name; false (image unchanged) when it is missing.
    bool load(const std::string& name, s32 cellWidth, s32 cellHeight);
    // False for an empty handle.
    bool setTexture(std::shared_ptr<Texture> sheet, s32 cellWidth, s32 cellHeight);
    // Cuts the sheet into cells; a size below 1 means the whole sheet.
    void setup(s32 cellWidth, s32 cellHeight);

    // Ignored for a negative n, n >= the cell count or the current cell.
    void setFrame(s32 n);
    void setFlip(s32 flags);
    void applyFlip();
    void setAlpha(s32 alpha);
    void resetAlpha();
    void setSmoothing(bool on);
    // Draws the current cell with its top-left at pixel (x, y).
    void draw(s32 alpha, s32 x, s32 y);
    void reset();

    bool hasQuad() const { return quad_ != nullptr; }
    const std::shared_ptr<Texture>& getSheet() const { return sheet_; }
    s32 getCellWidth() const { return cellWidth_; }
    s32 getCellHeight() const { return cellHeight_; }
    s32 getCellCount() const { return cellCount_; }
    s32 getColumns() const { return columns_; }
    s32 getCurrentCell() const { return currentCell_; }
    s32 getFlip() const { return flip_; }
    u8 getAlpha() const { return alpha_; }
    float getUOffset() const { return uOffset_; }
    float getVOffset() const { return vOffset_; }
    float getCellU() const { return cellU_; }
    float getCellV() const { return cellV_; }

private:
    void makeQuad();
    void storeAlpha(s32 alpha);

    std::shared_ptr<kx::engine::renderer::Quad2D> quad_;
    std::shared_ptr<Texture> sheet_;
    u8 alpha_ = 255;
    s32 flip_ = 0;
    s32 currentCell_ = -1;
    s32 cellCount_ = 0;
    s32 cellWidth_ = 0;
    s32 cellHeight_ = 0;
    s32 columns_ = 0;
    float cellU_ = 0;
    float cellV_ = 0;
    float uOffset_ = 0;
    float vOffset_ = 0;
    float u0_ = 0, v0_ = 0, u1_ = 0, v1_ = 0;
};

}  // namespace pollimo::sprites
