// Box fitting for screens that keep their own instance; the same result as Utils::calcProportion.
#pragma once
#include <utility>

class Calculate_proportion {
public:
    std::pair<int, int> calcProportion(double maxWidth, double maxHeight, double ratio) const;
};
