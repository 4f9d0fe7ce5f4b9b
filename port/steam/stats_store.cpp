#include "port/steam/stats_store.h"

#include <charconv>

#include "port/steam/text_lines.h"

namespace port::steam {

namespace {

constexpr size_t kMaxStoreBytes = 1024 * 1024;

const char* kindName(StatKind kind) {
    switch (kind) {
        case StatKind::Int: return "int";
        case StatKind::Float: return "float";
        case StatKind::AvgRate: return "avgrate";
    }
    return "int";
}

bool kindFromName(const std::string& s, StatKind& out) {
    if (s == "int")
        out = StatKind::Int;
    else if (s == "float")
        out = StatKind::Float;
    else if (s == "avgrate")
        out = StatKind::AvgRate;
    else
        return false;
    return true;
}

template <class T>
std::string text(T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

bool StatsStore::validName(const std::string& name) {
    if (name.empty() || name.size() > 128) {
        return false;
    }
    for (unsigned char c : name) {
        if (c <= ' ' || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool StatsStore::parse(const std::string& content) {
    if (content.size() > kMaxStoreBytes) {
        return false;
    }
    forEachLine(content, [&](std::string_view line) {
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') {
            return;
        }
        if (w[0] == "stat" && w.size() >= 4 && validName(w[1])) {
            StatValue v;
            if (!kindFromName(w[2], v.kind))
                return;
            bool ok = false;
            if (v.kind == StatKind::Int) {
                ok = w.size() == 4 && parseNumber(w[3], v.intValue);
            } else if (v.kind == StatKind::Float) {
                ok = w.size() == 4 && parseNumber(w[3], v.floatValue);
            } else {
                ok = w.size() == 6 && parseNumber(w[3], v.floatValue) &&
                     parseNumber(w[4], v.rateCount) && parseNumber(w[5], v.rateSeconds);
            }
            if (!ok)
                return;
            auto def = definedStats_.find(w[1]);
            if (def != definedStats_.end() && stats_[w[1]].kind != v.kind)
                return;
            stats_[w[1]] = v;
        } else if (w[0] == "achievement" && w.size() == 4 && validName(w[1])) {
            AchievementValue a;
            if ((w[2] != "0" && w[2] != "1") || !parseNumber(w[3], a.unlockTime))
                return;
            a.achieved = w[2] == "1";
            achievements_[w[1]] = a;
        }
    });
    return true;
}

std::string StatsStore::serialise() const {
    std::string out = "# stats and achievements of the local store service\n";
    for (const auto& [name, v] : stats_) {
        out += "stat " + name + " " + kindName(v.kind) + " ";
        if (v.kind == StatKind::Int) {
            out += text(v.intValue);
        } else if (v.kind == StatKind::Float) {
            out += text(v.floatValue);
        } else {
            out += text(v.floatValue) + " " + text(v.rateCount) + " " + text(v.rateSeconds);
        }
        out += "\n";
    }
    for (const auto& [name, a] : achievements_) {
        out += "achievement " + name + (a.achieved ? " 1 " : " 0 ") + text(a.unlockTime) + "\n";
    }
    return out;
}

bool StatsStore::defineStat(const std::string& name, StatKind kind) {
    if (!validName(name)) {
        return false;
    }
    auto it = stats_.find(name);
    if (definedStats_.count(name) != 0) {
        return it->second.kind == kind;
    }
    if (it != stats_.end() && it->second.kind != kind) {
        // A stored value of another kind cannot be read as this stat.
        stats_.erase(it);
        it = stats_.end();
    }
    if (it == stats_.end()) {
        StatValue v;
        v.kind = kind;
        stats_[name] = v;
    }
    definedStats_[name] = true;
    return true;
}

bool StatsStore::defineAchievement(const std::string& name, const std::string& displayName,
                                   const std::string& description) {
    if (!validName(name)) {
        return false;
    }
    definedAchievements_[name] =
        AchievementInfo{displayName.empty() ? name : displayName, description};
    achievements_.try_emplace(name);
    return true;
}

const StatValue* StatsStore::stat(const std::string& name) const {
    if (definedStats_.count(name) == 0)
        return nullptr;
    auto it = stats_.find(name);
    return it == stats_.end() ? nullptr : &it->second;
}

StatValue* StatsStore::stat(const std::string& name) {
    return const_cast<StatValue*>(static_cast<const StatsStore*>(this)->stat(name));
}

const AchievementValue* StatsStore::achievement(const std::string& name) const {
    if (definedAchievements_.count(name) == 0)
        return nullptr;
    auto it = achievements_.find(name);
    return it == achievements_.end() ? nullptr : &it->second;
}

const AchievementInfo* StatsStore::achievementInfo(const std::string& name) const {
    auto it = definedAchievements_.find(name);
    return it == definedAchievements_.end() ? nullptr : &it->second;
}

bool StatsStore::unlock(const std::string& name, kx::u64 time) {
    if (definedAchievements_.count(name) == 0)
        return false;
    AchievementValue& a = achievements_[name];
    if (a.achieved)
        return false;
    a.achieved = true;
    a.unlockTime = time;
    dirty_ = true;
    newUnlocks_.push_back(name);
    return true;
}

bool StatsStore::clear(const std::string& name) {
    if (definedAchievements_.count(name) == 0)
        return false;
    AchievementValue& a = achievements_[name];
    if (!a.achieved)
        return false;
    a = AchievementValue{};
    dirty_ = true;
    return true;
}

std::vector<std::string> StatsStore::takeNewUnlocks() {
    std::vector<std::string> out;
    out.swap(newUnlocks_);
    return out;
}

}  // namespace port::steam
