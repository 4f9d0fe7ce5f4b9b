/*
 * Keeps a 2D object's position, depth and priority, and has its scene sort it again when depth or
 * priority changes.
 */
#include "engine/scene2d/scene2d.h"

#include "engine/scene2d/scene_interface.h"
#include "engine/scene2d/world_scene.h"

namespace kx::engine::scene2d {

// Leaves running walks and the scene's list while the pointer is still valid.
Scene2D::~Scene2D() {
    WorldScene::forgetInWalks(this);
    if (scene != nullptr) {
        scene->remove(this);
    }
}

void Scene2D::setPosition(float x, float y) {
    position.x = x;
    position.y = y;
    onTransformChanged();
}

void Scene2D::setDepth(float z) {
    if (z == position.z) {
        return;
    }
    position.z = z;
    resortInScene();
    onTransformChanged();
}

void Scene2D::setPriority(s32 p) {
    if (p == priority) {
        return;
    }
    priority = p;
    resortInScene();
}

void Scene2D::resortInScene() {
    // An object outside any scene has no order to keep.
    if (scene != nullptr) {
        scene->resort(this);
    }
}

}  // namespace kx::engine::scene2d
