// The manager's rules over test doubles of its players: what each call asks
// of which player, music and jingles excluding each other, and volumes.
#include "game/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace pollimo::audio {
namespace {

using Log = std::vector<std::string>;

// Writes each load, unload, pause, resume, update and volume call to a log shared with the other
// doubles, so one list shows the order across players. The name in front tells the music double
// from the jingle double, which are the same class. Loading succeeds for any path.
class FakeMusic : public kx::audio::player::MusicPlayer {
public:
    FakeMusic(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    // Logging the deletion makes the order of teardown visible to the tests.
    ~FakeMusic() override { log_.push_back(name_ + " deleted"); }
    bool load(const std::string& path, bool loop) override {
        log_.push_back(name_ + " load " + path + (loop ? " loop" : ""));
        file_ = path;
        loop_ = loop;
        return true;
    }
    bool unload() override {
        log_.push_back(name_ + " unload");
        // An empty file_ stands for nothing loaded: it starts that way, load fills it and unload
        // clears it again.
        file_.clear();
        return true;
    }
    // Pause and resume are only logged. isPaused stays false throughout, so no test here can
    // depend on a remembered pause.
    bool pause() override { return note("pause"); }
    bool resume() override { return note("resume"); }
    bool update() override { return note("update"); }
    std::string getFileName() const override { return file_; }
    bool isPaused() const override { return false; }
    bool isLooping() const override { return loop_; }
    void setVolume(float v) override {
        volume_ = v;
        // std::to_string gives six decimals and the cut keeps four characters, so 0.5 becomes
        // "0.500000" and then "0.50". Digits are cut off, not rounded.
        log_.push_back(name_ + " volume " + std::to_string(v).substr(0, 4));
    }
    float volume() const { return volume_; }

private:
    bool note(const std::string& what) {
        log_.push_back(name_ + " " + what);
        return true;
    }
    std::string name_;
    Log& log_;
    std::string file_;
    bool loop_ = false;
};

// Shares the log under the prefix "fx". Cues and categories both arrive as plain names, so the
// verbs keep them apart: "stopCue" is for one cue, "stop" for a whole category.
class FakeEffects : public kx::audio::player::SoundPlayer {
public:
    explicit FakeEffects(Log& log) : log_(log) {}
    ~FakeEffects() override { log_.push_back("fx deleted"); }
    void update() override { log_.push_back("fx update"); }
    bool playCue(const std::string& n) override { return note("play " + n); }
    bool stopCue(const std::string& n) override { return note("stopCue " + n); }
    // Says yes to any name and logs nothing, so a query by the manager adds no line to the
    // expected logs.
    bool hasCategory(const std::string&) override { return true; }
    bool stopCategory(const std::string& n) override { return note("stop " + n); }
    bool pauseCategory(const std::string& n) override { return note("pause " + n); }
    bool resumeCategory(const std::string& n) override { return note("resume " + n); }
    bool setCategoryVolume(const std::string& n, float v) override {
        return note("volume " + n + " " + std::to_string(v).substr(0, 4));
    }

private:
    bool note(const std::string& what) {
        log_.push_back("fx " + what);
        return true;
    }
    Log& log_;
};

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        auto m = std::make_unique<FakeMusic>("music", log);
        auto j = std::make_unique<FakeMusic>("jingle", log);
        // The raw pointers are taken before ownership moves into the manager. They are valid only
        // as long as the manager lives.
        music = m.get();
        jingle = j.get();
        manager = std::make_unique<AudioManager>(nullptr, std::move(m),
                                                 std::make_unique<FakeEffects>(log), std::move(j));
    }
    // The log since the last call.
    Log take() {
        // Swapping with an empty log both returns the entries and clears them, so each check sees
        // only what came after the previous one.
        Log out;
        out.swap(log);
        return out;
    }

    // Declared before manager and therefore destroyed after it: the players still write to the log
    // from their destructors.
    Log log;
    FakeMusic* music;
    FakeMusic* jingle;
    std::unique_ptr<AudioManager> manager;
};

TEST_F(AudioManagerTest, StartsWithFullMusicAndJingleVolume) {
    // Both lines come from the manager's constructor. The effects player gets no call, although
    // its two categories also report 1.0.
    EXPECT_EQ(take(), (Log{"music volume 1.00", "jingle volume 1.00"}));
    for (AudioCategory c : {Effects, Jingles, Music, Ambient})
        EXPECT_EQ(manager->getVolume(c), 1.0f);
}

TEST_F(AudioManagerTest, MusicAndJinglesExcludeEachOther) {
    take();
    manager->playMusic(Title);
    manager->playJingle(LevelComplete);
    manager->playMusicByName("forest");
    // Music replacing music loads straight over the old file, with no unload in between. An unload
    // appears only when the other kind of player has to fall silent.
    manager->playMusic(Credits);
    manager->playJingle(PollimoDies);
    // An unknown jingle is still passed on, as the file "<unknown>", whereas the unknown track on
    // the next line loads nothing.
    manager->playJingle(static_cast<Jingle>(5));
    manager->playMusic(static_cast<MusicTrack>(2));  // only unloads the jingle
    EXPECT_EQ(take(), (Log{
                          "music load audio/music/Title.kxim loop",
                          "music unload",
                          "jingle load audio/jingles/LevelComplete.ogg",
                          "jingle unload",
                          "music load audio/music/forest.kxim loop",
                          "music load audio/music/Credits.kxim loop",
                          "music unload",
                          "jingle load audio/jingles/PollimoDies.ogg",
                          "jingle load audio/jingles/<unknown>",
                          "jingle unload",
                      }));
}

TEST_F(AudioManagerTest, CuesAndAmbienceByName) {
    take();
    // Ids from both ends and the middle of the range, so a name slipped in or left out between
    // them shows up as a shift. 45 is the last id with a name; 46 and -1 lie just outside.
    const struct {
        s32 id;
        const char* name;  // null: nothing is played
    } cues[] = {{0, "appear"},          {7, "cannot-use-item"},
                {16, "footsteps-wood"}, {17, "footsteps-sewer"},
                {19, "freeze-o-matic"}, {37, "snailsuck"},
                {42, "pemo-in-lava"},   {45, "water-out"},
                {46, nullptr},          {-1, nullptr}};
    for (const auto& c : cues) {
        SCOPED_TRACE(c.id);
        manager->playCue(static_cast<SoundCue>(c.id));
        manager->stopCue(static_cast<SoundCue>(c.id));
        const Log expected =
            c.name ? Log{std::string("fx play ") + c.name, std::string("fx stopCue ") + c.name}
                   : Log{};
        // take also empties the log, so each row starts clean.
        EXPECT_EQ(take(), expected);
    }
    manager->playAmbience(ForestFallsAmbience);
    manager->playAmbience(WaterfallAmbience);
    // Unlike an unknown cue, an unknown ambience does reach the player, under the name
    // "<unknown>".
    manager->playAmbience(static_cast<Ambience>(5));
    EXPECT_EQ(take(), (Log{"fx play forest_falls", "fx play waterfall", "fx play <unknown>"}));
}

TEST_F(AudioManagerTest, VolumesReachTheirPlayerAndAreKept) {
    take();
    manager->setVolume(Music, 0.5f);
    manager->setVolume(Jingles, 0.25f);
    // Effects and Ambient live in one player, so their volumes go out as category volumes, while
    // Music and Jingles each set the volume of a whole player.
    manager->setVolume(Effects, 0.75f);
    manager->setVolume(Ambient, 0.0f);
    EXPECT_EQ(take(), (Log{"music volume 0.50", "jingle volume 0.25", "fx volume Effects 0.75",
                           "fx volume Ambient 0.00"}));
    // Kept by the player for the next file.
    manager->playMusic(Title);
    EXPECT_EQ(music->volume(), 0.5f);
    EXPECT_EQ(manager->getVolume(Music), 0.5f);
    EXPECT_EQ(manager->getVolume(Ambient), 0.0f);
}

TEST_F(AudioManagerTest, StopPauseAndResumeByCategory) {
    manager->playMusic(Title);
    // Drops the start-up volumes and the load, leaving music loaded and no jingle. Stop therefore
    // unloads only the music, while pause and resume are passed on in both cases.
    take();
    for (AudioCategory c : {Effects, Jingles, Music, Ambient}) {
        manager->pause(c);
        manager->resume(c);
        manager->stop(c);
    }
    EXPECT_EQ(take(), (Log{"fx pause Effects", "fx resume Effects", "fx stop Effects",
                           "jingle pause", "jingle resume",  // nothing loaded: no unload
                           "music pause", "music resume", "music unload", "fx pause Ambient",
                           "fx resume Ambient", "fx stop Ambient"}));
    // The music player was unloaded above and is still updated: updates do not depend on a loaded
    // file.
    manager->update();
    EXPECT_EQ(take(), (Log{"music update", "jingle update", "fx update"}));
}

TEST_F(AudioManagerTest, TearsDownJingleThenEffectsThenMusic) {
    manager->playJingle(LevelComplete);
    take();
    // Only the jingle is loaded, so only it is unloaded before deletion. The effects player has
    // both its categories stopped first.
    manager.reset();
    EXPECT_EQ(take(), (Log{"jingle unload", "jingle deleted", "fx stop Effects", "fx stop Ambient",
                           "fx deleted", "music deleted"}));
}

// Each player may be null.
TEST(AudioManagerWithoutPlayers, EveryCallDoesNothing) {
    AudioManager manager(nullptr, nullptr, nullptr, nullptr);
    manager.update();
    manager.playCue(Jump);
    manager.stopCue(Jump);
    manager.playAmbience(ForestFallsAmbience);
    manager.playMusic(Title);
    manager.playMusicByName("x");
    manager.playJingle(LevelComplete);
    manager.stopMusic();
    manager.stopJingle();
    for (AudioCategory c : {Effects, Jingles, Music, Ambient}) {
        manager.setVolume(c, 0.5f);
        manager.stop(c);
        manager.pause(c);
        manager.resume(c);
        // With no player to ask, the value must come from the manager itself.
        EXPECT_EQ(manager.getVolume(c), 0.5f);
    }
    EXPECT_EQ(manager.getMusicPlayer(), nullptr);
    EXPECT_FALSE(manager.hasEffectsPlayer());
}

}  // namespace
}  // namespace pollimo::audio
