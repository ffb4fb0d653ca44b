// The rules of walking the world map, with no scene: which map and bubble the child is on, how
// the bubble numbers run on, the count of units paid into the next bubble and its fill stage, and
// what an advance leads to. Map wires these to nodes, tweens, sounds and storage.
#pragma once
#include <optional>
#include <vector>

#include "Objects/MapCurrentLevel.h"
#include "Objects/mapElement.h"

class MapProgress {
public:
    static constexpr int kLastMap = 13;
    // On the last map the child stops at this bubble index: its price ends the game's road.
    static constexpr int kLastLevelOnLastMap = 8;

    int mapNumber = 1;
    int levelNow = 0;    // current bubble on the current map, from 0
    int totallevel = 0;  // bubbles on all earlier maps
    int levelNumber = 0; // bubbles laid out on the current map
    int bubbleFill = 0;  // fill stage of the next bubble
    std::vector<mapElement> mapElements;
    std::optional<MapCurrentLevel> mapCurrentStep;

    // Start-up from stored values (-1 when missing; a missing map is map 1). Values that cannot
    // be right (a map outside 1..13, a bubble the child can never stand on) fall back to the
    // start of that map, and the bubble offset follows from the map. An app ended between the
    // writes of a map change restores to the new map's first bubble: "levelNow" holds
    // movingTo(new map) until the change is written whole, and a map's last bubble (where an
    // earlier version's change could stop) is read as the next map's first.
    void restore(int storedMap, int storedLevel, int storedTotal);

    // What a start must write to make the stored values say what restore() made of them: after
    // an interrupted map change, the rest of the change, in its own order ("levelNow" as the
    // marker, "mapNumber", "levelNow"), or the next write of "levelNow" alone would pair the new
    // map's bubble with the old map. Nothing when they already say it.
    struct Write {
        const char* key;
        int value;
    };
    std::vector<Write> repairs(int storedMap, int storedLevel) const;

    // The "levelNow" a map change writes first: on either map it reads as the new map's bubble 0.
    static constexpr int movingTo(int map) { return kMovingBase - map; }
    static constexpr int movingTarget(int storedLevel) {
        return storedLevel <= movingTo(2) && storedLevel >= movingTo(kLastMap) ? kMovingBase - storedLevel : 0;
    }

    // The bookkeeping part of laying out the current map's bubbles.
    void layOut();
    int bubbleNumber(int index) const { return totallevel + index + 1; }
    int lastIndex() const { return int(mapElements.size()) - 1; }
    bool finished() const { return mapNumber == kLastMap && levelNow == kLastLevelOnLastMap; }

    struct Booking {
        int shownStage = -1;     // fill picture to show on the next bubble, -1: no change
        bool reachedPrice = false;
    };
    // One unit of progress into the next bubble.
    Booking book();

    enum class Advance { Finished, NextBubble, NextMap };
    struct AdvanceResult {
        Advance kind;
        int reached;  // bubble index the child reached (the last index for NextMap)
    };
    AdvanceResult advance();

    // The next map's picture has arrived: its rows replace the old ones while it slides in.
    void startNewMap();
    // It is in place: the child stands on its first bubble (laid out next).
    void finishScroll();

    static int totalBefore(int map);  // bubbles on maps 1 .. map-1

private:
    static constexpr int kMovingBase = -100;
};
