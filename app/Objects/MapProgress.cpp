#include "Objects/MapProgress.h"

#include "Objects/LevelTable.h"
#include "Objects/ProgressRules.h"

int MapProgress::totalBefore(int map) {
    int total = 0;
    for (int m = 1; m < map; ++m) total += int(LevelTable::rows(m).size());
    return total;
}

void MapProgress::restore(int storedMap, int storedLevel, int storedTotal) {
    // "mapNumber" is first written at the first change of maps: missing, it is map 1, and the
    // bubble reached on it still counts.
    if (storedMap == -1) storedMap = 1;
    // Ended between the writes of a map change: on the old map or already on the new one.
    if (const int target = movingTarget(storedLevel); target && (storedMap == target - 1 || storedMap == target)) {
        storedMap = target;
        storedLevel = 0;
    }
    const bool knownMap = storedMap >= 1 && storedMap <= kLastMap;
    mapNumber = knownMap ? storedMap : 1;
    mapElements = LevelTable::rows(mapNumber);
    if (knownMap && mapNumber < kLastMap && storedLevel == lastIndex()) {
        mapElements = LevelTable::rows(++mapNumber);
        storedLevel = 0;
    }
    // The child never stands on a map's last bubble.
    levelNow = knownMap && storedLevel >= 0 && storedLevel < lastIndex() ? storedLevel : 0;
    const int derived = totalBefore(mapNumber);
    totallevel = storedTotal == derived ? storedTotal : derived;
    levelNumber = 0;
    bubbleFill = 0;
}

std::vector<MapProgress::Write> MapProgress::repairs(int storedMap, int storedLevel) const {
    // A first run on map 1 has no "mapNumber" yet, and needs none.
    const bool mapSaid = storedMap == mapNumber || (storedMap == -1 && mapNumber == 1);
    const bool levelSaid = storedLevel == levelNow || (storedLevel == -1 && levelNow == 0);
    if (!mapSaid) {
        // Back to map 1 (the stored map could not be right), there is no marker for it: its
        // bubble 0 first, which reads as map 1's start beside the bad map too.
        if (!movingTarget(movingTo(mapNumber))) return {{"levelNow", levelNow}, {"mapNumber", mapNumber}};
        return {{"levelNow", movingTo(mapNumber)}, {"mapNumber", mapNumber}, {"levelNow", levelNow}};
    }
    if (!levelSaid) return {{"levelNow", levelNow}};
    return {};
}

void MapProgress::layOut() {
    totallevel += levelNumber;
    levelNumber = int(mapElements.size());
    const int price = mapElements.empty() ? 0 : mapElements[levelNow].numOfCoinsTofinishLevel;
    // The very first count of a run on map 1 starts with one unit already in; everywhere else a
    // level starts empty.
    if (!mapCurrentStep) mapCurrentStep.emplace(price, 1);
    if (totallevel != 0) {
        mapCurrentStep->numberOfCoinsNow = 0;
        mapCurrentStep->numberOfCoinsTOOverLevel = price;
    }
    mapCurrentStep->visible = true;
}

MapProgress::Booking MapProgress::book() {
    Booking b;
    auto& count = *mapCurrentStep;
    if (count.numberOfCoinsNow % ProgressRules::kUnitsPerFillStep == 0) {
        ++bubbleFill;
        if (bubbleFill < ProgressRules::kFillStages) b.shownStage = bubbleFill;
    }
    ++count.numberOfCoinsNow;
    // Equality, not "at least": units beyond a price already paid only run the count on.
    b.reachedPrice = count.numberOfCoinsNow == count.numberOfCoinsTOOverLevel;
    return b;
}

MapProgress::AdvanceResult MapProgress::advance() {
    if (finished()) return {Advance::Finished, levelNow};
    ++levelNow;
    if (levelNow < lastIndex()) {
        bubbleFill = 0;
        mapCurrentStep->numberOfCoinsNow = 0;
        mapCurrentStep->numberOfCoinsTOOverLevel = mapElements[levelNow].numOfCoinsTofinishLevel;
        return {Advance::NextBubble, levelNow};
    }
    const int reached = levelNow;
    ++mapNumber;
    levelNow = 0;
    return {Advance::NextMap, reached};
}

void MapProgress::startNewMap() {
    mapElements = LevelTable::rows(mapNumber);
    bubbleFill = 0;
    if (mapCurrentStep) mapCurrentStep->visible = false;
}

void MapProgress::finishScroll() { levelNow = 0; }
