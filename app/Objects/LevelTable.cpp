/*
 * Sorts the layout rows by map once, on the first call, and from then on hands out references to
 * those lists, which last until the program ends.
 */
#include "Objects/LevelTable.h"

#include <array>

#include "MapLayout.h"

const std::vector<mapElement>& LevelTable::rows(int map) {
    static const auto table = [] {
        std::array<std::vector<mapElement>, kMaps + 1> t;
        for (const auto& r : kMapLayout)
            if (r.map >= 1 && r.map <= kMaps)
                t[r.map].push_back({r.x, r.y, r.suprizeType, r.suprizeHowMany, r.numOfCoinsTofinishLevel});
        return t;
    }();
    static const std::vector<mapElement> none;
    return map >= 1 && map <= kMaps ? table[map] : none;
}
