// One screen of a sequence: a scenery shown between a minimum and a maximum time.
#pragma once

#include <memory>
#include <string>

#include "game/common/types.h"
#include "game/shoebox/shoebox.h"

namespace pollimo::sequences {

struct SequenceScreen {
    u64 minTime = 0;  // seconds
    u64 maxTime = 0;  // seconds
    std::unique_ptr<shoebox::Shoebox> shoebox;
    std::string filename;
    // Splash screens only.
    bool startMusic = false;
    s32 group = 0;
    bool skipGroup = false;
    bool allowHome = true;
    bool active = true;
};

}  // namespace pollimo::sequences
