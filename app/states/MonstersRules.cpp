/*
 * Keeps the difficulty of the game as a few counters and turns the caller's random numbers into
 * picks. Set size moves with each prize, the pool of monsters with each level.
 */
#include "states/MonstersRules.h"

#include <algorithm>
#include <cmath>

const MonstersRules::Place MonstersRules::places[kPlaces] = {
    {0.08773, 0.78519}, {0.22098, 0.43424}, {0.29648, 0.34207}, {0.38507, 0.56033},
    {0.47685, 0.32815}, {0.54843, 0.69378}, {0.65025, 0.70852}, {0.89123, 0.43601},
};

namespace {
// round(x) with halves going up.
int roundUp(double x) { return int(std::floor(x + 0.5)); }
}  // namespace

// Picks are erased from both lists, so no monster or place repeats within a set. With 12 in the
// pool, a draw of 0.5 gives round(5.5) = 6, which is monster 7.
std::vector<MonstersRules::Pick> MonstersRules::drawSet(const Random& random) const {
    std::vector<int> pool, free;
    for (int m = 1; m <= numberOfPossibleMonsters; ++m) pool.push_back(m);
    for (int p = 0; p < kPlaces; ++p) free.push_back(p);
    std::vector<Pick> set;
    const int n = std::min({numberOfMonsters, int(pool.size()), kPlaces});
    for (int i = 0; i < n; ++i) {
        const size_t m = size_t(roundUp(random() * double(pool.size() - 1)));
        const size_t p = size_t(roundUp(random() * double(free.size() - 1)));
        set.push_back({pool[m], free[p]});
        pool.erase(pool.begin() + long(m));
        free.erase(free.begin() + long(p));
    }
    return set;
}

int MonstersRules::drawTarget(double r) const { return roundUp(r * (numberOfMonsters - 1)); }

// Two clean sets add a monster, up to the maximum. A failed set removes one and restarts the clean
// count; at the minimum, size and count both stay.
bool MonstersRules::prizeSet() {
    ++prizesCount;
    bool shrank = false;
    if (failedOntheWay) {
        failedOntheWay = false;
        if (numberOfMonsters > kFewestMonsters) {
            --numberOfMonsters;
            numbofsuccess = 0;
            shrank = true;
        }
    } else if (++numbofsuccess == 2) {
        numbofsuccess = 0;
        numberOfMonsters = std::min(kMostMonsters, numberOfMonsters + 1);
    }
    return shrank;
}

// The pool grows from 12 to its limit of 21 over nine levels.
void MonstersRules::nextLevel() {
    numberOfPossibleMonsters = std::min(numberOfTotalMonstersPossible, numberOfPossibleMonsters + 1);
    prizesCount = 0;
}
