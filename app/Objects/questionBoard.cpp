/*
 * Runs a picture question from the deal to the right tap. setWordAndImages deals and shows the
 * word, then loadPicture fetches the pictures in order, each arrival asking for the next, and
 * showPictures puts them on the buttons and opens the board to taps. A picture that fails is
 * excluded and the whole question is dealt afresh. The serial question_ makes callbacks of an
 * overtaken question do nothing. A right answer only hides the board; the next question needs
 * another call of setWordAndImages.
 */
#include "Objects/questionBoard.h"

#include "MainP/Game.h"
#include "Objects/WrongShake.h"
#include "Objects/breakingBreaksWordElement.h"
#include "managers/PlayGenericSound.h"
#include "states/BreakingBreaks.h"

namespace {
constexpr float kBoardW = 0.57f, kBoardH = 0.53f;       // of W, of H
constexpr float kEdgeAcross = 0.036f, kEdgeDown = 0.02f;  // of H, of W
constexpr float kPumpkin = 0.075f;                      // of W
constexpr float kLetterW = 0.05f;                       // of W
constexpr float kWordY = 0.2f;                          // of H
constexpr float kImageW = 0.08f;                        // of W
constexpr float kBacksX = 0.38f, kBacksY = 0.38f;       // of W, of H
constexpr float kPictureOnBack = 0.8f;
constexpr float kSpeaker = 0.06f, kSpeakerInset = 0.025f;  // of W: the side, from the top-left corner
const engine::Color kPanel = engine::Color::rgb(0xfff6e0);
}  // namespace

// The edges straddle the panel's border, so half of one lies outside on the left and at the top.
// The pumpkin's overhang at the bottom right is not counted.
engine::Rect questionBoard::frame() const {
    const engine::Rect r = panel_->stageBounds();
    const float across = kEdgeAcross * game_.stageH, down = kEdgeDown * game_.stageW;
    return {r.x - down / 2, r.y - across / 2, r.w + down, r.h + across * 1.1f};
}

questionBoard::questionBoard(BreakingBreaks& bb, Game& game, std::vector<PictureWord> table)
    : rules(std::move(table)), bb_(bb), game_(game) {
    name = "questionB";
    const float W = float(game.stageW), H = float(game.stageH);
    const float w = kBoardW * W, h = kBoardH * H;
    panel_ = add<engine::Quad>(w, h, kPanel);
    panel_->name = "questionPanel";
    auto edge = [&](const char* picture, float x, float y, float ew, float eh) {
        auto* e = add<engine::Image>(bb_.picture(picture));
        e->name = picture;
        e->touchable = false;
        e->setSize(ew, eh);
        e->x = x;
        e->y = y;
    };
    const float across = kEdgeAcross * H, down = kEdgeDown * W;
    edge("backGroundScreen2Left", -down / 2, 0, down, h);
    edge("backGroundScreen2Right", w - down / 2, 0, down, h);
    edge("backGroundScreen2Up", -down / 2, -across / 2, w + down, across);
    edge("questionBoardDown", -down / 2, h - across / 2, w + down, across * 1.2f);
    edge("questionBoardPumpkin", w - 0.6f * kPumpkin * W, h - 0.6f * kPumpkin * W, kPumpkin * W, kPumpkin * W);

    // The instruction again, for a child who did not catch it (the word itself is read, not heard).
    speaker = add<engine::Button>(bb_.picture("speaker"), [this] {
        if (visible) game_.playSound->PlaySoundNow("breakingBreaks/Blocks2");
    });
    speaker->name = "questionSpeaker";
    speaker->setSize(kSpeaker * W, kSpeaker * W);
    speaker->x = speaker->y = kSpeakerInset * W;

    wordElement = add<breakingBreaksWordElement>([this](const std::string& n) { return bb_.picture(n); }, kLetterW * W);
    setWordAndImages();
}

void questionBoard::setWordAndImages() {
    counterImage = 0;
    // The old pictures stay on the buttons until the new ones are in; this keeps taps on them from
    // being judged against the new word.
    ready_ = false;
    rules.setWordAndImages([this] { return game_.rnd(); });
    // Must change before loading starts: requests still under way carry the old number and drop
    // out.
    ++question_;
    if (rules.imagesNow.empty()) {
        // Not one picture of the dictionary can be shown: nothing to ask, the game goes on.
        if (visible) {
            visible = false;
            bb_.continueToPlay();
        }
        return;
    }
    // A beginner reads pointed words.
    const std::string& word = rules.shown().toRead();
    wordElement->createWord(word);
    const float W = float(game_.stageW), L = float(pointedLetters(word).size());
    // Each further letter moves the row right by half a letter, which keeps the word centred. With
    // three letters x is -0.14375 W, so the first letter stands at 0.30625 W, the third at 0.20625
    // W, and their middle is near the panel's, 0.285 W.
    wordElement->x = 0.02f * W - (0.75f * kBoardW * W - (L - 1) * kLetterW * W) / 2;
    wordElement->y = kWordY * float(game_.stageH);
    loading_.assign(rules.imagesNow.size(), nullptr);
    loadPicture(0, question_);
}

void questionBoard::loadPicture(size_t k, unsigned question) {
    if (question != question_) return;
    if (k >= rules.imagesNow.size()) {
        showPictures();
        return;
    }
    const std::string path = rules.imagesNow[k].picturePath();
    if (!game_.engine.assets.exists(path)) return pictureFailed(k);
    game_.engine.assets.loadBytes(path, lifetime(), [this, k, question](std::string bytes) {
        // Checked before anything else, since by now k may refer to another deal's list and
        // loading_ may have been refilled.
        if (question != question_) return;
        auto t = game_.engine.assets.decodeTexture(bytes);
        if (!t) return pictureFailed(k);
        loading_[k] = std::move(t);
        ++counterImage;
        loadPicture(k + 1, question);
    });
}

// Gives up the whole question, pictures already loaded included. A missing file can lead straight
// back here from setWordAndImages; as each round excludes an entry, this ends with a complete
// question or with an empty deal.
void questionBoard::pictureFailed(size_t k) {
    rules.exclude(rules.imagesNow[k].code);
    setWordAndImages();
}

void questionBoard::showPictures() {
    const float W = float(game_.stageW), H = float(game_.stageH), side = kImageW * W;
    // Backs and buttons are made on the first showing only; later the loop starts at the full
    // count and adds nothing.
    for (size_t k = imagesShown.size(); k < size_t(QuestionRules::howMayImagesNow); ++k) {
        auto* back = add<engine::Image>(bb_.picture("questionImageBack"));
        back->name = "questionImageBack";
        back->touchable = false;
        back->setSize(side, side);
        // The first picture is the rightmost: the four stand at 0.38, 0.292, 0.204 and 0.116 W.
        back->x = kBacksX * W - float(k) * 1.1f * side;  // a wrong tap's shake comes to rest here
        back->y = kBacksY * H;
        igulBacks.push_back(back);
        auto* b = add<engine::Button>(engine::TextureRegion{}, [this, k] { tapped(int(k)); });
        b->name = std::to_string(k);
        imagesShown.push_back(b);
    }
    for (size_t k = 0; k < imagesShown.size(); ++k) {
        auto* b = imagesShown[k];
        // A question with fewer pictures than buttons hides the spare buttons and their backs.
        const bool has = k < loading_.size();
        igulBacks[k]->visible = b->visible = has;
        if (!has) continue;
        b->setTexture(engine::TextureRegion::whole(loading_[k], "image" + rules.imagesNow[k].code));
        // With the pivot in the middle, x and y below are the centre of the back, not a corner.
        b->alignPivotCenter();
        b->setSize(kPictureOnBack * side, kPictureOnBack * side);
        b->x = igulBacks[k]->x + side / 2;
        b->y = igulBacks[k]->y + side / 2;
    }
    // The old pictures go now that no button shows them.
    imagesTextures = std::move(loading_);
    loading_.clear();
    ready_ = true;
}

void questionBoard::tapped(int position) {
    if (!visible || !ready_) return;
    if (rules.isRight(position)) {
        // Hidden before the game goes on, so a further tap is turned away by the check above.
        visible = false;
        bb_.continueToPlay();
        return;
    }
    game_.playSound->PlaySoundNow("Tryagain");
    const size_t k = size_t(position);
    if (k < imagesShown.size()) {
        // Worked out afresh, not read from the node, which may be in mid-shake and off its place.
        // It must match the layout in showPictures.
        const float W = float(game_.stageW), side = kImageW * W, rest = kBacksX * W - float(k) * 1.1f * side;
        wrongShake::play(game_.engine.tweens, *igulBacks[k], rest);
        wrongShake::play(game_.engine.tweens, *imagesShown[k], rest + side / 2);
    }
}
