// The sticker room's rules without nodes or sounds: sticker names and sizes, the three offers of a
// visit, the dragged corner, the bound that keeps every sticker findable, and the stored records
// with their reading of damaged input. `Stamps` and `BuyStamps` drive it.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Objects/StampsOneStamp.h"
#include "StampsLayout.h"
#include "engine/Geometry.h"
#include "engine/Value.h"

class StampsRules {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)

    static constexpr int cheapPrice = 80, midPrice = 130, highPrice = 170;
    static constexpr double kBubbleW = stampsLayout::kBubbleW;  // an offer bubble, of the stage width
    static constexpr double kLargeOfBubble = 0.7;  // a large sticker, of the bubble's width
    static constexpr double kDragOffsetX = 0.01;   // the finger is this far right of the corner, of W

    // "c", "b" or "a" followed by 1..17, nothing else.
    static bool isSticker(std::string_view name);
    static bool largeWhenBought(std::string_view name);
    static bool largeWhenLoaded(std::string_view name);
    // Side of the square sticker on a stage W pixels wide.
    static float side(float stageW, bool large);

    struct Offer {
        std::string picName;
        int price;
    };
    // The three offers of a visit, left to right: "c", "b", "a", each + round(random * 16 + 1).
    static std::array<Offer, 3> drawOffers(const RandomSource& random);
    static int drawNumber(double r);  // round(r * 16 + 1), halves up: 1..17

    // The corner of a dragged sticker for a finger at `finger`.
    static engine::Point dragCorner(engine::Point finger, float stageW);
    // The corner moved just enough that the sticker's centre lies on the stage: at least a quarter
    // of it stays in view, so a child can always take hold of it again.
    static engine::Point keepOnStage(engine::Point corner, float side, float stageW, float stageH);

    // A record of a sticker lying at `corner` (fractions cut off).
    static StampsOneStamp record(const std::string& name, engine::Point corner);
    // The stored form: the entries kept as they were, then an array of records {"textureStamp",
    // "stampX", "stampY"}.
    static engine::ValueList toStored(const std::vector<StampsOneStamp>& room, const engine::ValueList& kept = {});
    // Back from storage. An entry that is not a record, names no sticker of this build or has no
    // usable corner is left out; the others load, so one such entry does not empty the room.
    static std::vector<StampsOneStamp> fromStored(const engine::ValueList& stored);
    // The entries fromStored leaves out, as they are: a sticker a newer build sells is not lost
    // when this one writes the room.
    static engine::ValueList notShown(const engine::ValueList& stored);
};
