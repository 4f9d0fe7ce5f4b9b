/*
 * Previews where the hero would go for the current pointer position and draws the result. Each
 * update turns the pointer into a tile, then tries the offsets of a candidate list in order and
 * takes the first tile that passes the terrain test and is reached by a search on the cursor's own
 * grid. The outcome, a kind and a target tile, is what render draws later, so update has to run
 * first. Searching is skipped while the tiles, the mode, the remaining uses and the grid bytes
 * equal those of the last preview. The candidate lists are shared by all cursors and have to be
 * loaded beforehand, as an empty list yields NoPath.
 */
#include "game/game/path_cursor.h"

#include <algorithm>
#include <cstring>

#include "engine/particles/particle_effect_manager.h"
#include "engine/quads/quad_sprite.h"
#include "game/cfg/game_config.h"
#include "game/game/path_offsets.h"
#include "game/input/pemo_cursor.h"
#include "game/menu/menu_services.h"
#include "game/paths/paths.h"
#include "game/res/resources.h"

namespace pollimo::game {

using kx::math::Point2;

namespace {

std::vector<Point2> walkOffsets;
std::vector<Point2> bubbleOffsets;

// Hero states (the hero's state table).
constexpr s32 StandLeft = 2;
constexpr s32 StandRight = 3;
constexpr s32 StandBack = 4;
constexpr s32 StandFront = 5;

// The hero's 2 x 2 cells and the pixel past them: a pointer on the hero's
// right or lower edge still means the hero.
constexpr s32 HeroBox = 65;

// Chooses the graphics in render, while update goes by its bubble argument. The two are separate
// inputs, so render must not assume that the kind fits the hero's state.
bool isInBubble(s32 state) {
    return state >= 53 && state <= 59;
}

// In these states update reports NoPath at the pointer's tile before any turning or searching.
bool isPreviewBlocked(s32 state) {
    return (state >= 42 && state <= 47) || state == 60;
}

// The turn towards the target's side, by the side the hero faces.
struct TurnRule {
    // The standing state the hero must be in for the rule to apply; state and animation describe
    // the turn that is then played.
    s32 from;
    s32 state;
    const char* animation;
};
constexpr TurnRule turnsRight[] = {{StandFront, 14, "pemo_frontturnright"},
                                   {StandLeft, 16, "pemo_leftturnright"},
                                   {StandBack, 15, "pemo_backturnright"}};
constexpr TurnRule turnsLeft[] = {{StandFront, 11, "pemo_frontturnleft"},
                                  {StandRight, 13, "pemo_rightturnleft"},
                                  {StandBack, 12, "pemo_backturnleft"}};

// Rounds down where plain division rounds toward zero. Pixel -5 gives -((5 + 31) / 32) = -1 and
// pixel -33 gives -2, so a point just left of or above the level does not land in tile 0.
s32 floorDiv(s32 value, s32 by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// Tests the 2 x 2 block whose upper left cell is at, the room the hero's body takes. All four
// cells must pass.
bool blockOpen(const AttributeView& cells, Point2 at, u8 mask, bool (*open)(s32)) {
    return open(cells.read(at.x, at.y, mask)) && open(cells.read(at.x + 1, at.y, mask)) &&
           open(cells.read(at.x, at.y + 1, mask)) && open(cells.read(at.x + 1, at.y + 1, mask));
}

bool isSupport(s32 terrain) {
    return terrain == AttributeView::Solid || terrain == AttributeView::Ladder;
}

}  // namespace

PathCursor::PathCursor(PathCursorHost& host) : host_(host), grid_(host.getAttributes()) {
    fingerOffset_ = {cfg::getInteger("pemo.game.pathfinding.cursor_fingeroffset.x"),
                     cfg::getInteger("pemo.game.pathfinding.cursor_fingeroffset.y")};
    // The one optional setting here; without it the member's default of 32 stays.
    if (cfg::hasInteger("pemo.game.pathfinding.preview_graphic.fadeout_speed")) {
        fadeOutSpeed_ = cfg::getInteger("pemo.game.pathfinding.preview_graphic.fadeout_speed");
    }
    marginTop_ = cfg::getInteger("pemo.game.pathfinding.pemo_margins.top");
    marginBottom_ = cfg::getInteger("pemo.game.pathfinding.pemo_margins.bottom");
    marginLeft_ = cfg::getInteger("pemo.game.pathfinding.pemo_margins.left");
    marginRight_ = cfg::getInteger("pemo.game.pathfinding.pemo_margins.right");
    renderOffset_ = {cfg::getInteger("pemo.game.pathfinding.preview_graphic.renderoffset.x"),
                     cfg::getInteger("pemo.game.pathfinding.preview_graphic.renderoffset.y")};
    const s32 width = cfg::getInteger("pemo.game.pathfinding.preview_graphic.width");
    const s32 height = cfg::getInteger("pemo.game.pathfinding.preview_graphic.height");
    // The order must follow Kind from Reachable to Turn, because render uses the kind as index
    // into the images.
    const char* walkNames[] = {"pathpreview", "pathpreview_nopath", "pathpreviewfall",
                               "pathpreviewfallhazard", "pathpreviewturn"};
    // Reachable and NoPath, again in the order of Kind.
    const char* bubbleNames[] = {"pathbubblepreview", "pathbubblepreview_nopath"};
    const std::string folder = paths::getSpritesPath() + "effects/";
    for (s32 i = 0; i < 5; ++i) {
        walkImages_[i].load(folder + walkNames[i] + ".png", width, height);
    }
    for (s32 i = 0; i < 2; ++i) {
        bubbleImages_[i].load(folder + bubbleNames[i] + ".png", width, height);
    }
    gridImage_.load(folder + "gridpreview.png", 0, 0);
    badgeOffset_ = {
        cfg::getInteger("pemo.game.pathfinding.preview_graphic.bubblecount_renderoffset.x"),
        cfg::getInteger("pemo.game.pathfinding.preview_graphic.bubblecount_renderoffset.y")};
    // The level's pointer: its own image and a trail that follows it.
    if (input::PemoCursor* cursor = host_.getPointerCursor()) {
        if (auto texture = res::loadTexture(folder + "pathcursor.png")) {
            cursor->setSprite(kx::engine::renderer::QuadSprite::createFromTexture(
                std::move(texture), {255, 255, 255, 255}));
        }
        menu::getMenuServices().levelOwnsPointer = true;
        if (auto* effects = kx::engine::particles::ParticleEffectManager::instance) {
            effects->createEffect(paths::getBasePath() + "fx/particles/effects/cursor.xml", cursor,
                                  1.0f, ~0u);
            // The effect is addressed by name, as the handle from createEffect is not kept.
            effects->setStateByName("cursor", 0);
        }
    }
}

PathCursor::~PathCursor() {
    // The host is still called here, so it must outlive the cursor.
    if (host_.getPointerCursor()) {
        // The menus dress the pointer again.
        menu::getMenuServices().levelOwnsPointer = false;
    }
}

void PathCursor::loadOffsets(const std::string& basePath) {
    walkOffsets = readPathOffsets(basePath + "input/path_check_offsets.txt");
    bubbleOffsets = readPathOffsets(basePath + "input/path_check_offsets_bubble.txt");
}

void PathCursor::freeOffsets() {
    walkOffsets.clear();
    bubbleOffsets.clear();
}

// Showing gives full alpha at once. Hiding without immediate leaves alpha at 255 for update to
// lower: with a speed of 32 it reaches 31 after seven updates and is clamped to 0 by the eighth. A
// call that does not change the visibility does nothing, whatever immediate says.
void PathCursor::setVisible(bool visible, bool immediate) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    alpha_ = !visible && immediate ? 0 : 255;
}

bool PathCursor::isOnScreen(Point2 pointer) const {
    const Point2 screen = host_.getScreenSize();
    return pointer.x >= 0 && pointer.y >= 0 && pointer.x < screen.x && pointer.y < screen.y;
}

// Uses the bare pointer, without the finger offset that tileUnder adds. The margins shrink the box
// from each side; with all of them 0 it covers 65 pixels each way, from the corner to corner + 64.
bool PathCursor::isOnHero(Point2 pointer, const PathHero& hero) const {
    const Point2 at = host_.screenToLevel(pointer);
    const Point2 corner = hero.getPixelPosition();
    const s32 x = corner.x + marginLeft_;
    const s32 y = corner.y + marginTop_;
    const s32 width = HeroBox - marginRight_ - marginLeft_;
    const s32 height = HeroBox - marginBottom_ - marginTop_;
    return at.x >= x && at.x < x + width && at.y >= y && at.y < y + height;
}

Point2 PathCursor::tileUnder(Point2 pointer) const {
    const Point2 at =
        host_.screenToLevel({pointer.x + fingerOffset_.x, pointer.y + fingerOffset_.y});
    return {floorDiv(at.x, 32), floorDiv(at.y, 32)};
}

// The order of the tests sets their priority: off screen, bubble, blocked state, pointer on the
// hero, then the walking search. Fading comes before all of them, so it goes on whichever test
// returns.
s32 PathCursor::update(bool bubble) {
    if (!visible_) {
        alpha_ = std::clamp(alpha_ - fadeOutSpeed_, 0, 255);
    }
    const Point2 pointer = host_.getPointer();
    pointerSeen_ = pointerSeen_ || host_.isPointerShown();
    // A direction key turns the hero for the player: the pointer takes the
    // turning back only once it has moved since.
    if (host_.isMoveActionDown()) {
        // Refreshed on each update while the key is down, so the movement that ends the lock is
        // measured from the pointer's place at the last such update.
        keyPointer_ = pointer;
        keyTurned_ = true;
    } else if (keyTurned_ && pointer != keyPointer_) {
        keyTurned_ = false;
    }
    // Leaves the remembered preview alone, so a pointer that returns to the same tile can reuse
    // it.
    if (!isOnScreen(pointer)) {
        target_ = {-1, -1};
        kind_ = NoPath;
        return kind_;
    }
    PathHero& hero = host_.getHero();
    const Point2 pointerTile = tileUnder(pointer);
    pointerTile_ = pointerTile;
    heroTile_ = hero.getTilePosition();
    if (bubble) {
        previewBubble(pointerTile, heroTile_, host_.getBubbleUsesLeft());
        return kind_;
    }
    const bool onHero = isOnHero(pointer, hero);
    target_ = pointerTile;
    if (isPreviewBlocked(hero.getState())) {
        kind_ = NoPath;
        return kind_;
    }
    // Reaching for an item button must not turn the hero the item is used by.
    if (turnEnabled_ && !keyTurned_ && hero.mayTurn() && host_.isPlaying() &&
        !host_.isHeroCellOnPath() && !host_.isPointerOverHud()) {
        turnTowards(target_.x, hero);
    }
    // Tested after the turn but before the search, so a pointer on the hero costs no search. The
    // target stays the pointer's tile.
    if (onHero) {
        kind_ = Turn;
        return kind_;
    }
    previewWalk(pointerTile, heroTile_);
    return kind_;
}

void PathCursor::render() {
    // A hidden cursor is still drawn while it fades out.
    if ((!visible_ && alpha_ == 0) || !pointerSeen_) {
        return;
    }
    // Around the tile the preview was made for.
    gridImage_.draw(alpha_, pointerTile_.x * 32 - gridImage_.getCellWidth() / 2,
                    pointerTile_.y * 32 - gridImage_.getCellHeight() / 2);
    const s32 x = target_.x * 32 + renderOffset_.x;
    const s32 y = target_.y * 32 + renderOffset_.y;
    PathHero& hero = host_.getHero();
    if (isInBubble(hero.getState())) {
        // There are just two bubble images, so this check also keeps the index in range when the
        // kind came from a walking preview. BubbleSelf draws nothing.
        if (kind_ == Reachable || kind_ == NoPath) {
            bubbleImages_[kind_].draw(alpha_, x, y);
        }
        // 255 uses means no limit, so there is no count worth showing.
        if (kind_ == Reachable && stepBadge_.getNumber() > 0 && host_.getBubbleUsesLeft() != 255) {
            const Point2 half = stepBadge_.getSize();
            stepBadge_.render(alpha_,
                              {x + half.x / 2 + badgeOffset_.x, y + half.y / 2 + badgeOffset_.y});
        }
    } else if (kind_ == Turn) {
        // The turn graphic follows the hero's pixel position, not the target tile, and so stays on
        // him between cells.
        const Point2 at = hero.getPixelPosition();
        walkImages_[Turn].draw(alpha_, at.x + renderOffset_.x, at.y + renderOffset_.y);
    } else if (kind_ >= Reachable && kind_ <= FallHazard) {
        walkImages_[kind_].draw(alpha_, x, y);
    }
}

// Needs a clear distance to one side: with the hero at column 10, columns 9 to 11 do nothing, 12
// and beyond turn him right, 8 and below left. A hero already facing that side, or in a state the
// table does not list, matches no rule and is left as he is.
void PathCursor::turnTowards(s32 targetX, PathHero& hero) {
    const s32 heroX = hero.getTilePosition().x;
    const TurnRule* rules = nullptr;
    if (targetX > heroX + 1) {
        rules = turnsRight;
    } else if (targetX < heroX - 1) {
        rules = turnsLeft;
    } else {
        return;
    }
    const s32 state = hero.getState();
    for (s32 i = 0; i < 3; ++i) {
        if (rules[i].from == state) {
            hero.playTurn(rules[i].state, rules[i].animation);
            return;
        }
    }
}

// Judges the terrain of one candidate. For (4, 6) the body fills columns 4 and 5 of rows 6 and 7,
// and the cells below the feet are (4, 8) and (5, 8). Reachable and FallHazard speak of terrain
// alone, so the caller still has to search for a path; a tile in the air is searched here and
// reported through found.
s32 PathCursor::classify(Point2 candidate, Point2 heroTile, bool& found) {
    found = false;
    const AttributeView& cells = grid_.getCells();
    // Negative readings are refused along with Solid.
    const auto standable = [](s32 t) { return t >= 0 && t != AttributeView::Solid; };
    if (!blockOpen(cells, candidate, AttributeView::TerrainMask, standable)) {
        return NoPath;
    }
    const s32 left = cells.read(candidate.x, candidate.y + 2, AttributeView::TerrainMask);
    const s32 right = cells.read(candidate.x + 1, candidate.y + 2, AttributeView::TerrainMask);
    // One supporting cell is enough, so support is tested first and a hazard beside it does not
    // count.
    if (isSupport(left) || isSupport(right)) {
        return Reachable;
    }
    if (left == AttributeView::Hazard || right == AttributeView::Hazard) {
        return FallHazard;
    }
    found = grid_.findWalkPath(heroTile.x, heroTile.y, candidate.x, candidate.y);
    return found ? Fall : NoPath;
}

// Offsets are tried in file order, which makes that order the preference among reachable tiles. If
// none succeeds, the kind is NoPath and the target stays the pointer's tile.
void PathCursor::previewWalk(Point2 pointerTile, Point2 heroTile) {
    if (reusePreview(false, pointerTile, heroTile, 0)) {
        return;
    }
    kind_ = NoPath;
    target_ = pointerTile;
    for (const Point2& offset : walkOffsets) {
        const Point2 candidate{pointerTile.x + offset.x, pointerTile.y + offset.y};
        bool found = false;
        const s32 kind = classify(candidate, heroTile, found);
        if (kind == NoPath) {
            continue;
        }
        if (candidate == heroTile) {
            // Ends the search, so offsets after the hero's own tile are not tried.
            kind_ = Turn;
            break;
        }
        // A target in the air was already reached by the test's own search.
        if (found || grid_.findWalkPath(heroTile.x, heroTile.y, candidate.x, candidate.y)) {
            target_ = candidate;
            kind_ = kind == Fall && endsOnHazard(candidate) ? FallHazard : kind;
            break;
        }
    }
    rememberPreview(false, pointerTile, heroTile, 0);
}

// Follows the two columns below the candidate downward until something stops the fall. In a row
// with both support and hazard the support wins. The row limit ends the scan when nothing lies
// below, and the fall then counts as harmless.
bool PathCursor::endsOnHazard(Point2 candidate) const {
    const AttributeView& cells = grid_.getCells();
    for (s32 i = 0, row = candidate.y; i < cells.getHeight() + 3; ++i, ++row) {
        const s32 left = cells.read(candidate.x, row + 2, AttributeView::TerrainMask);
        const s32 right = cells.read(candidate.x + 1, row + 2, AttributeView::TerrainMask);
        if (isSupport(left) || isSupport(right)) {
            return false;
        }
        if (left == AttributeView::Hazard || right == AttributeView::Hazard) {
            return true;
        }
    }
    return false;
}

void PathCursor::previewBubble(Point2 pointerTile, Point2 heroTile, s32 usesLeft) {
    if (reusePreview(true, pointerTile, heroTile, usesLeft)) {
        return;
    }
    kind_ = NoPath;
    target_ = pointerTile;
    // Stricter than the walking test: the value must be exactly Open or Ladder, so a hazard cell
    // is refused too.
    const auto floatable = [](s32 v) {
        return v == AttributeView::Open || v == AttributeView::Ladder;
    };
    for (const Point2& offset : bubbleOffsets) {
        const Point2 candidate{pointerTile.x + offset.x, pointerTile.y + offset.y};
        if (!blockOpen(grid_.getCells(), candidate, AttributeView::CellMask, floatable)) {
            continue;
        }
        if (candidate == heroTile) {
            kind_ = BubbleSelf;
            break;
        }
        const s32 steps = grid_.findBubblePath(heroTile.x, heroTile.y, candidate.x, candidate.y);
        // A route of 3 steps fits 3 remaining uses, one of 4 does not; the loop then goes on to
        // the next offset, which may be nearer.
        if (steps != -1 && (usesLeft == 255 || usesLeft >= steps)) {
            target_ = candidate;
            kind_ = Reachable;
            bubbleSteps_ = steps;
            stepBadge_.setNumber(steps);
            break;
        }
    }
    rememberPreview(true, pointerTile, heroTile, usesLeft);
}

// Packs the rows without gaps, so row y starts at y * width; reusePreview compares by the same
// layout.
void PathCursor::snapshotCells(std::vector<u8>& out) const {
    const AttributeView cells = host_.getAttributes();
    out.resize(static_cast<size_t>(cells.getWidth()) * cells.getHeight());
    for (s32 y = 0; y < cells.getHeight(); ++y) {
        std::memcpy(out.data() + static_cast<size_t>(y) * cells.getWidth(), cells.getRow(y),
                    static_cast<size_t>(cells.getWidth()));
    }
}

// The cheap comparisons come first and the grid bytes last. The step count and badge need no
// restoring: previewBubble alone changes them, and it stores its outcome right after.
bool PathCursor::reusePreview(bool bubble, Point2 pointerTile, Point2 heroTile, s32 usesLeft) {
    if (!preview_.valid || preview_.bubble != bubble || preview_.pointerTile != pointerTile ||
        preview_.heroTile != heroTile || preview_.usesLeft != usesLeft) {
        return false;
    }
    // Moving blocks and eggs change the grid under a resting pointer.
    const AttributeView cells = host_.getAttributes();
    // Must precede the row comparison, which would otherwise read past the stored bytes if the
    // grid had grown.
    if (preview_.cells.size() != static_cast<size_t>(cells.getWidth()) * cells.getHeight()) {
        return false;
    }
    for (s32 y = 0; y < cells.getHeight(); ++y) {
        if (std::memcmp(preview_.cells.data() + static_cast<size_t>(y) * cells.getWidth(),
                        cells.getRow(y), static_cast<size_t>(cells.getWidth())) != 0) {
            return false;
        }
    }
    // Both are restored because an update off screen or in a blocked state overwrites them without
    // touching the preview.
    kind_ = preview_.kind;
    target_ = preview_.target;
    return true;
}

// Call it after the search has settled kind_ and target_, which are copied here. Walking previews
// pass 0 uses both here and to reusePreview, so that field never tells two of them apart.
void PathCursor::rememberPreview(bool bubble, Point2 pointerTile, Point2 heroTile, s32 usesLeft) {
    preview_.valid = true;
    preview_.bubble = bubble;
    preview_.pointerTile = pointerTile;
    preview_.heroTile = heroTile;
    preview_.usesLeft = usesLeft;
    preview_.kind = kind_;
    preview_.target = target_;
    snapshotCells(preview_.cells);
}

}  // namespace pollimo::game
