// The small arithmetic rules of the reward and progression flow, kept apart from any scene so
// they can be checked directly. Random draws come in from the caller.
#pragma once

namespace ProgressRules {

// Units of map progress paid when the games menu closes: round(0.3 x coins won), halves up.
int menuFillCount(int coinsWon);

// Extra coins in the reward present for a draw r in [0, 1): round(r x 4 + 1), giving 1 to 5.
int presentDraw(double r);

// A bubble's fill picture steps when the count before the unit is a multiple of this.
constexpr int kUnitsPerFillStep = 6;
// Fill pictures exist for stages 0 to 6.
constexpr int kFillStages = 7;

// Characters 5 to 8 open once this many coins have been paid into them, one per tap.
constexpr int kCharacterPrice = 400;
// A coin can be paid into a locked character only while more than one is in hand, so the last
// coin is never spent that way.
inline bool canPayCharacterCoin(int coinsInHand) { return coinsInHand > 1; }
inline bool characterOpens(int coinsPaid) { return coinsPaid >= kCharacterPrice; }

}  // namespace ProgressRules
