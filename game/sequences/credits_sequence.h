// The credits, from the front-end menu: "credits/credits_completed.xml" once
// the game is completed, else "credits/credits_normal.xml".
#pragma once

#include "game/sequences/sequence.h"

namespace pollimo::sequences {

class CreditsSequence : public Sequence {
public:
    CreditsSequence();

private:
    void onClosingStarted() override;
};

}  // namespace pollimo::sequences
