// The games menu (screen 0): a window over the dimmed map with the eleven games. Built once, on
// its first opening, then only shown and hidden. Closing it turns part of the coins won since
// the last close into progress on the map.
#pragma once
#include <string>
#include <vector>

#include "engine/Nodes.h"
#include "engine/Tween.h"
#include "interfaces/Istate.h"

class Game;
class Tittle;

class Menu : public engine::Node, public Istate {
public:
    explicit Menu(Game& game);
    void update() override {}
    bool needsFrames() const override { return false; }
    void destroy() override {}
    void maximize();
    void minimize();
    void hideNow();
    // The close control's tap.
    void mini() { minimize(); }
    // The game buttons' shared tap: which game, by the button's texture name.
    void moveToPlay(const std::string& button);
    // Screen id of a game button's texture name (from the screens' cards), -1 for any other name.
    static int screenOf(const std::string& button);
    // Every button's picture the layout places, for the start-up's check of the cards.
    static std::vector<std::string> buttonPictures();

    Game* game;
    float buttonW = 0, buttonH = 0;
    engine::Button *footBall = nullptr, *ice = nullptr, *salat = nullptr, *underWaterB = nullptr, *maze = nullptr,
                   *block = nullptr, *sentence = nullptr, *hanoi = nullptr, *a2048 = nullptr,
                   *slidePuzzle = nullptr, *pegSolitare = nullptr;
    Tittle* tittle = nullptr;
    engine::TweenId tweenMinimize = 0;

private:
    engine::Button* gameButton(const char* texture, float x, float y, float w, float h);
    void stopFade();
};
