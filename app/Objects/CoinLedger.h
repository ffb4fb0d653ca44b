// The one owner of the child's coins: the balance "numberOfCoins", the baseline the coins won in
// a game are counted from, and the coins won not yet turned into map progress. Every change goes
// through here, and here alone it is decided when the balance is written to storage: at once
// for coins paid out or spent for good (presents, characters, stickers), when the menu opens,
// and whenever the app closes or goes to the background. Coins landing in a game are written
// with the next of those. The arithmetic saturates: a balance never wraps.
#pragma once
#include <functional>

class SaveRetriveLocalStorage;

class CoinLedger {
public:
    static constexpr int kFirstBalance = 35;

    // Reads the stored balance; a first start gets kFirstBalance, written at once.
    void open(SaveRetriveLocalStorage& storage);

    int numberOfCoins() const { return coins_; }
    int numberOfCoinsBefore() const { return before_; }
    int howManyCoinsToUpLevel() const { return toUpLevel_; }

    // A game's badge is made: the coins won are counted from here.
    void startCounting() { before_ = coins_; }
    // Coins landing on a game's badge.
    void earn(int coins = 1);
    // Coins paid out by a present, written at once.
    void earnAndSave(int coins);
    // The reward overlay's count: the coins won since the baseline (never fewer than none, when
    // coins were spent meanwhile) go towards map progress, and the baseline moves up.
    int countWinnings();
    // Spends the price if the balance holds it, written at once; false (nothing spent) if not.
    bool spend(int price);
    // The menu closes: the coins won so far become map progress, and the count starts again.
    int takeWinningsForMap();
    // Writes the balance (menu entry, app closing, going to the background).
    void save();

    // Told the new balance whenever it moves (the map's coin display).
    std::function<void(int)> onChange;

private:
    void changed();
    SaveRetriveLocalStorage* storage_ = nullptr;
    int coins_ = kFirstBalance;
    int before_ = 0;
    int toUpLevel_ = 0;
};
