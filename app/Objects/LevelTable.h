// The level table: for each of the 13 maps its bubbles in order, as baked from the one layout
// table in content/ that also draws the maps' paths.
#pragma once
#include <vector>

#include "Objects/mapElement.h"

class LevelTable {
public:
    static constexpr int kMaps = 13;
    // Rows of map 1..13; empty for any other number.
    static const std::vector<mapElement>& rows(int map);
};
