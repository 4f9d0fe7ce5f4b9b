#include "engine/scene2d/world_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene2d/scene2d.h"

namespace kx::engine::scene2d {
namespace {

// A member that records its updates and draws into a shared log.
class Member : public Scene2D {
public:
    Member(std::string name, std::vector<std::string>* log, float depth = 0, s32 priority = 0)
        : name_(std::move(name)), log_(log) {
        setDepth(depth);
        setPriority(priority);
    }
    void update(float) override {
        log_->push_back("u:" + name_);
        if (onUpdate) {
            onUpdate();
        }
    }
    void render() override { log_->push_back("r:" + name_); }
    float getHeight() const override { return 0; }
    float getWidth() const override { return 0; }
    void onTransformChanged() override { ++transformChanges; }

    std::function<void()> onUpdate;
    int transformChanges = 0;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

std::vector<std::string> drawOrder(WorldScene& scene, std::vector<std::string>& log) {
    log.clear();
    scene.render();
    return log;
}

TEST(WorldSceneTest, OrdersByDepthThenPriorityThenInsertion) {
    std::vector<std::string> log;
    Member a("a", &log, 1, 0), b("b", &log, 1, 0), c("c", &log, 1, -1), d("d", &log, 0, 5),
        e("e", &log, 2, -9);
    WorldScene scene;
    for (Member* m : {&a, &b, &c, &d, &e}) {
        scene.insert(m);
    }
    EXPECT_EQ(drawOrder(scene, log), (std::vector<std::string>{"r:d", "r:c", "r:a", "r:b", "r:e"}));
    EXPECT_EQ(a.getScene(), &scene);

    // A new depth moves the object; the same depth changes and calls nothing.
    a.transformChanges = 0;
    a.setDepth(1);
    EXPECT_EQ(a.transformChanges, 0);
    a.setDepth(-1);
    EXPECT_EQ(a.transformChanges, 1);
    EXPECT_EQ(drawOrder(scene, log).front(), "r:a");
    // A priority change re-sorts without a transform change.
    b.setPriority(-2);
    EXPECT_EQ(a.transformChanges, 1);
    EXPECT_EQ(drawOrder(scene, log), (std::vector<std::string>{"r:a", "r:d", "r:b", "r:c", "r:e"}));

    // Inserting twice lists twice; one remove takes every entry.
    scene.insert(&e);
    EXPECT_EQ(scene.getMembers().size(), 6u);
    scene.remove(&e);
    EXPECT_EQ(scene.getMembers().size(), 4u);
    EXPECT_EQ(e.getScene(), nullptr);
    scene.remove(nullptr);
}

TEST(WorldSceneTest, UpdateWalksACopyOfTheMembers) {
    std::vector<std::string> log;
    Member a("a", &log, 0), b("b", &log, 1), c("c", &log, 2);
    WorldScene scene;
    scene.insert(&a);
    scene.insert(&b);
    scene.insert(&c);
    // b leaves and re-enters in front during its update: c is still updated,
    // and b only once in this frame.
    b.onUpdate = [&] {
        scene.remove(&b);
        b.setDepth(-5);
        scene.insert(&b);
    };
    scene.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"u:a", "u:b", "u:c"}));
    EXPECT_EQ(drawOrder(scene, log).front(), "r:b");
}

TEST(WorldSceneTest, MembersThatGoAreForgottenAndAGoneSceneIsForgotten) {
    std::vector<std::string> log;
    auto scene = std::make_unique<WorldScene>();
    Member keep("keep", &log, 0);
    auto* doomed = new Member("doomed", &log, 1);
    Member killer("killer", &log, -1);
    scene->insert(&killer);
    scene->insert(doomed);
    scene->insert(&keep);
    // A member deleted by an earlier member's update is skipped, not touched.
    killer.onUpdate = [&] { delete doomed; };
    scene->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"u:killer", "u:keep"}));
    EXPECT_EQ(scene->getMembers().size(), 2u);
    killer.onUpdate = nullptr;

    // Clearing and destroying the scene detach the members it listed.
    scene->clear();
    EXPECT_EQ(killer.getScene(), nullptr);
    scene->insert(&keep);
    scene.reset();
    EXPECT_EQ(keep.getScene(), nullptr);
    keep.setDepth(3);  // no scene to re-sort in
}

TEST(WorldSceneTest, DeleteAllDeletesEachMemberOnce) {
    std::vector<std::string> log;
    WorldScene scene;
    auto* a = new Member("a", &log, 0);
    scene.insert(a);
    scene.insert(a);
    scene.insert(new Member("b", &log, 1));
    scene.deleteAll();
    EXPECT_TRUE(scene.getMembers().empty());
    EXPECT_FALSE(scene.falseQuery());
}

}  // namespace
}  // namespace kx::engine::scene2d
