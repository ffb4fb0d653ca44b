#include "Objects/Charecter.h"

#include "MainP/Game.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "states/Map.h"

namespace {
// The node's origin is the layout point 0.2 bubble widths left of the bubble; the figure is
// centred on the bubble (1.6 widths across) and stands on the bubble's top edge, which lies
// 0.4 x 1.5769 bubble widths below the origin, so the bubble's number stays in view and a touch
// on the bubble's middle still reaches the bubble.
constexpr float kBoxW = 1.6f;
constexpr float kFeetY = 0.4f * 1.5769f;
constexpr float kPictureSize = 1.3f;
constexpr float kPlaceW = 1.1f, kPlaceH = 0.32f;
constexpr int kCharacters = 8;
}  // namespace

Charecter::Charecter(Game& game, Map& map, float bubbleW) : game_(game), pictureSize_(kPictureSize * bubbleW) {
    name = "characterFigure";
    // A stored number with no picture would leave no figure to tap, and so no way to choose again.
    if (game.whichCharacter < 1 || game.whichCharacter > kCharacters) game.whichCharacter = 1;
    place = add<engine::Image>(game_.tex("characterPlace"));
    place->touchable = false;
    place->setSize(kPlaceW * bubbleW, kPlaceH * bubbleW);
    place->x = (kBoxW - kPlaceW) / 2 * bubbleW;
    place->y = kFeetY * bubbleW - kPlaceH * bubbleW / 2;

    picture = add<engine::Button>(game_.tex("character" + std::to_string(game.whichCharacter)),
                                  [&game, &map] {
                                      if (game.whichScreenMI == Game::MAP) map.chooseCharacter();
                                  });
    picture->name = "character";
    picture->setSize(pictureSize_, pictureSize_);
    picture->x = (kBoxW * bubbleW - pictureSize_) / 2;
    picture->y = kFeetY * bubbleW - pictureSize_ + 0.1f * bubbleW;
}

void Charecter::replaceCharacter(int number) {
    picture->setTexture(game_.tex("character" + std::to_string(number)));
    picture->setSize(pictureSize_, pictureSize_);
    game_.whichCharacter = number;
    game_.rt->writeObject(number, "whichCharacter");
    game_.map_state->closeChooser();
}
