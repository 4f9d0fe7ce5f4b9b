// The scene of the game's layers: members ascending by depth, then priority.
#pragma once

#include <list>
#include <vector>

#include "engine/scene2d/scene_interface.h"

namespace kx::engine::scene2d {

class WorldScene : public SceneInterface {
public:
    WorldScene() = default;
    // Members it still lists are detached (not deleted).
    ~WorldScene() override;

    void update(float dt) override;
    void render() override;
    void insert(Scene2D* obj) override;
    void remove(Scene2D* obj) override;
    void resort(Scene2D* obj) override;
    void clear() override;
    void deleteAll() override;
    bool falseQuery() override { return false; }

    const std::list<Scene2D*>& getMembers() const { return members; }

    // An object that is destroyed during some scene's update walk is skipped
    // by the rest of that walk.
    static void forgetInWalks(const Scene2D* obj);

private:
    std::list<Scene2D*> members;  // not owned
};

}  // namespace kx::engine::scene2d
