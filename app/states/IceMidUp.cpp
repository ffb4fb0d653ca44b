/*
 * Keeps the letter pieces on the block and lets one finger at a time carry a piece to its letter.
 * An index stands for the same piece in lettersParts, in pieces_ and in the dealt list. While a
 * finger moves, its touches only record where it is; update() then moves the piece, tests the snap
 * and, after the letter's last piece, tells Ice to go on. Freshly dealt pieces stay hidden until
 * showLetters() or showLetter() reveals them.
 */
#include "states/IceMidUp.h"

#include "MainP/Game.h"
#include "managers/PlayGenericSound.h"
#include "states/Ice.h"

IceMidUp::IceMidUp(Ice& ice, engine::TextureRegion block) : ice_(ice) {
    name = "IceMidUp";
    const float W = ice_.playW();
    block_ = add<engine::Image>(block);
    block_->name = "midUp";
    block_->touchable = false;
    block_->setSize(float(IceRules::kBlockW * W), float(IceRules::kBlockW * IceRules::kBlockRatio * W));
    for (size_t i = 0; i < size_t(IceRules::kPlaces); ++i) {
        auto* p = add<engine::Image>(engine::TextureRegion{});
        p->visible = false;
        // The handler keeps the piece's index, which stays right when moveToTop() reorders the
        // children during a drag.
        p->onTouch = [this, i](const engine::TouchEvent& e) { touched(i, e); };
        lettersParts.push_back(p);
    }
    pieces_.resize(lettersParts.size());
    setLocations();
}

void IceMidUp::setLocations() {
    freePlaces_.clear();
    for (int k = 0; k < IceRules::kPlaces; ++k) freePlaces_.push_back(k);
}

void IceMidUp::setLetters() {
    dragged_ = nullptr;
    touchId_ = -1;
    const auto dealt = IceRules::dealPieces(
        ice_.lettersNow, [this](const std::string& n) { return ice_.hasTexture(n); }, [this] { return ice_.random(); });
    const float W = ice_.playW(), s = float(IceRules::kPieceSide * W);
    for (size_t i = 0; i < lettersParts.size(); ++i) {
        auto* p = lettersParts[i];
        const auto& d = dealt[i];
        // An empty entry has letter 0, which showLetters() skips, so the unused images stay
        // hidden.
        pieces_[i] = {d.letter, d.place, false};
        p->visible = false;
        if (d.texture.empty()) {
            p->touchable = false;
            p->name.clear();
            continue;
        }
        p->setTexture(ice_.region(d.texture));
        p->name = ice_.lettersNow[size_t(d.letter - 1)];
        p->setSize(s, s);
        const auto at = IceRules::place(d.place, W);
        p->x = float(at.x);
        p->y = float(at.y);
        p->touchable = true;
        std::erase(freePlaces_, d.place);
    }
}

void IceMidUp::showLetters(int letters) {
    for (size_t i = 0; i < lettersParts.size(); ++i)
        lettersParts[i]->visible = pieces_[i].letter > 0 && pieces_[i].letter <= letters;
}

int IceMidUp::showLetter(int k) {
    int n = 0;
    for (size_t i = 0; i < lettersParts.size(); ++i)
        if (pieces_[i].letter == k) {
            lettersParts[i]->visible = true;
            ++n;
        }
    return n;
}

void IceMidUp::touched(size_t i, const engine::TouchEvent& e) {
    e.stopPropagation();
    auto* p = lettersParts[i];
    if (e.phase == engine::TouchPhase::Began) {
        // A second finger cannot take over while a piece is held, and a piece already placed on
        // its floe cannot be lifted again.
        if (dragged_ || !ice_.draggingOn || !p->visible || pieces_[i].placed) return;
        ice_.sound().PlaySoundNow("Ice/takeBlue");
        moveToTop(p);
        const float side = float(IceRules::kLetterSide * ice_.playW());
        p->setSize(side, side);
        dragged_ = p;
        draggedIndex_ = i;
        touchId_ = e.id;
        // Stored at the touch-down too, so that an update() before the first move does not use the
        // last drag's position.
        const auto at = ice_.toPlay(e.stage);
        pointer_ = {at.x, at.y};
        return;
    }
    // After a snap dragged_ is null, so lifting the finger stops here and is not counted as a
    // failed placement.
    if (dragged_ != p || e.id != touchId_) return;
    if (e.phase == engine::TouchPhase::Moved) {
        const auto at = ice_.toPlay(e.stage);
        pointer_ = {at.x, at.y};
    }
    if (e.phase == engine::TouchPhase::Ended) {
        // Let go anywhere but on its place: back to the block, counted, and a soft sound says so.
        putBack(i);
        ++ice_.howManyFailedLocateLetter;
        ice_.sound().PlaySoundNow("Ice/pieceBack");
    }
}

void IceMidUp::putBack(size_t i) {
    auto* p = lettersParts[i];
    const float W = ice_.playW(), s = float(IceRules::kPieceSide * W);
    // The place from the deal is kept all through the drag, so the piece returns to the very spot
    // it came from.
    const auto at = IceRules::place(pieces_[i].place, W);
    p->setSize(s, s);
    p->x = float(at.x);
    p->y = float(at.y);
    dragged_ = nullptr;
    touchId_ = -1;
}

void IceMidUp::update() {
    if (!dragged_) return;
    const float W = ice_.playW();
    const auto at = IceRules::dragPosition(pointer_, W);
    dragged_->x = float(at.x);
    dragged_->y = float(at.y);
    const bool ofCurrent = pieces_[draggedIndex_].letter == ice_.whichMid;
    if (!IceRules::snaps(at, ice_.pointTarget, ofCurrent, W)) return;
    const auto snapped = IceRules::snappedPosition(ice_.pointTarget, W);
    dragged_->x = float(snapped.x);
    dragged_->y = float(snapped.y);
    dragged_->touchable = false;
    pieces_[draggedIndex_].placed = true;
    dragged_ = nullptr;
    touchId_ = -1;
    ++counterSuccess;
    // Letters count from 1, hence the minus one. For a letter of three pieces, the third snap
    // brings the counter to 3 and ends the letter.
    if (counterSuccess == ice_.lettersNowHowManyParts[size_t(ice_.whichMid - 1)]) {
        ice_.praiseNow();
        // Zeroed before nextPart(), so the next letter starts its own count from nothing.
        counterSuccess = 0;
        ice_.nextPart();
    }
}
