/*
 * Builds one floe as two stacked images, the ice picture and over it a letter that starts with no
 * texture until setLetter supplies one.
 */
#include "states/IceMid.h"

#include "states/IceRules.h"

IceMid::IceMid(engine::TextureRegion floe, float W, float floeAlpha, float letterAlpha) {
    touchable = false;
    mid = add<engine::Image>(floe);
    mid->setSize(float(IceRules::kFloeW * W), float(IceRules::kFloeH * W));
    mid->alpha = floeAlpha;
    letter = add<engine::Image>(engine::TextureRegion{});
    letter->x = float(IceRules::kLetterInFloeX * W);
    letter->y = float(IceRules::kLetterInFloeY * W);
    letter->alpha = letterAlpha;
}

void IceMid::setLetter(engine::TextureRegion texture, const std::string& number) {
    letter->setTexture(texture);
    letter->name = number;
    // Taken from the floe's current width, so the letter keeps its share of it: 0.125 / 0.237,
    // about 53 percent.
    const float side = mid->width() * float(IceRules::kLetterSide / IceRules::kFloeW);
    letter->setSize(side, side);
}
