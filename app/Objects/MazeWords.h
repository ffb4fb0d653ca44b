// The maze's word window: a panel over the maze with the letters of one word to build. It keeps
// the word level, the pool of words not yet used at that level, the wrong letters of the whole
// visit and the word player; its letters are ManageWords'. Waits one stage height above the
// stage until a barrier calls it in.
#pragma once
#include <memory>
#include <vector>

#include "MainP/Words_Collection.h"
#include "engine/Nodes.h"

class Maze;
class ManageWords;
class Words_Sound;

class MazeWords : public engine::Node {
public:
    explicit MazeWords(Maze& maze);
    ~MazeWords() override;

    void setWordsArray();  // refills the pool for the current level

    Maze& maze;
    int level = 2;
    std::vector<int> wordsThisLevel;
    int totalFailed = 0;
    std::unique_ptr<Words_Sound> wordSound;
    Words_Collection collection;
    ManageWords* manW = nullptr;

private:
    void words();
    void startWords();
};
