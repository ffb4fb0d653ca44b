// The world map's level table, shared by the game and the baker so that the bubbles and the
// paths drawn on the map pictures come from the same rows.
#pragma once

struct MapLayoutRow {
    int map;     // 1 to 13
    double x, y; // left and top edge of the bubble, fractions of the stage width and height
    int suprizeType, suprizeHowMany, numOfCoinsTofinishLevel;
};

inline constexpr MapLayoutRow kMapLayout[] = {
#include "map_layout.inc"
};
