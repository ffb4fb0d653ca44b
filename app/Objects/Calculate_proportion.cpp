/*
 * Passes its arguments straight to the shared helper and keeps no state.
 */
#include "Objects/Calculate_proportion.h"

#include "Objects/Utils.h"

std::pair<int, int> Calculate_proportion::calcProportion(double maxWidth, double maxHeight, double ratio) const {
    return Utils::calcProportion(maxWidth, maxHeight, ratio);
}
