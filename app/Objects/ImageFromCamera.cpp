/*
 * Takes a photo from the camera through decoding and shrinking to a texture for the screen. Each
 * request ends in setImage or cameraCanceld, unless the screen's lifetime ends first.
 */
#include "Objects/ImageFromCamera.h"

#include "engine/Picture.h"
#include "states/GreetingCard.h"
#include "states/GreetingCardRules.h"

ImageFromCamera::ImageFromCamera(GreetingCard& screen, engine::Engine& engine) : screen_(screen), engine_(engine) {
    if (hasCamera()) launchImage();
}

bool ImageFromCamera::hasCamera() const { return engine_.camera.available(); }

void ImageFromCamera::launchImage() {
    engine_.camera.takePicture(screen_.lifetime().bind<std::string>([this](std::string bytes) { arrived(bytes); }));
}

void ImageFromCamera::arrived(const std::string& bytes) {
    engine::Picture photo = engine::Picture::fromPng(bytes);
    if (photo.empty()) {
        screen_.cameraCanceld();
        return;
    }
    const auto [w, h] = GreetingCardRules::photoSize(photo.width, photo.height);
    // Resampling is skipped when the photo already has the target size.
    if (w != photo.width || h != photo.height) photo = photo.resized(w, h);
    // An empty resize result gives a null texture, so it shares the failure path below with a
    // failed texture creation.
    auto texture = photo.empty() ? nullptr : engine_.textures.fromRgba(photo.rgba.data(), photo.width, photo.height);
    if (!texture) {
        screen_.cameraCanceld();
        return;
    }
    screen_.setImage(std::move(texture));
}
