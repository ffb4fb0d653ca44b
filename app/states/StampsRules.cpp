/*
 * Turns sticker names, sizes and corners into plain values for the screen and for storage. Reading
 * back hangs on one check, readEntry: fromStored takes the entries that pass and notShown those
 * that fail, so together they account for the whole stored list. Corners lose their fraction in
 * record on the way out and are held to the int range on the way in.
 */
#include "states/StampsRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "Stickers.h"

namespace {

// A stored coordinate: a whole number, or a real cut to one; out-of-range values are held at the
// int range (the stage bound then brings them into view). Anything else is unusable.
std::optional<int> storedCoordinate(const engine::Value& v) {
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // The clamp runs in 64 bits before the cast, so a stored 3000000000 becomes 2147483647 instead
    // of wrapping.
    if (v.isInt()) return int(std::clamp<int64_t>(v.asInt(), int64_t(kMin), int64_t(kMax)));
    if (v.isReal() && std::isfinite(v.asReal())) return int(std::clamp(std::trunc(v.asReal()), kMin, kMax));
    return std::nullopt;
}

std::optional<StampsOneStamp> readEntry(const engine::Value& v) {
    if (!v.isMap()) return std::nullopt;
    const auto& name = v["textureStamp"];
    // The type is tested before asString. A number outside the set, such as "c18", fails here too,
    // so its entry ends up in notShown.
    if (!name.isString() || !StampsRules::isSticker(name.asString())) return std::nullopt;
    const auto x = storedCoordinate(v["stampX"]), y = storedCoordinate(v["stampY"]);
    if (!x || !y) return std::nullopt;
    return StampsOneStamp{name.asString(), *x, *y};
}

int cutFraction(float v) {
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    return std::isfinite(v) ? int(std::clamp(std::trunc(double(v)), kMin, kMax)) : 0;
}

}  // namespace

bool StampsRules::isSticker(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) return false;
    const bool tier = std::any_of(stickers::kTiers.begin(), stickers::kTiers.end(),
                                  [&](const stickers::Tier& t) { return t.letter == name[0]; });
    // A leading zero is refused, so a sticker has one spelling: "c1" passes and "c01" does not.
    if (!tier || name[1] == '0') return false;
    int k = 0;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data() + 1, end, k);
    // The number must use up the whole tail, so "c1x" fails although it starts well; "c-1" parses
    // and falls to the range test.
    return error == std::errc{} && at == end && k >= 1 && k <= stickers::kPerTier;
}

bool StampsRules::largeWhenBought(std::string_view name) {
    const auto& large = stickers::kLargeWhenBought;
    return std::find(large.begin(), large.end(), name) != large.end();
}

bool StampsRules::largeWhenLoaded(std::string_view name) {
    return largeWhenBought(name) || name == stickers::kAlsoLargeWhenLoaded;
}

float StampsRules::side(float stageW, bool large) {
    const double big = kLargeOfBubble * kBubbleW * stageW;
    return float(large ? big : big / 2);
}

// r = 0 gives floor(1.5) = 1, r = 0.5 gives 9 and r just below 1 gives 17; the two end numbers
// come up half as often as the others.
int StampsRules::drawNumber(double r) { return int(std::floor(r * (stickers::kPerTier - 1) + 1 + 0.5)); }

std::array<StampsRules::Offer, 3> StampsRules::drawOffers(const RandomSource& random) {
    std::array<Offer, 3> offers;
    for (size_t i = 0; i < offers.size(); ++i) {
        const auto& tier = stickers::kTiers[i];
        offers[i] = {std::string(1, tier.letter) + std::to_string(drawNumber(random())), tier.price};
    }
    return offers;
}

engine::Point StampsRules::dragCorner(engine::Point finger, float stageW) {
    return {float(finger.x - kDragOffsetX * stageW), finger.y};
}

engine::Point StampsRules::keepOnStage(engine::Point corner, float side, float stageW, float stageH) {
    const float half = side / 2;
    // With side 100 on a stage 800 wide a corner is held between -50 and 750, which puts the
    // centre between 0 and 800. A value that is not finite goes to -half, since clamp would pass
    // NaN through.
    auto bound = [half](float v, float extent) {
        if (!std::isfinite(v)) return -half;
        return std::clamp(v, -half, std::max(-half, extent - half));
    };
    return {bound(corner.x, stageW), bound(corner.y, stageH)};
}

StampsOneStamp StampsRules::record(const std::string& name, engine::Point corner) {
    return {name, cutFraction(corner.x), cutFraction(corner.y)};
}

engine::ValueList StampsRules::toStored(const std::vector<StampsOneStamp>& room, const engine::ValueList& kept) {
    // Kept entries go first and the room follows in its own order, which fromStored preserves on
    // the next read.
    engine::ValueList list = kept;
    list.reserve(kept.size() + room.size());
    for (const auto& s : room) {
        engine::Value v;
        v.set("textureStamp", s.textureStamp);
        v.set("stampX", s.stampX);
        v.set("stampY", s.stampY);
        list.push_back(std::move(v));
    }
    return list;
}

std::vector<StampsOneStamp> StampsRules::fromStored(const engine::ValueList& stored) {
    std::vector<StampsOneStamp> room;
    room.reserve(stored.size());
    for (const auto& v : stored)
        if (auto s = readEntry(v)) room.push_back(std::move(*s));
    return room;
}

engine::ValueList StampsRules::notShown(const engine::ValueList& stored) {
    engine::ValueList kept;
    for (const auto& v : stored)
        if (!readEntry(v)) kept.push_back(v);
    return kept;
}
