// What the splash, the credits and the ending share: screens read from an XML
// file, shown one after the other for their time, skippable after their
// minimum, and a closing fade to black.
#pragma once

#include <string>
#include <vector>

#include "core/xml/xml_node.h"
#include "game/sequences/sequence_screen.h"

namespace pollimo::sequences {

class Sequence {
public:
    virtual ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    virtual void update(float dt);
    void render();
    virtual bool isFinished() const;

    const std::vector<SequenceScreen>& getScreens() const { return screens_; }
    s32 getIndex() const { return index_; }
    s32 getFade() const { return fade_; }
    s32 getFadeSpeed() const { return fadeSpeed_; }
    bool isClosing() const { return closing_; }

    // The skip input of this frame; the input controller's menu action or
    // pointer click unless a test puts its own in place.
    static bool (*skipInput)();

protected:
    explicit Sequence(bool splash) : splash_(splash) {}

    // Reads base path + file; false (and no screens) when it cannot be read
    // or its root has another name.
    bool read(const std::string& file, const std::string& rootName);
    // Gives every screen its scenery at the screen's size.
    void loadSceneries();
    // Moves past the current screen; the splash may skip a group.
    virtual void advance(bool skipped);
    virtual void onClosingStarted() {}
    // Runs each frame before the current screen is tested for its end.
    virtual void beforeSkipTest() {}
    // The music follows the fade.
    virtual void onFadeChanged();
    void startClosing();
    bool past() const { return index_ >= s32(screens_.size()); }
    bool shown(const SequenceScreen& s) const { return s.shoebox && (!splash_ || s.active); }

    std::vector<SequenceScreen> screens_;
    s32 index_ = 0;
    u64 screenStart_ = 0;
    u64 time_ = 0;
    s32 fadeSpeed_ = 10;
    s32 fade_ = 0;
    bool opening_ = false;
    bool closing_ = false;
    const bool splash_;

private:
    void readScreen(const kx::xml::XmlNode& node, s32 group, bool& stop);
};

// The profile's music volume as a 0..1 factor, 0.75 without a profile.
float profileMusicVolume();

}  // namespace pollimo::sequences
