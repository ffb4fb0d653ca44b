/*
 * Builds the brick breaker's nodes once its word list, smoke description and atlas are in, then
 * copies rule state onto them. Each tick advances the rules by one step and turns the events it
 * returns into sounds, redrawn blocks, a lost ball, a question or the end of the level. A question
 * stops play until continueToPlay() either puts the ball back on the paddle or ends the level. The
 * flag listening_ gates touches: it goes off for a question, a drop or a cleared board, and
 * ballWaits() turns it on again.
 */
#include "states/BreakingBreaks.h"

#include <cmath>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/PictureWords.h"
#include "Objects/questionBoard.h"
#include "Objects/sumGames.h"
#include "engine/ParticleEmitter.h"
#include "managers/PlayGenericSound.h"

namespace {

// The constant is there for its initialiser, which registers the screen during static
// initialisation.
const bool registered = ScreenRegistry::add<BreakingBreaks>({
    .id = Game::BREAKINGBREAKS,
    .backgroundLoop = "breakingBreaks/back",
    .dimmedByOverlay = true,
    .menuButton = "gameButtonBlock",
});

constexpr const char* kDir = "/GeneralAssets/breakingBricks/";
constexpr const char* kWords = "/GeneralAssets/elementsWords/words.tsv";
constexpr const char* kSmoke = "/GeneralAssets/breakingBricks/smoke.json";

constexpr float kQuestionX = 0.215f, kQuestionY = 0.08f;  // of W, of H
// In ball sizes: with a 50 pixel ball the spares are 34 wide and 35 apart, which leaves 1 pixel
// between them.
constexpr float kSpareSize = 0.68f, kSpareStep = 0.7f;    // of the ball
constexpr float kSpareX = 0.87f, kSpareY = 0.87f;         // of W, of H
constexpr float kDipY = 0.81f;                            // of H
constexpr double kDipSeconds = 0.1, kLossMs = 1000;
constexpr float kDimmed = 0.5f;
constexpr int kMinCoins = 3, kMoreCoins = 5;
const engine::Color kUnderBackdrop = engine::Color::rgb(0x101020);

}  // namespace

BreakingBreaks::BreakingBreaks(Game& game) : CoinGameScreen(game, Game::BREAKINGBREAKS), rules(W(), H()) {
    name = "BreakingBreaks";
    game_.playSound->PlaySoundNow("breakingBreaks/Blocks1");
    if (!game_.engine.assets.exists(kWords)) {
        buildFailed(kWords);
        // Leaves before build(), so no board appears without the words a question needs.
        return;
    }
    game_.engine.assets.loadBytes(kWords, lifetime(), [this](std::string t) {
        words_ = std::move(t);
        wordsIn_ = true;
        piecesWhenAllArrived();
    });
    // Without its description the trail keeps the emitter's plain defaults.
    smokeIn_ = !game_.engine.assets.exists(kSmoke);
    if (!smokeIn_)
        game_.engine.assets.loadBytes(kSmoke, lifetime(), [this](std::string t) {
            smoke_ = std::move(t);
            smokeIn_ = true;
            piecesWhenAllArrived();
        });
    build({"", kDir, "atlas"});
}

void BreakingBreaks::buildPieces() { piecesWhenAllArrived(); }

// Called as each load ends, in whatever order they come; the call that finds everything present
// builds the pieces. A set back_ means they exist already, so a further call changes nothing.
void BreakingBreaks::piecesWhenAllArrived() {
    if (!built() || !wordsIn_ || !smokeIn_ || back_) return;
    const float W = this->W(), H = this->H();
    // Dimming the backdrop for a question darkens it: nothing of the shell beneath shows through.
    auto* night = static_cast<engine::Quad*>(addChildAt(std::make_unique<engine::Quad>(W, H, kUnderBackdrop), 0));
    night->name = "underBackdrop";
    night->touchable = false;
    night->blend = false;
    night->visible = false;  // only needed while dimmed: drawing it under the opaque backdrop costs a stage fill
    under_ = night;
    back_ = static_cast<engine::Image*>(addChildAt(std::make_unique<engine::Image>(tex("backGroundMainScreen")), 1));
    back_->name = "backGroundMainScreen";
    back_->touchable = false;
    back_->blend = false;
    back_->setSize(W, H);

    rules.dealBoard([this] { return game_.rnd(); });
    // Needs back_ in place, because showBlock() counts child positions from it. The trail, paddle
    // and ball are added later and so lie above the blocks.
    layOutBoard();

    // A description that is empty or cannot be parsed falls back to a default config, and one that
    // names no texture uses "smoke".
    const auto config = engine::ParticleConfig::fromJson(smoke_).value_or(engine::ParticleConfig{});
    trail_ = add<engine::ParticleEmitter>(config, tex(config.texture.empty() ? "smoke" : config.texture),
                                          uint64_t(game_.rnd() * 1e9) + 1);
    trail_->name = "smoke";
    trail_->unit = rules.ballWH;

    base_ = add<engine::Image>(tex("base"));
    base_->name = "base";
    base_->touchable = false;
    base_->setSize(rules.theBaseW, rules.theBaseH);
    base_->alignPivotCenter();
    base_->setSize(rules.theBaseW, rules.theBaseH);
    base_->x = rules.theBaseX;
    base_->y = rules.theBaseY;

    ball_ = add<engine::Image>(tex("ball"));
    ball_->name = "ball";
    ball_->touchable = false;
    ball_->alignPivotCenter();
    ball_->setSize(rules.ballWH, rules.ballWH);
    placeBall();

    for (int i = 0; i < BreakingBreaksRules::numberOfBalls; ++i) {
        auto* s = add<engine::Image>(tex("ball"));
        s->name = "spareBall";
        s->touchable = false;
        s->setSize(kSpareSize * rules.ballWH, kSpareSize * rules.ballWH);
        s->x = kSpareX * W + float(i) * kSpareStep * rules.ballWH;
        s->y = kSpareY * H;
        spares_.push_back(s);
    }

    questionB = add<questionBoard>(*this, game_, parsePictureWords(words_));
    questionB->x = kQuestionX * W;
    questionB->y = kQuestionY * H;
    questionB->visible = false;
    // The badge was added with the background, so it has to be raised above the pieces just made.
    if (sumG) moveToTop(sumG);

    onTouch = [this](const engine::TouchEvent& e) { touched(e); };
    listening_ = true;
}

void BreakingBreaks::layOutBoard() {
    for (size_t i = 0; i < rules.blocks.size(); ++i) showBlock(i);
}

// Brings the node of block i in line with its rule, making missing nodes first. Nodes are reused
// from board to board, since the rule list only grows; a block not in use is just hidden.
void BreakingBreaks::showBlock(size_t i) {
    while (blocks_.size() <= i) {
        // Above the backdrop and the blocks before, in index order.
        const int at = childIndex(back_) + 1 + int(blocks_.size());
        auto* b = addChildAt(std::make_unique<engine::Image>(engine::TextureRegion{}), at);
        b->touchable = false;
        blocks_.push_back(static_cast<engine::Image*>(b));
    }
    const auto& rule = rules.blocks[i];
    auto* b = blocks_[i];
    b->visible = rule.shown;
    if (!rule.shown) return;
    // Kind "L3" picks the texture "blockL3", so a block whose kind changes after a hit gets its
    // new look here.
    const std::string n = "block" + rule.kind;
    b->setTexture(tex(n));
    b->name = n;
    b->alignPivotCenter();
    b->setSize(rules.blockWH, rules.blockWH);
    b->x = rule.x;
    b->y = rule.y;
}

void BreakingBreaks::placeBall() {
    ball_->x = rules.ballX;
    ball_->y = rules.ballY;
    trail_->source = {rules.ballX, rules.ballY + rules.smokeDirection};
}

void BreakingBreaks::ballWaits() {
    rules.ballOnPaddle();
    placeBall();
    trail_->visible = true;
    trail_->emitting = true;
    listening_ = true;
}

// While the ball waits, a finger going down launches it and leaves the paddle where it is; the
// paddle follows from the next touch event on.
void BreakingBreaks::touched(const engine::TouchEvent& e) {
    if (!listening_ || e.phase == engine::TouchPhase::Hover) return;
    if (!rules.allowMove) {
        if (e.phase == engine::TouchPhase::Began) rules.launch();
        return;
    }
    if (rules.movePaddle(e.stage.x)) base_->x = rules.theBaseX;
}

// The trail counts too, so that its last puffs fade after the ball has stopped.
bool BreakingBreaks::needsFrames() const { return built() && (rules.allowMove || (trail_ && trail_->count() > 0)); }

void BreakingBreaks::tick() {
    if (!trail_) return;
    trail_->advanceTo(game_.engine.clock.now());
    if (!rules.allowMove) return;
    const auto s = rules.step();
    placeBall();
    for (int i : s.blocksHit) {
        game_.playSound->ResetSound();
        game_.playSound->PlaySoundNow(game_.rnd() > 0.5 ? "breakingBreaks/blockBreak" : "breakingBreaks/ballShoot");
        showBlock(size_t(i));
    }
    if (s.paddleHit) paddleHit();
    if (s.droppedOut) {
        // Touches stay off for the second before loseBall(), so a tap cannot launch a ball that is
        // already out.
        listening_ = false;
        game_.engine.timers.after(kLossMs, lifetime(), [this] { loseBall(); });
    }
    if (s.question) openQuestion();
    if (s.cleared) {
        listening_ = false;
        finsihAllBlocks();
    }
}

void BreakingBreaks::paddleHit() {
    auto& tweens = game_.engine.tweens;
    // A second hit during a dip replaces the running tween, so two tweens do not pull at the
    // paddle together.
    tweens.removeTweensOf(*base_);
    tweens.tween(*base_, kDipSeconds, engine::TweenTo{}.moveTo(base_->x, kDipY * H()), engine::Ease::EaseInOutBounce, 0,
                 lifetime().bind([this] {
                     // The tween ends at the dip height; this puts the paddle back on its line.
                     // The pointer is null after release().
                     if (base_) base_->y = rules.theBaseY;
                 }));
}

void BreakingBreaks::openQuestion() {
    if (rules.firstTImeInstruction) {
        rules.firstTImeInstruction = false;
        game_.playSound->ResetSound();
        game_.playSound->PlaySoundNow("breakingBreaks/Blocks2");
    }
    listening_ = false;
    placeBall();
    trail_->visible = false;
    trail_->emitting = false;
    trail_->clear();
    dim(kDimmed);
    questionB->visible = true;
    questionB->setWordAndImages();
    moveToTop(questionB);
    // A dimmed brick half under the board looks like a piece of the board gone astray: while the
    // question is open, only bricks wholly beside or wholly under it stay.
    const engine::Rect f = questionB->frame();
    for (auto* b : blocks_) {
        const engine::Rect r = b->stageBounds();
        // With a frame from 100 to 300 across, a brick from 280 to 320 at the same height meets it
        // without being within, and is hidden. One starting at exactly 300 does not meet it and
        // stays.
        const bool meets = r.x < f.right() && r.right() > f.x && r.y < f.bottom() && r.bottom() > f.y;
        const bool within = r.x >= f.x && r.right() <= f.right() && r.y >= f.y && r.bottom() <= f.bottom();
        // Bricks already hidden are left out, because dim(1) shows everything in tucked_ and would
        // bring broken ones back.
        if (b->visible && meets && !within) {
            b->visible = false;
            tucked_.push_back(b);
        }
    }
}

// Full alpha also ends the question view: it hides the dark quad and gives back the tucked bricks.
void BreakingBreaks::dim(float alpha) {
    under_->visible = alpha < 1;
    back_->alpha = base_->alpha = ball_->alpha = alpha;
    for (auto* b : blocks_) b->alpha = alpha;
    if (alpha < 1) return;
    for (auto* b : tucked_) b->visible = true;
    tucked_.clear();
}

void BreakingBreaks::continueToPlay() {
    if (!built() || !ball_) return;
    // The question block may have been the last one. Then the level ends with its own chain, and
    // the ball is not set waiting.
    if (rules.counterRemainBlocks == 0) {
        finsihAllBlocks();
    } else {
        flyCoinsEndLevel();
        praise();
        ballWaits();
    }
    dim(1);
}

void BreakingBreaks::flyCoinsEndLevel() {
    payChain(howManyCoinsForThatEndLEvel);
}

void BreakingBreaks::finsihAllBlocks() {
    listening_ = false;
    // Rounds a draw times 5 and adds 3: 0.05 gives 3, 0.5 gives 6 and 0.95 gives 8. The ends, 3
    // and 8, come up half as often as the values between. The chain lands one coin more than this
    // number.
    howManyCoinsForThatEndLEvel = kMinCoins + int(std::floor(game_.rnd() * kMoreCoins + 0.5));
    const int n = howManyCoinsForThatEndLEvel;
    // Back to 3, the amount flyCoinsEndLevel() pays for a right answer.
    howManyCoinsForThatEndLEvel = kMinCoins;
    endLevelWithChain(n);
}

void BreakingBreaks::loseBall() {
    // Read before rules.loseBall() counts the loss, so 0 hides the first spare. At 5 there is no
    // spare left to hide, as the ball lost was the last of six.
    const int lost = rules.counterBall;
    if (lost < BreakingBreaksRules::numberOfBalls) spares_[size_t(lost)]->visible = false;
    const bool spent = rules.loseBall();
    ballWaits();
    if (spent) {
        // The pool is spent: the spares come back and the same board goes on.
        rules.refill();
        for (auto* s : spares_) s->visible = true;
        ballWaits();
    }
}

// Deals first, since the nodes are drawn from the new rule state; ballWaits() comes last and takes
// touches again after finsihAllBlocks() turned them off.
void BreakingBreaks::startLevel() {
    rules.dealBoard([this] { return game_.rnd(); });
    layOutBoard();
    dim(1);
    trail_->clear();
    ballWaits();
}

// The child nodes belong to the display tree, so the pointers here are only dropped. tick(),
// needsFrames() and continueToPlay() test them for null and do nothing afterwards.
void BreakingBreaks::release() {
    onTouch = nullptr;
    questionB = nullptr;
    back_ = ball_ = base_ = nullptr;
    under_ = nullptr;
    trail_ = nullptr;
    blocks_.clear();
    tucked_.clear();
    spares_.clear();
    listening_ = false;
}
