// The cue engine over the real FACT on SDL's dummy driver, fed with banks
// from our writers, and with malformed ones that must never reach FACT.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "port/xact3/cue_engine.h"
#include "port/xact3/mapped_file.h"
#include "tests/port/xact3/bank_fixtures.h"

namespace kx::port::xact3 {
namespace {

using Bytes = std::vector<u8>;

// Runs the engine's work until `done` holds, for at most two seconds.
bool workUntil(CueEngine& engine, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        engine.doWork();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class CueEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = CueEngine::create();
        ASSERT_TRUE(engine);
        ASSERT_EQ(engine->initialize(250, test::settingsFile()), kOk);
    }
    void loadBanks() {
        ASSERT_EQ(engine->createInMemoryWaveBank(xwb.data(), xwb.size(), waveBank), kOk);
        ASSERT_EQ(engine->createSoundBank(xsb.data(), xsb.size(), soundBank), kOk);
    }

    Bytes xwb = test::waveBankFile();
    Bytes xsb = test::soundBankFile();
    std::unique_ptr<CueEngine> engine;
    std::unique_ptr<WaveBank> waveBank;
    std::unique_ptr<SoundBank> soundBank;
};

TEST_F(CueEngineTest, CategoriesComeFromTheSettings) {
    EXPECT_EQ(engine->getCategory("Global"), 0);
    EXPECT_EQ(engine->getCategory("Music"), 2);
    EXPECT_EQ(engine->getCategory("Effects"), test::kEffects);
    EXPECT_EQ(engine->getCategory("Ambient"), test::kAmbient);
    EXPECT_EQ(engine->getCategory("Voices"), kCategoryInvalid);
    EXPECT_EQ(engine->stop(5, 0), kErrInvalidCategory);
    EXPECT_EQ(engine->setVolume(kCategoryInvalid, 1.0f), kErrInvalidCategory);
    EXPECT_EQ(engine->initialize(250, {}), kErrAlreadyInitialized);
}

// SDL's dummy driver opens one device at a time: one engine at a time here.
TEST_F(CueEngineTest, WithoutSettingsOnlyTheDefaultCategories) {
    engine.reset();
    auto bare = CueEngine::create();
    ASSERT_EQ(bare->initialize(250, {}), kOk);
    EXPECT_EQ(bare->getCategory("Music"), 2);
    EXPECT_EQ(bare->getCategory("Effects"), kCategoryInvalid);
    // Its cues would name categories the engine does not have.
    std::unique_ptr<SoundBank> bank;
    EXPECT_EQ(bare->createSoundBank(xsb.data(), xsb.size(), bank), kErrInvalidData);
    const Bytes plain = test::soundBankFile("plain", "sfx", {{"beep", 0, 1, false}});
    EXPECT_EQ(bare->createSoundBank(plain.data(), plain.size(), bank), kOk);
}

// The dummy driver's one device is taken: the second start fails, and that
// engine is destroyed and refuses a retry without touching what FACT freed.
TEST_F(CueEngineTest, AnEngineWhoseStartFailedIsDestroyedSafely) {
    auto second = CueEngine::create();
    ASSERT_TRUE(second);
    EXPECT_NE(second->initialize(250, test::settingsFile()), kOk);
    EXPECT_EQ(second->initialize(250, test::settingsFile()), kErrInvalidUsage);
    second.reset();
    loadBanks();
    EXPECT_EQ(soundBank->getCueIndex("beep"), 0);
}

TEST_F(CueEngineTest, MalformedSettingsNeverReachTheEngine) {
    engine.reset();
    auto fresh = CueEngine::create();
    Bytes bad = test::settingsFile();
    bad.resize(bad.size() - 3);
    EXPECT_EQ(fresh->initialize(250, bad), kErrInvalidData);
    // The engine was not touched: it still initialises.
    EXPECT_EQ(fresh->initialize(250, test::settingsFile()), kOk);
}

TEST_F(CueEngineTest, CueFindsItsBankAndPlays) {
    loadBanks();
    EXPECT_EQ(soundBank->getCueIndex("beep"), 0);
    EXPECT_EQ(soundBank->getCueIndex("hum"), 1);
    EXPECT_EQ(soundBank->getCueIndex("nothing"), kIndexInvalid);
    EXPECT_EQ(soundBank->play(0), kOk);
    EXPECT_TRUE(soundBank->isInUse());
    // The 0.1 s beep ends by itself and its cue goes.
    EXPECT_TRUE(workUntil(*engine, [&] { return !soundBank->isInUse(); }));
    EXPECT_EQ(soundBank->play(7), kErrInvalidCueIndex);
}

TEST_F(CueEngineTest, LoopingCuePausesResumesAndStops) {
    loadBanks();
    std::unique_ptr<Cue> hum;
    ASSERT_EQ(soundBank->prepare(1, hum), kOk);
    ASSERT_EQ(hum->play(), kOk);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // longer than the wave
    engine->doWork();
    EXPECT_TRUE(hum->getState() & kStatePlaying);
    EXPECT_EQ(engine->pause(test::kAmbient, true), kOk);
    EXPECT_TRUE(hum->getState() & kStatePaused);
    EXPECT_EQ(engine->pause(test::kEffects, false), kOk);
    EXPECT_TRUE(hum->getState() & kStatePaused);  // another category
    EXPECT_EQ(engine->pause(test::kAmbient, false), kOk);
    EXPECT_FALSE(hum->getState() & kStatePaused);
    EXPECT_EQ(engine->setVolume(test::kAmbient, 0.5f), kOk);
    EXPECT_EQ(engine->stop(test::kAmbient, kStopImmediate), kOk);
    EXPECT_TRUE(workUntil(*engine, [&] { return (hum->getState() & kStatePlaying) == 0; }));
}

TEST_F(CueEngineTest, CueWithoutItsWavesDoesNotPlay) {
    ASSERT_EQ(engine->createSoundBank(xsb.data(), xsb.size(), soundBank), kOk);
    EXPECT_EQ(soundBank->play(0), kErrNoWaveBank);
    const Bytes other = test::waveBankFile("other");
    std::unique_ptr<WaveBank> otherBank;
    ASSERT_EQ(engine->createInMemoryWaveBank(other.data(), other.size(), otherBank), kOk);
    EXPECT_EQ(soundBank->play(0), kErrNoWaveBank);

    const Bytes far = test::soundBankFile("far", "sfx", {{"far", 5, 3, false}});
    std::unique_ptr<SoundBank> farBank;
    ASSERT_EQ(engine->createSoundBank(far.data(), far.size(), farBank), kOk);
    ASSERT_EQ(engine->createInMemoryWaveBank(xwb.data(), xwb.size(), waveBank), kOk);
    EXPECT_EQ(farBank->play(0), kErrInvalidWaveIndex);
    EXPECT_EQ(soundBank->play(0), kOk);
    // A second wave bank of the same name would make cues ambiguous.
    std::unique_ptr<WaveBank> twin;
    EXPECT_EQ(engine->createInMemoryWaveBank(xwb.data(), xwb.size(), twin), kErrInvalidUsage);
    EXPECT_EQ(waveBank->destroy(), kOk);
    EXPECT_EQ(soundBank->play(0), kErrNoWaveBank);
}

TEST_F(CueEngineTest, BanksLeftAtShutdownAreForgotten) {
    loadBanks();
    std::unique_ptr<Cue> hum;
    ASSERT_EQ(soundBank->prepare(1, hum), kOk);
    EXPECT_EQ(hum->play(), kOk);
    EXPECT_EQ(engine->shutDown(), kOk);
    EXPECT_EQ(soundBank->destroy(), kOk);  // already gone with the engine
    EXPECT_EQ(soundBank->play(0), kErrInvalidUsage);
    EXPECT_EQ(hum->getState(), 0u);
    EXPECT_EQ(engine->doWork(), kErrNotInitialized);
}

// Random byte changes: whatever passes the checks must be safe for FACT,
// so every accepted mutant is loaded and each of its cues played.
TEST_F(CueEngineTest, MutatedBanksAreRefusedOrSafe) {
    std::mt19937 rng(12345);
    int accepted = 0;
    auto mutate = [&](Bytes b) {
        const int changes = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < changes; ++i)
            b[rng() % b.size()] = static_cast<u8>(rng());
        return b;
    };
    ASSERT_EQ(engine->createInMemoryWaveBank(xwb.data(), xwb.size(), waveBank), kOk);
    for (int round = 0; round < 1500; ++round) {
        const Bytes sb = mutate(xsb);
        std::unique_ptr<SoundBank> bank;
        if (engine->createSoundBank(sb.data(), sb.size(), bank) == kOk) {
            ++accepted;
            for (u16 cue = 0; cue < 2; ++cue)
                bank->play(cue);
            engine->doWork();
            bank.reset();
        }
    }
    waveBank.reset();
    ASSERT_EQ(engine->createSoundBank(xsb.data(), xsb.size(), soundBank), kOk);
    for (int round = 0; round < 1500; ++round) {
        const Bytes wb = mutate(xwb);
        std::unique_ptr<WaveBank> bank;
        if (engine->createInMemoryWaveBank(wb.data(), wb.size(), bank) == kOk) {
            ++accepted;
            for (u16 cue = 0; cue < 2; ++cue)
                soundBank->play(cue);
            engine->doWork();
            engine->stop(test::kEffects, kStopImmediate);
            engine->stop(test::kAmbient, kStopImmediate);
            engine->doWork();
            bank.reset();
        }
    }
    EXPECT_GT(accepted, 0);  // some mutants only touch names or samples
}

TEST(MappedFile, MapsAWholeFile) {
    const std::string path = ::testing::TempDir() + "mapped_file_test.bin";
    const Bytes content = test::waveBankFile();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), content.size());
    auto mapped = MappedFile::open(path);
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->size(), content.size());
    EXPECT_EQ(Bytes(mapped->data(), mapped->data() + mapped->size()), content);
    std::remove(path.c_str());
    EXPECT_FALSE(MappedFile::open(path));
}

}  // namespace
}  // namespace kx::port::xact3
