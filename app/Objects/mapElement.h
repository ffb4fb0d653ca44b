// One row of the level table: where a bubble sits on its map picture, the present waiting there
// and the units of progress it costs to go on to the next bubble.
#pragma once

struct mapElement {
    double x = 0;  // left edge, fraction of the stage width
    double y = 0;  // top edge, fraction of the stage height
    int suprizeType = 0;     // 1: a coin present waits here
    int suprizeHowMany = 0;  // coins in that present
    int numOfCoinsTofinishLevel = 0;  // price of going from this bubble to the next
};
