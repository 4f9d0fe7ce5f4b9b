/*
 * Keeps objects it does not own in one sorted list, which insert maintains and update and render
 * walk from front to back. Update walks a copy registered in a shared stack of active walks, so
 * the list may change meanwhile, and forgetInWalks blanks a destroyed object in those copies.
 * Insert also sets the object's link back to the scene, and the removing methods clear it.
 */
#include "engine/scene2d/world_scene.h"

#include <algorithm>

#include "engine/particles/particle_effect.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/scene2d/scene2d.h"

namespace kx::engine::scene2d {
namespace {

// The copies that update walks are going over right now (nested when a
// member's update updates another scene).
std::vector<std::vector<Scene2D*>*>& activeWalks() {
    static auto* walks = new std::vector<std::vector<Scene2D*>*>();
    return *walks;
}

}  // namespace

SceneInterface::~SceneInterface() {
    particles::ParticleEffect::forgetScene(this);
}

WorldScene::~WorldScene() {
    // A member may have joined another scene since, and that newer link must stay.
    for (Scene2D* m : members) {
        if (m->getScene() == this) {
            m->clearScene();
        }
    }
}

void WorldScene::forgetInWalks(const Scene2D* obj) {
    for (std::vector<Scene2D*>* walk : activeWalks()) {
        // Entries become null instead of being erased, because erasing would shift the elements
        // under the range loop in update.
        std::replace(walk->begin(), walk->end(), const_cast<Scene2D*>(obj),
                     static_cast<Scene2D*>(nullptr));
    }
}

void WorldScene::update(float dt) {
    std::vector<Scene2D*> copy(members.begin(), members.end());
    activeWalks().push_back(&copy);
    for (Scene2D* m : copy) {
        if (m != nullptr) {
            m->update(dt);
        }
    }
    activeWalks().pop_back();
}

void WorldScene::render() {
    for (Scene2D* m : members) {
        m->render();
    }
    if (renderer::MatrixStack* stack = renderer::MatrixStack::getInstance()) {
        stack->resetTextureMatrix();
    }
}

void WorldScene::insert(Scene2D* obj) {
    if (obj == nullptr) {
        return;
    }
    // Stops before the first member that must be drawn later, so equals keep their order of
    // insertion. With (depth, priority) members (0,5), (1,2), (1,7), a new (1,2) passes the first
    // two and lands before (1,7).
    auto it = members.begin();
    for (; it != members.end(); ++it) {
        const float dm = (*it)->getDepth();
        const float dn = obj->getDepth();
        if (dm > dn) {
            break;
        }
        if (dm == dn && obj->getPriority() < (*it)->getPriority()) {
            break;
        }
    }
    members.insert(it, obj);
    obj->setScene(this);
}

void WorldScene::remove(Scene2D* obj) {
    if (obj == nullptr) {
        return;
    }
    members.remove(obj);
    obj->clearScene();
}

void WorldScene::resort(Scene2D* obj) {
    remove(obj);
    insert(obj);
}

void WorldScene::clear() {
    // Detached as well: a cleared member must not keep a scene that may go.
    for (Scene2D* m : members) {
        if (m->getScene() == this) {
            m->clearScene();
        }
    }
    members.clear();
}

void WorldScene::deleteAll() {
    std::list<Scene2D*> doomed;
    doomed.swap(members);
    // Every link is cleared before the first delete, since a duplicate entry would otherwise be
    // touched after its object is gone.
    for (Scene2D* m : doomed) {
        m->clearScene();
    }
    // An object listed twice is deleted once.
    std::vector<Scene2D*> deleted;
    for (Scene2D* m : doomed) {
        if (std::find(deleted.begin(), deleted.end(), m) == deleted.end()) {
            deleted.push_back(m);
            delete m;
        }
    }
}

}  // namespace kx::engine::scene2d
