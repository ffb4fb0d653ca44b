/*
 * Takes one photo from the camera through the decoder to a texture for the screen, each step
 * started by the answer to the one before. An attempt that is answered ends in one of three calls
 * on the screen: cancelled, refused or set.
 */
#include "Objects/ImageFromCamera.h"

#include "states/GreetingCard.h"
#include "states/GreetingCardRules.h"

ImageFromCamera::ImageFromCamera(GreetingCard& screen, engine::Engine& engine)
    : screen_(screen), engine_(engine), decoder_(engine.queue, engine.options.headless) {
    if (hasCamera()) launchImage();
}

bool ImageFromCamera::hasCamera() const { return engine_.camera.available(); }

void ImageFromCamera::launchImage() {
    engine_.camera.takePicture(screen_.lifetime().bind<std::string>([this](std::string bytes) { arrived(bytes); }));
}

void ImageFromCamera::arrived(const std::string& bytes) {
    if (bytes.empty()) {  // cancelled, or the camera failed
        screen_.cameraCanceld();
        return;
    }
    decoder_.decode(bytes, GreetingCardRules::photoSize,
                    screen_.lifetime().bind<engine::DecodedPhoto>([this](engine::DecodedPhoto p) { decoded(std::move(p)); }));
}

void ImageFromCamera::decoded(engine::DecodedPhoto photo) {
    const engine::Picture& p = photo.picture;
    // A picture that came out empty and a texture that could not be made share the refusal below,
    // both passing photo.fault.
    auto texture = p.empty() ? nullptr : engine_.textures.fromRgba(p.rgba.data(), p.width, p.height);
    if (!texture) {
        screen_.photoRefused(photo.fault);
        return;
    }
    screen_.setImage(std::move(texture));
}
