// The greeting card's photo importer: asks the device camera for one still picture, has it
// decoded off the main thread (PNG or JPEG only, upright, at most 2048 pixels on its longer side,
// refused before decoding when it is too large) and hands it to the screen; a cancel or a camera
// error is reported as no photo, a picture that cannot be used as a refused one. Made at the
// first tap on the camera button; its answers are bound to the screen's lifetime.
#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/PhotoDecoder.h"

class GreetingCard;

class ImageFromCamera {
public:
    // Opens the camera at once where the device has one; where not, nothing more happens.
    ImageFromCamera(GreetingCard& screen, engine::Engine& engine);
    void launchImage();
    bool hasCamera() const;

private:
    void arrived(const std::string& bytes);
    void decoded(engine::DecodedPhoto photo);

    GreetingCard& screen_;
    engine::Engine& engine_;
    engine::PhotoDecoder decoder_;
};
