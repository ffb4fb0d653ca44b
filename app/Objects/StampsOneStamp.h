// One sticker of the room as it is stored: its name and the top-left corner it was left at, in
// stage pixels with the fraction cut off.
#pragma once
#include <string>

struct StampsOneStamp {
    std::string textureStamp;
    int stampX = 0;
    int stampY = 0;
    bool operator==(const StampsOneStamp&) const = default;
};
