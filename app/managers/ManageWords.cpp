/*
 * Plays the word window: tiles with scrambled letters are tapped in the word's order and fly up to
 * the target squares. showWord hands a word to the rules, hides the spare columns and deals the
 * letters. A tap then goes through touchTheLetter, a tween and landed, where the rules accept the
 * letter or the tile flies back. allowClick lets one tile move at a time; after a finished word it
 * stays false until startOver, which resets the window and draws the next word.
 */
#include "managers/ManageWords.h"

#include "MainP/Game.h"
#include "Objects/CoinChain.h"
#include "Objects/MazeWords.h"
#include "Objects/Utils.h"
#include "Objects/WordsLetterStart.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"
#include "managers/Words_Sound.h"
#include "states/Maze.h"

namespace {
constexpr float kGap = 0.27f;                  // squares between columns
constexpr float kPitch = 1 + kGap;
constexpr double kA = 0.51435 * 0.67324;       // of W: the band the rows are centred in
constexpr double kTopInA = 0.28;
constexpr float kTile = 0.6244f;               // squares
constexpr float kHomeX = 0.185f, kHomeY = 0.165f, kLand = 0.2f;  // squares into a square
constexpr float kHiddenShift = 0.6f;           // squares left per hidden column
constexpr double kFlySeconds = 0.3, kBackSeconds = 1, kCoinSeconds = 1;
}  // namespace

ManageWords::ManageWords(MazeWords& words) : words_(words) {
    name = "manW";
    Game& game = words_.maze.game;
    const float W = game.stageW;
    s = float(Utils::calcProportion(0.5 * W, 0.1 * game.stageH, 1).first);
    // Six squares and five gaps make 7.35 squares, centred on the stage.
    const float rowLeft = (W - (6 * s + 5 * kGap * s)) / 2;
    const float top = float((game.stageH - kA * W) / 2 + kTopInA * kA * W);
    for (int k = 0; k < MazeWordsRules::kColumns; ++k) {
        auto* col = add<WordsLetterStart>(*this, k, words_.maze.atlasTex("letterTarget"),
                                          words_.maze.atlasTex("letterSource"), s);
        // Column 0 is five pitches from the left end, so it is the rightmost.
        col->x = rowLeft + (5 - k) * kPitch * s;
        col->y = top;
        wordsA[size_t(k)] = col;
    }
    // Tiles above every column, so a flying letter never passes under a square.
    for (int k = 0; k < MazeWordsRules::kColumns; ++k) {
        auto* tile = add<engine::Image>(words_.maze.atlasTex("ף"));
        tile->name = "tile" + std::to_string(k);
        tile->setSize(kTile * s, kTile * s);
        tile->onTouch = lifetime().bind<const engine::TouchEvent&>([this, k](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Began) touchTheLetter(k);
        });
        const auto p = home(k);
        tile->x = p.x, tile->y = p.y;
        letterA[size_t(k)] = tile;
    }
    showWord(MazeWordsRules::drawFirst(words_.wordsThisLevel, game.rnd()));
}

// The resting place is derived from the column, so the columns must exist before the tiles are
// placed. With s = 100 and a column at (200, 50) it is (218.5, 216.5).
engine::Point ManageWords::home(int k) const {
    const auto* col = wordsA[size_t(k)];
    return {col->x + kHomeX * s, col->y + WordsLetterStart::kBelow * s + kHomeY * s};
}

engine::Point ManageWords::landing(int k) const {
    const auto* col = wordsA[size_t(k)];
    return {col->x + kLand * s, col->y + kLand * s};
}

void ManageWords::showWord(int number) {
    if (number < 0) return;  // an empty pool: cannot happen with the list's counts
    rules.setWord(number, words_.collection.wordsCollection[size_t(number)]);
    setThePlacements(int(rules.letters.size()));
    scrumbleLetters();
}

// Spare columns are the highest numbers, at the left, so the whole node moves left to bring the
// rest back towards the middle: four letters hide two columns and move it 1.2 squares. The shift
// adds to x, so x must be 0 beforehand.
void ManageWords::setThePlacements(int L) {
    for (int k = MazeWordsRules::kColumns - 1; k >= L; --k) {
        wordsA[size_t(k)]->visible = false;
        letterA[size_t(k)]->visible = false;
        x -= kHiddenShift * s;
    }
}

void ManageWords::scrumbleLetters() {
    const int L = int(rules.letters.size());
    const auto placed = MazeWordsRules::scramble(L, [this] { return words_.maze.game.rnd(); });
    for (int k = 0; k < L; ++k) {
        // The scramble gives, for each tile, an index into the word: with 2, 0, 1 tile 0 carries
        // the third letter. tileLetter remembers it for the check on landing.
        tileLetter[size_t(k)] = rules.letters[size_t(placed[size_t(k)])];
        letterA[size_t(k)]->setTexture(words_.maze.atlasTex(tileLetter[size_t(k)]));
        letterA[size_t(k)]->setSize(kTile * s, kTile * s);
    }
}

void ManageWords::sayTheWord() { words_.wordSound->loadWordToPlay(std::to_string(rules.wordNum)); }

void ManageWords::sayTheWordAgain() { words_.wordSound->sayAgain(); }

void ManageWords::startOver() {
    allowClick = true;
    rules.failed = rules.placeOfTheWord = 0;
    // Undoes the last word's shift; without this, short words would push the window further left
    // each time.
    x = 0;
    for (int k = 0; k < MazeWordsRules::kColumns; ++k) {
        auto* tile = letterA[size_t(k)];
        // A tile still in flight would otherwise leave its home again and be judged against the
        // new word.
        words_.maze.game.engine.tweens.removeTweensOf(*tile);
        const auto p = home(k);
        tile->x = p.x, tile->y = p.y;
        tile->touchable = true;
        tile->visible = true;
        wordsA[size_t(k)]->visible = true;
    }
    // Refilled before the draw, because showWord shows nothing for a negative number.
    if (words_.wordsThisLevel.empty()) words_.setWordsArray();
    showWord(MazeWordsRules::drawLater(words_.wordsThisLevel, words_.maze.game.rnd()));
}

void ManageWords::touchTheLetter(int k) {
    auto* tile = letterA[size_t(k)];
    if (!allowClick || !tile->visible || !tile->touchable || rules.finished()) return;
    allowClick = false;
    const engine::Point from{tile->x, tile->y};
    // The target cannot go out of date during the flight, as no other tile may be tapped until
    // this one has landed.
    const auto to = landing(rules.placeOfTheWord);
    words_.maze.game.engine.tweens.tween(*tile, kFlySeconds, engine::TweenTo{}.moveTo(to.x, to.y), engine::Ease::EaseOut,
                                         0, lifetime().bind([this, k, from] { landed(k, from); }));
}

void ManageWords::landed(int k, engine::Point from) {
    auto* tile = letterA[size_t(k)];
    // The rules are given the letter, not the tile, so two tiles with the same letter are
    // interchangeable.
    if (rules.tap(tileLetter[size_t(k)])) {
        tile->touchable = false;
        // Must come before FinishTheWord, which closes the tiles to taps again; the other way
        // round they would stay open after the last letter.
        allowClick = true;
        if (rules.finished()) FinishTheWord();
        return;
    }
    // Taps stay blocked for the whole second of the way back.
    words_.maze.game.engine.tweens.tween(*tile, kBackSeconds, engine::TweenTo{}.moveTo(from.x, from.y),
                                         engine::Ease::EaseOutElastic, 0, lifetime().bind([this] { allowClick = true; }));
}

void ManageWords::FinishTheWord() {
    Maze& maze = words_.maze;
    Game& game = maze.game;
    flyCoinToBadge(game, maze, coin_, "wordCoin", 0.5f * game.stageW, 0.5f * game.stageH, *maze.sumG, kCoinSeconds,
                   [&maze] { maze.landCoin(); });
    maze.moveDownWords();
    allowClick = false;
    game.playSound->commentGood();
    // Added up here because startOver sets the word's own count of failures back to zero.
    words_.totalFailed += rules.failed;
}
