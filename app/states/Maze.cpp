/*
 * Carries the maze screen between its board and its word window. At a barrier the window drops in
 * and its word is spoken. Once the word is built the window slides out, and only the end of that
 * slide frees the walker. Each new level redraws the coin count and adjusts the word level before
 * the board and words are set up again.
 */
#include "states/Maze.h"

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/MazeDisplay.h"
#include "Objects/MazeWords.h"
#include "Objects/sumGames.h"
#include "managers/ManageWords.h"
#include "managers/PlayGenericSound.h"
#include "managers/Words_Sound.h"

namespace {

// Menu finds this screen by the menuButton text, so it must equal the picture name in Menu's
// kLarge table.
const bool registered = ScreenRegistry::add<Maze>({
    .id = Game::MAZE,
    .backgroundLoop = "Maze/back",
    .dimmedByOverlay = true,
    .menuButton = "gameButtonMaze",
});

constexpr const char* kDir = "/GeneralAssets/Maze/";
constexpr double kDropSeconds = 2.2, kAwaySeconds = 0.5;

}  // namespace

Maze::Maze(Game& g) : CoinGameScreen(g, Game::MAZE), game(g) {
    name = "Maze";
    build({std::string(kDir) + "back.png", kDir, "atlas"});
}

void Maze::backgroundReady() {
    CoinGameScreen::backgroundReady();
    game.playSound->PlaySoundNow("Maze/HelpScater");
}

void Maze::buildPieces() {
    mazeDis = add<MazeDisplay>(*this);
    mazeWords = add<MazeWords>(*this);
    mazeWords->y = -H();
    moveToTop(sumG);
    howManyCoinsForThatEndLEvel = MazeRules::drawCoinCount(game.rnd());
}

bool Maze::needsFrames() const { return mazeDis && mazeDis->walker.danceNow; }

// mazeDis is null until buildPieces has run and again after release.
void Maze::tick() {
    if (mazeDis) mazeDis->update();
}

void Maze::moveCenterMazeWords() {
    // The help must not be heard over the word.
    game.playSound->ResetSound();
    game.engine.tweens.tween(*mazeWords, kDropSeconds, engine::TweenTo{}.moveTo(0, 0), engine::Ease::EaseOutElastic);
    mazeWords->manW->sayTheWord();
}

void Maze::moveDownWords() {
    game.engine.tweens.tween(*mazeWords, kAwaySeconds, engine::TweenTo{}.moveTo(0, H()), engine::Ease::Linear, 0,
                             lifetime().bind([this] {
                                 // Steps stay blocked during the whole slide, so the skater cannot
                                 // meet another barrier while the window is leaving.
                                 mazeDis->walker.allowMove = true;
                                 mazeWords->manW->startOver();
                                 // Back above the stage, so that the next drop enters from the top
                                 // again.
                                 mazeWords->y = -H();
                             }));
}

void Maze::flyCoinsEndLevel() { endLevelWithChain(howManyCoinsForThatEndLEvel); }

void Maze::startLevel() {
    howManyCoinsForThatEndLEvel = MazeRules::drawCoinCount(game.rnd());
    mazeWords->level = MazeRules::adjustLevel(mazeWords->level, mazeWords->totalFailed);
    mazeDis->setMaze();
    mazeWords->setWordsArray();
}

void Maze::release() {
    // The word player is outside the sound manager: its pending clips stop here.
    if (mazeWords && mazeWords->wordSound) mazeWords->wordSound->cancel();
    mazeDis = nullptr;
    mazeWords = nullptr;
}
