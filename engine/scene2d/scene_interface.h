// A list of 2D objects kept in draw order, updated and drawn as a whole.
#pragma once

namespace kx::engine::scene2d {

class Scene2D;

class SceneInterface {
public:
    SceneInterface() = default;
    SceneInterface(const SceneInterface&) = delete;
    SceneInterface& operator=(const SceneInterface&) = delete;
    // Particle effects that live in the scene forget it.
    virtual ~SceneInterface();

    virtual void update(float dt) = 0;
    virtual void render() = 0;
    virtual void insert(Scene2D* obj) = 0;
    virtual void remove(Scene2D* obj) = 0;
    virtual void resort(Scene2D* obj) = 0;
    virtual void clear() = 0;
    virtual void deleteAll() = 0;
    virtual bool falseQuery() = 0;
};

}  // namespace kx::engine::scene2d
