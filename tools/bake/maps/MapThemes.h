// The thirteen worlds of the map pictures, one painter per map number (1 to 13).
#pragma once
#include "maps/MapPainter.h"

namespace maps {

// Paints the whole picture of `map` into the painter's canvas: ground, path, scenery, decoration.
void paintMap(int map, MapPainter& p);

}  // namespace maps
