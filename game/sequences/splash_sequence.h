// The screens shown at program start, from "splash/splash.xml".
#pragma once

#include "game/sequences/sequence.h"

namespace pollimo::sequences {

class SplashSequence : public Sequence {
public:
    SplashSequence();
    bool hasStartedMusic() const { return musicStarted_; }

private:
    void beforeSkipTest() override;
    void advance(bool skipped) override;
    bool musicStarted_ = false;
};

}  // namespace pollimo::sequences
