// Turns the pointer into a walking or bubble target while a level is played:
// tries candidate tiles around the pointer, runs a preview search on a grid of
// its own and tells what the hero would do (walk, fall, fall into a hazard,
// turn, float), and turns an idle hero towards the pointer.
#pragma once

#include <string>
#include <vector>

#include "core/math/vector.h"
#include "game/common/types.h"
#include "game/game/path_cursor_host.h"
#include "game/game/path_grid.h"
#include "game/hud/number_badge.h"
#include "game/sprites/frame_image.h"

namespace pollimo::game {

class PathCursor {
public:
    enum Kind : s32 {
        Reachable = 0,
        NoPath = 1,
        Fall = 2,        // reached in the air: the hero falls from there
        FallHazard = 3,  // and the fall ends on a hazard
        Turn = 4,        // the pointer is on the hero
        BubbleSelf = 5,  // the bubble target is the hero's own tile
    };

    explicit PathCursor(PathCursorHost& host);
    virtual ~PathCursor();
    PathCursor(const PathCursor&) = delete;
    PathCursor& operator=(const PathCursor&) = delete;

    // The candidate lists, kept for every cursor: basePath +
    // "input/path_check_offsets.txt" and "input/path_check_offsets_bubble.txt".
    static void loadOffsets(const std::string& basePath);
    static void freeOffsets();

    // One preview step; returns the kind.
    s32 update(bool bubble);
    // The grid under the pointer and the graphic of the kind at the target.
    void render();
    void setVisible(bool visible, bool immediate);
    void disableTurning() { turnEnabled_ = false; }

    s32 getKind() const { return kind_; }
    // (-1, -1) while the pointer is off screen.
    kx::math::Point2 getTarget() const { return target_; }
    // Steps of the last bubble route found; -1 before the first.
    s32 getBubbleSteps() const { return bubbleSteps_; }
    // The step count drawn by the bubble preview.
    const hud::NumberBadge& getStepBadge() const { return stepBadge_; }
    s32 getAlpha() const { return alpha_; }
    bool isVisible() const { return visible_; }

private:
    // The inputs of the last preview search and its outcome.
    struct Preview {
        bool valid = false;
        bool bubble = false;
        kx::math::Point2 pointerTile;
        kx::math::Point2 heroTile;
        s32 usesLeft = 0;
        std::vector<u8> cells;
        s32 kind = NoPath;
        kx::math::Point2 target;
    };

    bool isOnScreen(kx::math::Point2 pointer) const;
    bool isOnHero(kx::math::Point2 pointer, const PathHero& hero) const;
    kx::math::Point2 tileUnder(kx::math::Point2 pointer) const;
    void turnTowards(s32 targetX, PathHero& hero);
    // Kind of a walking target, NoPath when impossible; found tells that the
    // test's own search already reached it.
    s32 classify(kx::math::Point2 candidate, kx::math::Point2 heroTile, bool& found);
    void previewWalk(kx::math::Point2 pointerTile, kx::math::Point2 heroTile);
    void previewBubble(kx::math::Point2 pointerTile, kx::math::Point2 heroTile, s32 usesLeft);
    bool endsOnHazard(kx::math::Point2 candidate) const;
    // True when the last preview's inputs are unchanged; its outcome is then
    // taken again.
    bool reusePreview(bool bubble, kx::math::Point2 pointerTile, kx::math::Point2 heroTile,
                      s32 usesLeft);
    void rememberPreview(bool bubble, kx::math::Point2 pointerTile, kx::math::Point2 heroTile,
                         s32 usesLeft);
    void snapshotCells(std::vector<u8>& out) const;

    PathCursorHost& host_;
    PathGrid grid_;
    s32 kind_ = NoPath;
    kx::math::Point2 target_{-1, -1};
    s32 bubbleSteps_ = -1;
    bool visible_ = true;
    s32 alpha_ = 255;
    s32 fadeOutSpeed_ = 32;
    kx::math::Point2 heroTile_{-1, -1};
    bool turnEnabled_ = true;
    // Set while a direction key is down and kept until the pointer leaves
    // where it was then.
    bool keyTurned_ = false;
    kx::math::Point2 keyPointer_{-1, -1};
    s32 marginTop_ = 0;
    s32 marginBottom_ = 0;
    s32 marginLeft_ = 0;
    s32 marginRight_ = 0;
    kx::math::Point2 fingerOffset_;
    Preview preview_;
    kx::math::Point2 pointerTile_{-1, -1};
    kx::math::Point2 renderOffset_;
    kx::math::Point2 badgeOffset_;
    hud::NumberBadge stepBadge_{-1};
    // Nothing is drawn until the pointer has been in the window.
    bool pointerSeen_ = false;
    // By kind: reachable, no path, fall, fall into a hazard, turn.
    sprites::FrameImage walkImages_[5];
    // By kind: reachable, no path.
    sprites::FrameImage bubbleImages_[2];
    sprites::FrameImage gridImage_;
};

}  // namespace pollimo::game
