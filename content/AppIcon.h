// The app's icon: the sizes it is baked at (the desktop's hicolor sizes) and where they go in the
// asset tree, shared by the baker, the window and the install rules.
#pragma once

#include <array>

namespace appicon {

inline constexpr std::array<int, 9> kSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// GeneralAssets/Icons/otipele-N.png for each size, and GeneralAssets/Icons/otipele.svg.
inline constexpr const char* kFolder = "Icons";
inline constexpr int kWindowSize = 64;  // the picture the window shows in its title bar and task bar

}  // namespace appicon
