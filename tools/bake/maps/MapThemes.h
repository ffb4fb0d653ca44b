// The thirteen worlds of the map pictures, one painter per map number (1 to 13).
#pragma once
#include "maps/MapPainter.h"

namespace maps {

// Paints the whole picture of `map` into the painter's canvas: ground, path, scenery, decoration.
void paintMap(int map, MapPainter& p);

// The finished picture of `map` (1 to 13), 1080 high and `width` wide (a screen shape class),
// fully opaque: the game draws it without blending. Its decoration is seeded by the map number,
// so it is the same on every call.
Canvas mapPicture(int map, int width = MapScene::kWidth);

}  // namespace maps
