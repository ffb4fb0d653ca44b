/*
 * Keeps a coin balance in memory and measures winnings as its distance from a movable baseline.
 * open() has to come first for anything to be stored, since save() does nothing without a storage.
 */
#include "Objects/CoinLedger.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Objects/SaveRetriveLocalStorage.h"

namespace {

constexpr int kTop = std::numeric_limits<int>::max();

// Compares against kTop - b because a + b could itself overflow.
int add(int a, int b) { return b > 0 && a > kTop - b ? kTop : a + b; }

}  // namespace

void CoinLedger::open(SaveRetriveLocalStorage& storage) {
    storage_ = &storage;
    // A reading of -1 counts as no balance yet.
    const int stored = storage.readObject("numberOfCoins");
    if (stored == -1) {
        coins_ = kFirstBalance;
        save();
    } else {
        coins_ = stored;
    }
}

void CoinLedger::changed() {
    if (onChange) onChange(coins_);
}

void CoinLedger::earn(int coins) {
    if (coins <= 0) return;
    coins_ = add(coins_, coins);
    changed();
}

void CoinLedger::earnAndSave(int coins) {
    earn(coins);
    save();
}

int CoinLedger::countWinnings() {
    // From a baseline of 40, a balance of 47 gives 7; a balance of 30 gives 0, and the baseline
    // drops to 30.
    const int won = std::max(0, coins_ - before_);
    toUpLevel_ = add(toUpLevel_, won);
    before_ = coins_;
    return won;
}

bool CoinLedger::spend(int price) {
    if (price < 0 || coins_ < price) return false;
    coins_ -= price;
    save();
    changed();
    return true;
}

int CoinLedger::takeWinningsForMap() { return std::exchange(toUpLevel_, 0); }

void CoinLedger::save() {
    if (storage_) storage_->writeObject(coins_, "numberOfCoins");
}
