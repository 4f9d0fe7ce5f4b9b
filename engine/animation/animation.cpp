#include "engine/animation/animation.h"

#include <algorithm>
#include <set>

#include "engine/cache/asset_cache.h"
#include "engine/renderer/matrix_stack.h"

namespace kx::engine::animation {

namespace {

IdCache<Animation>& cache() {
    return processCache<Animation>(AssetType::Animation, true);
}

// Ids whose files are being read: an animation that names itself (directly or
// through its children) as a child or sibling fails instead of recursing for ever.
std::set<AssetID>& loading() {
    static std::set<AssetID>* ids = new std::set<AssetID>();
    return *ids;
}

// Deeper chains of files are refused before the stack runs out.
constexpr size_t kMaxLoadDepth = 256;
// Files may name one animation as both child and sibling, so a small set of
// files can make a tree whose walks visit exponentially many nodes.
constexpr u32 kMaxTreeVisits = 65536;

// Counts the nodes a walk of the tree visits, stopping past the limit.
u32 countVisits(const Animation* a, u32 limit) {
    u32 visits = 0;
    for (; a != nullptr && visits <= limit; a = a->sibling.get()) {
        visits += 1 + countVisits(a->child.get(), limit - visits);
    }
    return visits;
}

template <typename F>
void forTree(Animation* a, const F& f) {
    // Siblings iteratively, children by recursion: chains can be long, depth is not.
    for (; a != nullptr; a = a->sibling.get()) {
        f(*a);
        forTree(a->child.get(), f);
    }
}

}  // namespace

std::shared_ptr<Animation> Animation::create(const AssetID& id) {
    return std::make_shared<Animation>(id);
}

bool Animation::load(fs::File& file) {
    code::ErrorStatus status;
    control.load(file, &status);
    AssetID childId(0, 0), siblingId(0, 0);
    if (!childId.read(file) || !siblingId.read(file)) {
        return false;
    }
    transform = std::make_shared<TransformController>();
    transform->load(file, &status);
    if (childId.isValid()) {
        child = AnimationCache::get(childId, false, 0);
        if (!child) {
            return false;
        }
    }
    if (siblingId.isValid()) {
        sibling = AnimationCache::get(siblingId, false, 0);
        if (!sibling) {
            return false;
        }
    }
    return true;
}

void Animation::setTime(float t) {
    control.time = t;
    forTree(child.get(), [t](Animation& a) { a.control.time = t; });
    forTree(sibling.get(), [t](Animation& a) { a.control.time = t; });
}

void Animation::evaluate() {
    if (transform) {
        transform->evaluate(control.time, current);
    } else {
        current.makeIdentity();
    }
}

void Animation::apply() {
    evaluate();
    if (renderer::MatrixStack* stack = renderer::MatrixStack::getInstance()) {
        stack->multiply(current);
    }
}

math::Vector3 Animation::getTranslation() {
    evaluate();
    return math::Vector3(current.m[3][0], current.m[3][1], current.m[3][2]);
}

float Animation::getMaxDuration() const {
    float longest = transform ? transform->duration : 0.0f;
    auto take = [&longest](Animation& a) {
        if (a.transform) {
            longest = std::max(longest, a.transform->duration);
        }
    };
    forTree(child.get(), take);
    forTree(sibling.get(), take);
    return longest;
}

std::shared_ptr<Animation> AnimationCache::get(const AssetID& id, bool useDefault, u32 flags) {
    return cache().get(id, useDefault, s32(flags), [](const AssetID& key, fs::File& file, s32) {
        if (loading().size() >= kMaxLoadDepth || !loading().insert(key).second) {
            return static_cast<Animation*>(nullptr);
        }
        auto* animation = new Animation(key);
        const bool ok =
            animation->load(file) && countVisits(animation, kMaxTreeVisits) <= kMaxTreeVisits;
        loading().erase(key);
        if (!ok) {
            delete animation;
            return static_cast<Animation*>(nullptr);
        }
        return animation;
    });
}

std::shared_ptr<Animation> AnimationCache::get(const std::string& name, const std::string& ns,
                                               bool useDefault, u32 flags) {
    return get(AssetID(name, ns), useDefault, flags);
}

std::shared_ptr<Animation> AnimationCache::getDefault() {
    return get("default", "default", false, 0);
}

std::shared_ptr<Animation> AnimationCache::find(const AssetID& id) {
    return cache().find(id);
}

}  // namespace kx::engine::animation
