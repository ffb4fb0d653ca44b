// Pictures of the picture dictionary that neither emoji set shows as a child names them (a plain
// pumpkin, not a carved one; the Israeli wafer and sufganiyah, not a waffle and a ring doughnut),
// drawn into a 256 px square in the style of the emoji around them.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "lib/Canvas.h"

namespace bake::letters {

constexpr int kWordPictureSize = 256;

// Draws the named picture; false when there is no drawing of that name.
bool drawWordPicture(Canvas& c, const std::string& name);

// The drawings of ClearDrawings.cpp, for words whose emoji a child names otherwise, by name.
const std::map<std::string, std::function<void(Canvas&)>>& clearDrawings();

}  // namespace bake::letters
