/*
 * Builds one column from two equal squares, named for lookup and closed to touches.
 */
#include "Objects/WordsLetterStart.h"

WordsLetterStart::WordsLetterStart(ManageWords& manW, int where, engine::TextureRegion target,
                                   engine::TextureRegion source, float s)
    : where(where), manW(manW) {
    name = "column" + std::to_string(where);
    touchable = false;
    up = add<engine::Image>(std::move(target));
    up->name = "letterTarget";
    up->touchable = false;
    up->setSize(s, s);
    buttom = add<engine::Image>(std::move(source));
    buttom->name = "letterSource";
    buttom->touchable = false;
    buttom->setSize(s, s);
    // Measured from top to top: squares of 40 put the source at 60, leaving a gap of 20.
    buttom->y = kBelow * s;
}
