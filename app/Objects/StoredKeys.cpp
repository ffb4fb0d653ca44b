#include "Objects/StoredKeys.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "Objects/MapProgress.h"
#include "Objects/ProgressRules.h"
#include "states/PegSolitareRules.h"

namespace storedkeys {
namespace {

// A whole number that fits 32 bits (a real with no fraction counts: some encoders write 5.0).
std::optional<int> whole(const engine::Value& v) {
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (v.isInt()) {
        const int64_t i = v.asInt();
        if (i >= int64_t(kMin) && i <= int64_t(kMax)) return int(i);
    } else if (v.isReal()) {
        const double d = v.asReal();
        if (std::isfinite(d) && d == std::floor(d) && d >= kMin && d <= kMax) return int(d);
    }
    return std::nullopt;
}

std::function<bool(const engine::Value&)> inRange(int lo, int hi) {
    return [lo, hi](const engine::Value& v) {
        const auto n = whole(v);
        return n && *n >= lo && *n <= hi;
    };
}

constexpr int kTop = std::numeric_limits<int>::max();

bool level(const engine::Value& v) {
    const auto n = whole(v);
    // A bubble index, or the marker a map change writes first.
    return n && (*n >= 0 || MapProgress::movingTarget(*n) != 0);
}

bool topTile(const engine::Value& v) {
    const auto n = whole(v);
    return n && *n >= 2 && (*n & (*n - 1)) == 0;  // a tile: a power of two
}

bool flags(const engine::Value& v) {
    if (!v.isList() || v.asList().size() > 4) return false;
    for (const auto& f : v.asList())
        if (!f.isBool()) return false;
    return true;
}

bool characterCoins(const engine::Value& v) {
    if (!v.isList() || v.asList().size() != 4) return false;
    const auto paid = inRange(0, ProgressRules::kCharacterPrice);
    for (const auto& n : v.asList())
        if (!paid(n)) return false;
    return true;
}

// The room's entries are each read on their own (one the build does not know is kept as it is);
// the value itself must be a list.
bool room(const engine::Value& v) { return v.isList(); }

struct Rule {
    std::string_view key;
    std::function<bool(const engine::Value&)> accepts;
};

const Rule kRules[] = {
    {"numberOfCoins", inRange(0, kTop)},
    {"levelNow", level},
    {"mapNumber", inRange(1, MapProgress::kLastMap)},
    {"totallevel", inRange(0, kTop)},
    {"whichCharacter", inRange(1, 8)},
    {"whichCloseGotOpend", flags},
    {kCharacterCoins, characterCoins},
    {"stampsLocationsAndType", room},
    {"pegSolitareHighScore", inRange(1, pegsolitare::kStartBalls)},
    {"A2048TopScore", topTile},
    {"playedHanoi", inRange(99, 99)},
    {"slidePuzzlePlayes", inRange(99, 99)},
    {"volumeFirstTime", inRange(1, 1)},
};

}  // namespace

bool accepts(const std::string& key, const engine::Value& value) {
    for (const auto& rule : kRules)
        if (rule.key == key) return rule.accepts(value);
    return true;
}

}  // namespace storedkeys
