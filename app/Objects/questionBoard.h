// The picture-word question over the brick breaker: a framed board with a short word built from
// letter pictures and four pictures in a row; the child taps the picture the word names. A wrong
// one says "try again" and shakes; the right one hides the board and hands back to the game. Pictures
// load one after another; an entry whose picture cannot be loaded is dropped from the dictionary
// and a new question is dealt, so the board never waits on a picture that will not come.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Objects/QuestionRules.h"
#include "engine/Nodes.h"

class BreakingBreaks;
class Game;
class breakingBreaksWordElement;

class questionBoard : public engine::Node {
public:
    questionBoard(BreakingBreaks& bb, Game& game, std::vector<PictureWord> table);

    // A new question: the word at once, the pictures as they load.
    void setWordAndImages();
    // Whether the pictures of the question asked last are on the buttons.
    bool ready() const { return ready_; }
    void tapped(int position);
    // The board with its wooden frame, in stage pixels.
    engine::Rect frame() const;

    QuestionRules rules;
    breakingBreaksWordElement* wordElement = nullptr;
    engine::Button* speaker = nullptr;  // says the instruction again
    std::vector<engine::Button*> imagesShown;  // made once the first question's pictures are in
    std::vector<engine::Image*> igulBacks;
    int counterImage = 0;

private:
    void loadPicture(size_t k, unsigned question);
    void pictureFailed(size_t k);
    void showPictures();

    BreakingBreaks& bb_;
    Game& game_;
    std::vector<std::shared_ptr<engine::Texture>> imagesTextures;  // on the buttons
    std::vector<std::shared_ptr<engine::Texture>> loading_;        // of the question on its way
    unsigned question_ = 0;  // serial: a picture of an earlier question finds it moved on
    bool ready_ = false;
    engine::Quad* panel_ = nullptr;
};
