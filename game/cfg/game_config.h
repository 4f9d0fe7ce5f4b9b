// The game's tuning values: the config store "config/config.bcfg", loaded on
// first use, with readers that give neutral values for missing keys.
#pragma once

#include <memory>
#include <string>

#include "core/cfg/config_hive.h"
#include "core/math/color.h"
#include "core/math/vector.h"
#include "game/common/types.h"

namespace pollimo::cfg {

std::shared_ptr<kx::cfg::ConfigHive> getConfig();

// 0, 0.0 or an empty text for a missing key or a missing store.
s32 getInteger(const std::string& key);
float getReal(const std::string& key);
std::string getString(const std::string& key);
bool hasInteger(const std::string& key);

// {key.x, key.y}
kx::math::Point2 getPoint(const std::string& key);
// Bytes of key.r, .g, .b, .a; a missing channel is 0.
kx::math::ColorRGBA getColor(const std::string& key);

// Tests and tools put a store of their own in place (null forgets it, so the
// next use loads the file again).
void setConfig(std::shared_ptr<kx::cfg::ConfigHive> hive);
void releaseConfig();

}  // namespace pollimo::cfg
