#include "states/Menu.h"

#include "MainP/Game.h"
#include "managers/PlayGenericSound.h"
#include "states/Map.h"

Menu::Menu(Game& game) : game_(game) {
    name = "menu";
    game.home->visible = false;
    game.whichScreenMI = Game::MENU_STATE;
}

void Menu::maximize() {
    visible = true;
    game_.map_state->alpha = game_.alphaDown;
    game_.engine.tweens.tween(*this, 0.3, engine::TweenTo{}.fadeTo(1));
}

void Menu::minimize() {
    game_.home->visible = false;
    game_.playSound->PlayBackGroundSound("backSound");
    game_.engine.tweens.tween(*this, 0.3, engine::TweenTo{}.fadeTo(0), engine::Ease::Linear, 0,
                              [this] { visible = false; });
    game_.map_state->alpha = 1;
    game_.whichScreenMI = Game::MAP;
    game_.howManyCoinsToUpLevel = 0;
}
