// The greeting card's photo importer: asks the device camera for one still picture, brings it to
// at most 2048 pixels on its longer side and hands it to the screen; a cancel, a camera error or a
// picture that does not decode is reported as no photo. Made at the first tap on the camera
// button; its answers are bound to the screen's lifetime.
#pragma once
#include <string>

#include "engine/Engine.h"

class GreetingCard;

class ImageFromCamera {
public:
    // Opens the camera at once where the device has one; where not, nothing more happens.
    ImageFromCamera(GreetingCard& screen, engine::Engine& engine);
    void launchImage();
    bool hasCamera() const;

private:
    void arrived(const std::string& bytes);

    GreetingCard& screen_;
    engine::Engine& engine_;
};
