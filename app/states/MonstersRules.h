// The rules of find-the-monster-by-its-sound as plain state: drawing a set of monsters and their
// places, the target, when a right pick is praised and paid, and how the set size and the pool
// change with clean and failed sets and with levels. Random draws come in from the caller.
#pragma once
#include <functional>
#include <vector>

struct MonstersRules {
    using Random = std::function<double()>;  // uniform in [0, 1)

    static constexpr int kPlaces = 8;
    static constexpr int numberOfTotalMonstersPossible = 21;
    static constexpr int howManyPrizes = 6;
    static constexpr int kFewestMonsters = 2, kMostMonsters = 8;
    // Where the monsters stand, as fractions of the stage width and of the picture's height.
    struct Place {
        double a, b;
    };
    static const Place places[kPlaces];

    int numberOfMonsters = kFewestMonsters;
    int numberOfPossibleMonsters = 12;
    int prizesCount = 0;
    int numbofsuccess = 0;
    bool failedOntheWay = false;

    struct Pick {
        int monster;  // 1 .. numberOfPossibleMonsters
        int place;    // index into places
    };
    // A set: each monster and place taken from what is left at round(random x (left - 1)), so the
    // ends of both lists come up half as often.
    std::vector<Pick> drawSet(const Random& random) const;
    // The index of the target among the set's monsters.
    int drawTarget(double r) const;

    // A right pick pays a chain with this N (one coin per monster) only if the set had no wrong tap.
    bool paysCoins() const { return !failedOntheWay; }
    int coinsN() const { return numberOfMonsters - 1; }
    // Praise with probability 0.8, never for the level's last prize.
    bool praises(double r) const { return r > 0.2 && prizesCount < howManyPrizes - 1; }

    void wrongTap() { failedOntheWay = true; }
    // The prize is set: counts it and applies the set-size rules. True when the set shrank (the
    // last monster image goes).
    bool prizeSet();
    bool levelWon() const { return prizesCount >= howManyPrizes; }
    // The present was opened: one more monster in the pool, the prizes start again.
    void nextLevel();
};
