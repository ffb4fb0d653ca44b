// Colours of the maze board that the game and the baker share: the road is drawn by the game as
// a solid quad of the colour the baker gives the "backRoad" picture of the end tile.
#pragma once
#include <cstdint>

namespace mazelook {

constexpr uint32_t kRoad = 0x4f5560;  // asphalt, 0xRRGGBB

}  // namespace mazelook
