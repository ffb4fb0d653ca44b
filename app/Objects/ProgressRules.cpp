#include "Objects/ProgressRules.h"

#include <cmath>

namespace ProgressRules {

int menuFillCount(int coinsWon) {
    if (coinsWon <= 0) return 0;
    // Whole-number form of floor(0.3 n + 0.5): 0.3 has no exact binary value, and 1.5 must go up.
    return (3 * coinsWon + 5) / 10;
}

int presentDraw(double r) { return int(std::floor(r * 4 + 1 + 0.5)); }

}  // namespace ProgressRules
