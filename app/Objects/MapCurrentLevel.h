// The progress count of the level being played: units paid so far and the price of the level.
// It draws nothing; its position is that of the bubble being filled.
#pragma once

class MapCurrentLevel {
public:
    explicit MapCurrentLevel(int price, int startCount = 1)
        : numberOfCoinsNow(startCount), numberOfCoinsTOOverLevel(price) {}
    int numberOfCoinsNow;
    int numberOfCoinsTOOverLevel;
    bool visible = true;
    float x = 0, y = 0;
};
