// The word window's letters: six columns of a target and a source square, six letter tiles, and
// the current word. It draws words from the window's pool, scrambles their letters over the
// tiles and judges each tapped tile as it lands (MazeWordsRules); a finished word pays one coin
// and sends the window away. A layer inside the window.
#pragma once
#include <array>
#include <string>

#include "engine/Nodes.h"
#include "managers/MazeWordsRules.h"

class MazeWords;
class WordsLetterStart;

class ManageWords : public engine::Node {
public:
    explicit ManageWords(MazeWords& words);

    void sayTheWord();
    void sayTheWordAgain();  // the word alone, once it has been said
    void startOver();
    void touchTheLetter(int tile);

    float s = 0;  // the side of one square, pixels
    std::array<WordsLetterStart*, MazeWordsRules::kColumns> wordsA{};
    std::array<engine::Image*, MazeWordsRules::kColumns> letterA{};
    std::array<std::string, MazeWordsRules::kColumns> tileLetter;  // the letter each tile shows
    MazeWordsRules rules;  // theWord, wordNum, placeOfTheWord, failed
    bool allowClick = true;

    // Where tile k waits and where a tile lands in column k, in this layer's coordinates.
    engine::Point home(int k) const;
    engine::Point landing(int k) const;
    float shift() const { return x; }

private:
    void showWord(int number);
    void setThePlacements(int L);
    void scrumbleLetters();
    void landed(int tile, engine::Point from);
    void FinishTheWord();

    MazeWords& words_;
    engine::Image* coin_ = nullptr;  // the word's coin, on the maze screen
};
