#include "Objects/WrongShake.h"

#include "engine/Node.h"
#include "engine/Tween.h"

namespace wrongShake {

void play(engine::TweenScheduler& tweens, engine::Node& piece, float restX) {
    tweens.removeTweensOf(piece);
    piece.x = restX;
    piece.alpha = 1;
    const float reach = kReach * piece.width();
    // Out right, across to the left, back right, home: a quarter, two halves and a quarter.
    const float stops[] = {restX + reach, restX - reach, restX + reach, restX};
    const double legs[] = {0.125, 0.25, 0.25, 0.125};
    double at = 0;
    for (int i = 0; i < 4; ++i) {
        engine::TweenTo to;
        to.x = stops[i];
        const double d = legs[i] * kSeconds;
        tweens.tween(piece, d, to, engine::Ease::Linear, at);
        at += d;
    }
    tweens.tween(piece, kSeconds / 2, engine::TweenTo{}.fadeTo(kDimmed), engine::Ease::EaseOut);
    tweens.tween(piece, kSeconds / 2, engine::TweenTo{}.fadeTo(1), engine::Ease::Linear, kSeconds / 2);
}

}  // namespace wrongShake
