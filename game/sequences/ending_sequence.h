// The ending after the last normal level, from "ending/ending.xml".
#pragma once

#include "game/sequences/sequence.h"

namespace pollimo::sequences {

class EndingSequence : public Sequence {
public:
    EndingSequence();

private:
    void onClosingStarted() override;
};

}  // namespace pollimo::sequences
