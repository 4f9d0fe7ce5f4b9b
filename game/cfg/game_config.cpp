#include "game/cfg/game_config.h"

#include "core/fs/fs.h"
#include "game/paths/paths.h"

namespace pollimo::cfg {

namespace {

std::shared_ptr<kx::cfg::ConfigHive> hive;
// Set once the file was there: a file that cannot be read is not parsed again at
// every lookup, while a missing one is looked for again until it appears.
bool looked = false;

}  // namespace

std::shared_ptr<kx::cfg::ConfigHive> getConfig() {
    if (!looked) {
        const std::string path = paths::getBasePath() + "config/config.bcfg";
        if (kx::fs::fileExists(path, 0)) {
            looked = true;
            hive = kx::cfg::ConfigHive::load(path);
        }
    }
    return hive;
}

s32 getInteger(const std::string& key) {
    const auto c = getConfig();
    return c ? c->getInteger(c->getIntegerHandle(key)) : 0;
}

float getReal(const std::string& key) {
    const auto c = getConfig();
    return c ? c->getReal(c->getRealHandle(key)) : 0.0f;
}

std::string getString(const std::string& key) {
    const auto c = getConfig();
    const char* text = c ? c->getString(c->getStringHandle(key)) : nullptr;
    return text ? text : "";
}

bool hasInteger(const std::string& key) {
    const auto c = getConfig();
    return c && c->getIntegerHandle(key) >= 0;
}

kx::math::Point2 getPoint(const std::string& key) {
    return {getInteger(key + ".x"), getInteger(key + ".y")};
}

kx::math::ColorRGBA getColor(const std::string& key) {
    kx::math::ColorRGBA color;
    color.r = u8(getInteger(key + ".r"));
    color.g = u8(getInteger(key + ".g"));
    color.b = u8(getInteger(key + ".b"));
    color.a = u8(getInteger(key + ".a"));
    return color;
}

void setConfig(std::shared_ptr<kx::cfg::ConfigHive> replacement) {
    hive = std::move(replacement);
    looked = hive != nullptr;
}

void releaseConfig() {
    hive.reset();
    looked = false;
}

}  // namespace pollimo::cfg
