// The sprites of one kind in a level, owned in insertion order: drawing and
// smoothing go to each of them, and an update deletes every sprite whose own
// update asks to be removed.
#pragma once

#include <memory>
#include <vector>

#include "game/common/types.h"
#include "game/sprites/renderable.h"

namespace pollimo::sprites {

class SpriteContainerBase {};

template <typename T>
class SpriteContainer : public SpriteContainerBase, public Renderable {
public:
    SpriteContainer() = default;
    SpriteContainer(const SpriteContainer&) = delete;
    SpriteContainer& operator=(const SpriteContainer&) = delete;
    ~SpriteContainer() override = default;

    void render(int alpha) override {
        for (const auto& sprite : sprites_) {
            sprite->render(alpha);
        }
    }
    void setSmoothing(bool on) override {
        for (const auto& sprite : sprites_) {
            sprite->setSmoothing(on);
        }
    }
    virtual void reset(s32 tag) {
        clear();
        tag_ = tag;
    }
    // Every sprite is updated once per pass; a removed sprite's followers keep
    // their order and none is skipped. An update must not change this container.
    virtual void update() {
        size_t i = 0;
        while (i < sprites_.size()) {
            if (sprites_[i]->update()) {
                sprites_.erase(sprites_.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }
    // Draws each sprite at its level position less the camera offset.
    virtual void draw(int dx, int dy, int alpha) {
        for (const auto& sprite : sprites_) {
            sprite->draw(sprite->getX() - dx, sprite->getY() - dy, alpha);
        }
    }
    virtual void clear() { sprites_.clear(); }

    T* add(std::unique_ptr<T> sprite) {
        sprites_.push_back(std::move(sprite));
        return sprites_.back().get();
    }
    s32 size() const { return static_cast<s32>(sprites_.size()); }
    bool empty() const { return sprites_.empty(); }
    // Null when n is out of range.
    T* at(s32 n) const {
        return n >= 0 && n < size() ? sprites_[static_cast<size_t>(n)].get() : nullptr;
    }
    // In order, for the owner's own searches.
    const std::vector<std::unique_ptr<T>>& sprites() const { return sprites_; }
    s32 getTag() const { return tag_; }

private:
    s32 tag_ = 0;
    std::vector<std::unique_ptr<T>> sprites_;
};

}  // namespace pollimo::sprites
