/*
 * Checks a container that owns sprites, using probes that write their updates, draws and deletions
 * into one shared log, so one comparison covers both the calls and their order. The fixture holds
 * that log, and a probe still writes to it from its destructor, so the log has to outlive the
 * containers. The sprite tracker is created before each test body and destroyed after it, when the
 * sprites are gone.
 */
#include "game/sprites/sprite_container.h"

#include <gtest/gtest.h>

#include "game/sprites/sprite.h"
#include "game/sprites/sprite_tracker.h"

namespace pollimo::sprites {
namespace {

// Logs its updates, draws and deletion; asks to go when told.
struct Probe : Sprite {
    Probe(std::string n, std::vector<std::string>& log, bool leave = false)
        : name(std::move(n)), log(log), leave(leave) {}
    ~Probe() override { log.push_back("delete " + name); }
    bool update() override {
        log.push_back("update " + name);
        return leave;
    }
    void draw(int x, int y, int alpha) override {
        log.push_back("draw " + name + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(alpha));
    }
    std::string name;
    std::vector<std::string>& log;
    bool leave;
};

class SpriteContainerTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteTracker::createInstance(); }
    void TearDown() override { SpriteTracker::destroyInstance(); }
    std::vector<std::string> log;
};

TEST_F(SpriteContainerTest, UpdateRemovesAskingSpritesAndUpdatesEveryOtherOnce) {
    SpriteContainer<Probe> box;
    box.update();
    EXPECT_TRUE(log.empty());
    for (auto [name, leave] :
         {std::pair{"a", false}, {"b", true}, {"c", true}, {"d", false}, {"e", true}}) {
        box.add(std::make_unique<Probe>(name, log, leave));
    }
    box.update();
    // The neighbours b and c both leave, so a loop that stepped on after removing b would miss c.
    // A leaving sprite is deleted right after its own update, before the next one's turn.
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b", "delete b", "update c",
                                             "delete c", "update d", "update e", "delete e"}));
    ASSERT_EQ(box.size(), 2);
    EXPECT_EQ(box.at(1)->name, "d");
    EXPECT_EQ(box.at(2), nullptr);
    EXPECT_EQ(SpriteTracker::count(), 2);
}

TEST_F(SpriteContainerTest, DrawsInScreenSpaceAndEmptiesOnClearAndReset) {
    SpriteContainer<Probe> box;
    box.add(std::make_unique<Probe>("a", log))->setPosition(320, 64);
    box.add(std::make_unique<Probe>("b", log))->setPosition(0, 0);
    // The first two arguments are subtracted: a lands at 320 - 300 = 20, and b is still drawn at
    // -300. render() draws the same sprites with nothing subtracted.
    box.draw(300, 0, 200);
    box.render(90);
    EXPECT_EQ(log, (std::vector<std::string>{"draw a 20,64 200", "draw b -300,0 200",
                                             "draw a 320,64 90", "draw b 0,0 90"}));
    log.clear();
    box.reset(7);
    EXPECT_EQ(log, (std::vector<std::string>{"delete a", "delete b"}));
    EXPECT_EQ(box.getTag(), 7);
    EXPECT_TRUE(box.empty());
    log.clear();
    box.update();
    box.draw(0, 0, 255);
    EXPECT_TRUE(log.empty());
    {
        SpriteContainer<Probe> owner;
        owner.add(std::make_unique<Probe>("z", log));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"delete z"}));
}

}  // namespace
}  // namespace pollimo::sprites
