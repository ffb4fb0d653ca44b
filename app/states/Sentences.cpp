/*
 * Runs the sentence game from dealing the cards to paying the coins, leaving the decisions about
 * places, order and pay to `rules`. loadImageAtlas picks a set and setWordsImages deals it;
 * touches then record the finger, while tick moves the card, snaps it and lights a place. tapCheck
 * starts a reading in which playWord and wordEnded alternate until judge either pays, leading
 * through chainEnded to the next sentence, or leaves the cards for another try. dealt_ blocks
 * touches and checks between sentences, and the serials sentence_ and wordStep_ turn away late
 * callbacks.
 */
#include "states/Sentences.h"

#include <cmath>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/Utils.h"
#include "Objects/WrongShake.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"

namespace {

const bool registered = ScreenRegistry::add<Sentences>({
    .id = Game::SENTENCES,
    .backgroundLoop = "sentences/sentencesBack",
    .menuButton = "gameStory",
});

constexpr const char* kDir = "/GeneralAssets/Sentences/";

constexpr uint32_t kBackColors[] = {0x61C4B2, 0xF47A2A, 0x9A3995, 0xF3776B, 0xD31E44,
                                    0x50BC82, 0xE05651, 0x9FCC3F, 0xF7C636, 0x4953A4};
// Bubble x positions on a stage 2048 wide, along the two side edges.
constexpr float kLocationsX[] = {46, 95, 124, 150, 213, 262, 309, 1786, 1840, 1885, 1933};
constexpr float kRefW = 2048;
constexpr int kBubbles = 30;
constexpr float kBubbleW = 0.01f, kBubbleRatio = 1.81818f;
constexpr float kBubbleRise = 0.0009f, kBubbleFade = 0.001f;  // a frame: of the height, of opacity
constexpr float kBubbleShowBelow = 0.8f, kBubbleTop = 0.02f;  // of the height
constexpr float kDecorW = 0.15f, kLeftRatio = 0.472f, kRightRatio = 0.916279f;
constexpr float kLeftX = 0.01f, kRightX = 0.83f, kDecorBottom = 0.9f;
constexpr float kFingerOffset = 0.1f;  // of a place's side: the card sits a little left of the finger
// The speaker sign that says the instructions again: left of the tray, clear of the bubbles' paths.
constexpr float kSpeakerSide = 0.07f, kSpeakerX = 0.185f;  // of W; its centre's x

template <size_t N>
size_t pick(Game& game, const auto (&)[N]) {
    const size_t i = size_t(std::floor(game.rnd() * double(N)));
    return i < N ? i : N - 1;
}

}  // namespace

Sentences::Sentences(Game& game) : CoinGameScreen(game, Game::SENTENCES) {
    name = "Sentences";
    // The whole stage is one colour, new for every sentence.
    auto quad = std::make_unique<engine::Quad>(W(), H());
    quad->name = "sentencesBack";
    quad->touchable = false;
    quad->blend = false;
    backdrop_ = static_cast<engine::Quad*>(addChildAt(std::move(quad), 0));
    paintBackground();
    game_.playSound->PlaySoundNow("sentences/instructions");
    build({"", kDir, "atlas"});
}

double Sentences::nowSeconds() const { return game_.engine.timers.now(); }

void Sentences::paintBackground() {
    if (backdrop_) backdrop_->color = engine::Color::rgb(kBackColors[pick(game_, kBackColors)]);
}

void Sentences::buildPieces() {
    const float W = this->W(), H = this->H();
    const float side = SentencesRules::wordPlaceSize(W);

    // Bubbles start hidden at random heights over the whole stage; moveBubbles shows each one once
    // it is above 0.8 of the height. The x is scaled from the 2048-wide table: 1786 becomes 893 on
    // a stage 1024 wide.
    for (int i = 0; i < kBubbles; ++i) {
        auto* b = add<engine::Image>(tex("bubbles"));
        b->name = "bubble";
        b->touchable = false;
        b->setSize(kBubbleW * W, kBubbleRatio * kBubbleW * W);
        b->x = kLocationsX[pick(game_, kLocationsX)] / kRefW * W;
        b->y = float(game_.rnd() * H);
        b->visible = false;
        bubbles_.push_back(b);
    }

    for (int p = 1; p <= 3; ++p) {
        auto* image = add<engine::Image>(tex("wordPlace"));
        image->name = "wordPlace" + std::to_string(p);
        image->touchable = false;
        image->setSize(side, side);
        image->alignPivotCenter();
        const auto c = SentencesRules::placeCentre(p, W, H);
        image->x = c.x;
        image->y = c.y;
        places_[size_t(p - 1)] = image;
    }

    auto decoration = [&](const char* name, float ratio, float x) {
        auto* d = add<engine::Image>(tex(name));
        d->name = name;
        d->touchable = false;
        d->setSize(kDecorW * W, ratio * kDecorW * W);
        d->x = x * W;
        d->y = kDecorBottom * H - d->height();
    };
    decoration("backLeft", kLeftRatio, kLeftX);
    decoration("backRight", kRightRatio, kRightX);

    const auto t = SentencesRules::tray(W, H);
    auto* tray = add<engine::Image>(tex("wordStart"));
    tray->name = "wordStart";
    tray->touchable = false;
    tray->setSize(t.w, t.h);
    tray->x = t.x;
    tray->y = t.y;

    const auto b = SentencesRules::checkButton(W, H);
    check_ = add<engine::Button>(tex("checkButton"), [this] { tapCheck(); });
    check_->name = "checkButton";
    check_->setSize(b.w, b.h);
    check_->x = b.x;
    check_->y = b.y;

    speaker_ = add<engine::Button>(tex("speaker"), [this] { game_.playSound->PlaySoundNow("sentences/instructions"); });
    speaker_->name = "speaker";
    speaker_->setSize(kSpeakerSide * W, kSpeakerSide * W);
    speaker_->alignPivotCenter();
    speaker_->x = kSpeakerX * W;
    speaker_->y = t.y + t.h / 2;

    if (sumG) moveToTop(sumG);

    // The three card nodes are made once, empty and hidden, and are refilled for each sentence.
    // The handler captures the index k because the node's name changes with the words dealt.
    for (int k = 0; k < 3; ++k) {
        auto* c = add<engine::Image>(engine::TextureRegion{});
        c->name = "wordImage" + std::to_string(k + 1);
        c->visible = false;
        c->onTouch = [this, k](const engine::TouchEvent& e) { cardTouched(k, e); };
        cards_[size_t(k)] = c;
    }
    loadImageAtlas();
}

void Sentences::startLevel() { loadImageAtlas(); }

// Closes the board first, so the old cards can't be moved or checked while the new atlas loads. If
// requests overlap, only the last one may deal: rules.imageSetNumber already names its set, and an
// earlier atlas belongs to another.
void Sentences::loadImageAtlas() {
    if (!built()) return;
    dealt_ = false;
    allowMove = false;
    light(0);
    const int set = rules.startSentence([this] { return game_.rnd(); });
    const unsigned asked = ++sentence_;
    loadAtlas(kDir + std::to_string(set), [this, asked](std::shared_ptr<engine::TextureAtlas> a) {
        if (asked != sentence_) return;
        ta_ = std::move(a);  // the previous set's atlas goes with this
        setWordsImages();
    });
}

void Sentences::setWordsImages() {
    const float W = this->W(), H = this->H(), w = SentencesRules::cardWidth(W);
    paintBackground();
    const auto names = SentencesRules::deal(rules.imageSetNumber, [this] { return game_.rnd(); });
    for (int k = 0; k < 3; ++k) {
        auto* c = cards_[size_t(k)];
        const auto region = ta_->getTexture(names[size_t(k)]);
        c->setTexture(region);
        c->scaleX = c->scaleY = 1;
        c->pivotX = c->pivotY = 0;
        const float ratio = region.width() > 0 ? region.height() / region.width() : 0.5f;
        c->setSize(w, w * ratio);
        c->alignPivotCenter();
        const auto home = SentencesRules::traySlot(k + 1, W, H);
        c->x = home.x;
        c->y = home.y;
        // The node takes the word's name, such as "12B", the key by which settle, letGo,
        // showReading and judge match a card with what the rules hold in a place.
        c->name = names[size_t(k)];
        c->visible = true;
    }
    rules.clearPlaces();
    dealt_ = true;
}

// One drag runs at a time, marked by allowMove, partNowMove and dragTouch_. Moves merely store the
// finger's position; tick applies it, so a card may snap and end the drag while the finger is
// still down.
void Sentences::cardTouched(int k, const engine::TouchEvent& e) {
    e.stopPropagation();
    if (!dealt_) return;
    auto* c = cards_[size_t(k)];
    switch (e.phase) {
        case engine::TouchPhase::Began:
            if (allowMove) return;  // one card at a time; another finger leaves it be
            // settle must come before pickUp, which recognises a card in a place by its exact
            // position.
            settle(*c);
            rules.pickUp({c->x, c->y}, W(), H(), nowSeconds());
            game_.playSound->PlaySoundNow("sentences/chooseWord");
            moveToTop(c);
            partNowMove = k;
            allowMove = true;
            dragTouch_ = e.id;
            finger_ = e.stage;
            break;
        case engine::TouchPhase::Moved:
            if (allowMove && partNowMove == k && e.id == dragTouch_) finger_ = e.stage;
            break;
        case engine::TouchPhase::Ended:
            // After a snap allowMove is already false, so lifting the finger only tidies up; letGo
            // runs just for a card still in hand.
            if (e.id != dragTouch_ || partNowMove != k) return;
            if (allowMove) letGo(k);
            allowMove = false;
            dragTouch_ = -1;
            light(0);
            break;
        case engine::TouchPhase::Hover: break;
    }
}

void Sentences::tick() {
    if (allowMove && dealt_) {
        const float W = this->W(), H = this->H();
        auto* c = cards_[size_t(partNowMove)];
        c->x = finger_.x - kFingerOffset * SentencesRules::wordPlaceSize(W);
        c->y = finger_.y;
        const engine::Point at{c->x, c->y};
        const int p = rules.snapAllowed(nowSeconds()) ? rules.snapPlace(at, W, H) : 0;
        if (p) {
            rules.drop(p, c->name);
            allowMove = false;
            const auto centre = SentencesRules::placeCentre(p, W, H);
            c->x = centre.x;
            c->y = centre.y;
            light(0);
        } else {
            // A place that would take the card on release is lit first, even a full one if a swap
            // is possible; only otherwise does the nearest empty place light up.
            const int over = rules.releasePlace(at, W, H);
            light(over ? over : rules.nearPlace(at, W, H));
        }
    }
    moveBubbles();
}

void Sentences::settle(engine::Image& card) {
    // A card still shaking after a wrong check stops on its place's centre, where the rules
    // look for it.
    if (!game_.engine.tweens.isTweening(card)) return;
    // The tween stops wherever it had got to, so alpha and x are set back by hand. A card even
    // slightly off the centre would not be found by pickUp, and its place would stay marked full.
    game_.engine.tweens.removeTweensOf(card);
    card.alpha = 1;
    for (int p = 1; p <= 3; ++p)
        if (rules.full(p) && rules.nameIn(p) == card.name) card.x = SentencesRules::placeCentre(p, W(), H()).x;
}

// The rules decide where the card goes and this only moves the nodes: to the place's centre, or
// home to slot k + 1 when r.place is 0. In a swap the other card is found by name and sent to the
// place this one left.
void Sentences::letGo(int k) {
    auto* c = cards_[size_t(k)];
    const float W = this->W(), H = this->H();
    const auto r = rules.release({c->x, c->y}, c->name, W, H);
    const auto at = r.place ? SentencesRules::placeCentre(r.place, W, H) : SentencesRules::traySlot(k + 1, W, H);
    c->x = at.x;
    c->y = at.y;
    if (r.displaced.empty()) return;
    for (auto* other : cards_)
        if (other->name == r.displaced) {
            game_.engine.tweens.removeTweensOf(*other);
            other->alpha = 1;
            const auto to = SentencesRules::placeCentre(r.displacedTo, W, H);
            other->x = to.x;
            other->y = to.y;
        }
}

// tick calls this throughout a drag, so textures are swapped only when the lit place changes; 0
// lights none.
void Sentences::light(int place) {
    if (place == lit_) return;
    lit_ = place;
    for (int p = 1; p <= 3; ++p)
        if (auto* image = places_[size_t(p - 1)]) image->setTexture(tex(p == place ? "wordPlaceLit" : "wordPlace"));
}

// A lap from 0.8 to 0.02 of the height takes about 867 frames at 0.0009 each, while the opacity
// falls from 1 to about 0.13. A first lap from near the bottom can last about 1089 frames, which
// is where the floor of 0 on alpha matters.
void Sentences::moveBubbles() {
    const float W = this->W(), H = this->H();
    for (auto* b : bubbles_) {
        b->y -= kBubbleRise * H;
        b->alpha = std::max(0.0f, b->alpha - kBubbleFade);
        if (b->y < kBubbleShowBelow * H) b->visible = true;
        if (b->y < kBubbleTop * H) {
            b->alpha = 1;
            b->y = kBubbleShowBelow * H;
            b->x = kLocationsX[pick(game_, kLocationsX)] / kRefW * W;
        }
    }
}

void Sentences::tapCheck() {
    if (!dealt_) return;
    switch (rules.check()) {
        case SentencesRules::Check::Read: playWord(); break;
        case SentencesRules::Check::EmptyPlaces: game_.playSound->PlaySoundNow("sentences/emptySquares"); break;
        case SentencesRules::Check::Nothing: break;
    }
}

void Sentences::playWord() {
    // The reading goes on whatever a recording does: a missing one is passed over after a short
    // silence, and one that never reports its end is given up, so the sentence is always judged.
    const unsigned step = ++wordStep_;
    const std::string word = rules.readingOrder()[size_t(rules.wordPlayNow - 1)];
    const std::string sound = "sentences/" + word;
    showReading(word);
    if (!game_.engine.assets.exists(PlayGenericSound::pathOf(sound))) {
        game_.engine.timers.after(kMissingWordPauseMs, lifetime(), [this, step] { wordEnded(step); });
        return;
    }
    // The end of the sound and the give-up timer carry the same step, so whichever comes first
    // moves the reading on and the other is ignored.
    game_.playSound->PlaySoundNowWithFuncBack(sound, lifetime().bind([this, step] { wordEnded(step); }));
    game_.engine.timers.after(kWordGiveUpMs, lifetime(), [this, step] { wordEnded(step); });
}

void Sentences::showReading(const std::string& word) {
    // The card being read stands out a little, so that the child links the word heard to it.
    const float w = SentencesRules::cardWidth(W());
    // Sizes are worked out from the base width, so growth never adds up: at W = 2048 a card is
    // 184.32 wide, and 211.97 while read. An empty word matches no card and brings them all back
    // to normal.
    for (auto* c : cards_) {
        const float grow = c->name == word ? kReadGrow : 1.0f;
        const float ratio = c->texture().width() > 0 ? c->texture().height() / c->texture().width() : 0.5f;
        c->setSize(grow * w, grow * w * ratio);
    }
}

void Sentences::wordEnded(unsigned step) {
    if (step != wordStep_) return;
    // Raised before going on: after the third word no playWord follows to raise it, and a give-up
    // timer still pending would judge the sentence a second time.
    ++wordStep_;
    showReading("");
    if (rules.nextWord()) judge();
    else playWord();
}

// A right sentence keeps the check button from starting another reading through the pause and the
// payment, until startSentence resets the rules; a wrong one stays on the table and can be
// rearranged and checked again.
void Sentences::judge() {
    if (rules.judge([this] { return game_.rnd(); })) {
        praise();
        game_.engine.timers.after(kCoinsAfterMs, lifetime(), [this] { flyCoinsEndLevel(); });
    } else {
        tryAgain();
        // The cards that lie in a wrong place shake, so the child sees what to move.
        for (int p : rules.wrongPlaces())
            for (auto* c : cards_)
                if (c->name == rules.nameIn(p)) wrongShake::play(game_.engine.tweens, *c, SentencesRules::placeCentre(p, W(), H()).x);
    }
}

void Sentences::flyCoinsEndLevel() { payChain(rules.howManyCoinsToFly, [this] { chainEnded(); }); }

void Sentences::chainEnded() {
    if (rules.sentencePaid()) endLevel();
    else loadImageAtlas();
}

void Sentences::release() {
    // The reading's callback sound is this screen's own; its end must not come back.
    game_.playSound->ResetSoundWithFunBack();
    // With the node pointers cleared, the empty bubble list and the two flags below keep a later
    // tick from reaching for a card or a bubble.
    backdrop_ = nullptr;
    places_ = {};
    cards_ = {};
    bubbles_.clear();
    check_ = nullptr;
    speaker_ = nullptr;
    ta_.reset();
    allowMove = dealt_ = false;
}
