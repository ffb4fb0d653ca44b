/*
 * Works out where things lie and how a sentence proceeds, from plain numbers and card names. For
 * each sentence startSentence, deal and clearPlaces come first; a drag then begins with pickUp,
 * whose from_ and snapFrom_ the later snap and release tests rely on. check opens the reading,
 * nextWord steps through it and judge closes it, with wordPlayNow and solved_ deciding when a new
 * reading may start. full_ tells whether a place holds a card; names_ keeps the old name after a
 * card is lifted.
 */
#include "states/SentencesRules.h"

#include <cmath>
#include <vector>

#include "content/Sentences.h"

namespace {

constexpr float kPlaceFirstX = 0.08f;  // of the width, before the first place's centre
constexpr float kPlaceGap = 0.0507f;   // of the width, between two places
constexpr float kTrayX = 0.23193359375f, kTrayY = 0.4123263888888889f;
constexpr float kTrayW = 0.525390625f, kTrayH = 0.3229166666666667f;
constexpr float kCheckW = 0.14501953125f, kCheckRatio = 0.46708f, kCheckGap = 0.2f;
constexpr float kSnapReach = 0.3f;  // of a place's side

// round(x) with halves going up.
int roundHalfUp(double x) { return int(std::floor(x + 0.5)); }

size_t pick(const SentencesRules::Random& rnd, size_t n) {
    const size_t i = size_t(std::floor(rnd() * double(n)));
    return i < n ? i : n - 1;
}

}  // namespace

// At W = 2048 and H = 1152 a side is 368.64, so the centres lie at x 532.48, 1004.95 and 1477.43,
// all at y 218.88.
engine::Point SentencesRules::placeCentre(int place, float W, float H) {
    const float side = wordPlaceSize(W);
    return {kPlaceFirstX * W + side + float(place - 1) * (side + kPlaceGap * W), placesY(W, H)};
}

engine::Rect SentencesRules::tray(float W, float H) { return {kTrayX * W, kTrayY * H, kTrayW * W, kTrayH * H}; }

engine::Point SentencesRules::traySlot(int slot, float W, float H) {
    const auto t = tray(W, H);
    return {t.x + t.w / 3 * (float(slot) - 0.5f), t.y + 0.5f * t.h};
}

engine::Rect SentencesRules::checkButton(float W, float H) {
    const float w = kCheckW * W, h = kCheckRatio * w;
    return {(W - w) / 2, tray(W, H).bottom() + kCheckGap * h, w, h};
}

int SentencesRules::startSentence(const Random& rnd) {
    wordPlayNow = 0;
    howManyFailedLocate = 0;
    solved_ = false;
    std::vector<int> pool;
    if (difficuly == 0) pool.assign(sentences::easyNumbers.begin(), sentences::easyNumbers.end());
    else
        for (int n = 1; n <= sentences::howmanySets; ++n) pool.push_back(n);
    // Taking out the set just played must leave at least one number, because pick needs n above 0.
    // Before the first sentence imageSetNumber is 0, so the full range loses nothing.
    std::erase(pool, imageSetNumber);
    imageSetNumber = pool[pick(rnd, pool.size())];
    return imageSetNumber;
}

std::array<std::string, 3> SentencesRules::deal(int set, const Random& rnd) {
    const std::string n = std::to_string(set);
    std::vector<std::string> left{n + "A", n + "B", n + "C"};
    std::array<std::string, 3> cards;
    for (auto& card : cards) {
        // Each draw removes its name, so no card repeats: for set 12, draws of 0.5, 0.9 and 0.1
        // give "12B", "12C", "12A".
        const size_t i = pick(rnd, left.size());
        card = left[i];
        left.erase(left.begin() + std::ptrdiff_t(i));
    }
    return cards;
}

void SentencesRules::clearPlaces() {
    full_ = {};
    names_ = {};
}

void SentencesRules::pickUp(engine::Point card, float W, float H, double now) {
    // A card lifted from a place starts at its centre, well within snapping reach, and without the
    // pause would fall straight back in.
    if (card.y == placesY(W, H)) snapFrom_ = now + kSnapGuardSeconds;
    from_ = 0;
    for (int p = 1; p <= 3; ++p) {
        const auto c = placeCentre(p, W, H);
        if (card.x == c.x && card.y == c.y && full(p)) {
            full_[size_t(p - 1)] = false;
            from_ = p;
        }
    }
}

int SentencesRules::snapPlace(engine::Point card, float W, float H) const {
    const float reach = kSnapReach * wordPlaceSize(W);
    for (int p = 1; p <= 3; ++p) {
        const auto c = placeCentre(p, W, H);
        if (std::hypot(card.x - c.x, card.y - c.y) < reach && !full(p)) return p;
    }
    return 0;
}

int SentencesRules::nearPlace(engine::Point card, float W, float H) const {
    int best = 0;
    float nearest = wordPlaceSize(W);
    for (int p = 1; p <= 3; ++p) {
        const auto c = placeCentre(p, W, H);
        const float d = std::hypot(card.x - c.x, card.y - c.y);
        if (!full(p) && d < nearest) {
            nearest = d;
            best = p;
        }
    }
    return best;
}

void SentencesRules::drop(int place, const std::string& cardName) {
    names_[size_t(place - 1)] = cardName;
    full_[size_t(place - 1)] = true;
}

int SentencesRules::releasePlace(engine::Point card, float W, float H) const {
    const float half = wordPlaceSize(W) / 2;
    for (int p = 1; p <= 3; ++p) {
        const auto c = placeCentre(p, W, H);
        // Groups as (!full(p) || from_) ? p : 0, so a full place accepts only a card that came out
        // of another place.
        if (std::abs(card.x - c.x) < half && std::abs(card.y - c.y) < half) return !full(p) || from_ ? p : 0;
    }
    return 0;
}

SentencesRules::Release SentencesRules::release(engine::Point card, const std::string& cardName, float W, float H) {
    const int p = releasePlace(card, W, H);
    Release r;
    if (!p) return r;
    r.place = p;
    // A full place here means that from_ is not 0 and that pickUp has emptied that place. The
    // displaced name must move before drop(p, cardName) overwrites it: a card from place 1 let go
    // over place 3 sends the card in 3 to 1.
    if (full(p)) {
        r.displaced = nameIn(p);
        r.displacedTo = from_;
        drop(from_, r.displaced);
    }
    drop(p, cardName);
    return r;
}

SentencesRules::Check SentencesRules::check() {
    const bool allFull = full_[0] && full_[1] && full_[2];
    // With all places full, a tap during the reading or after a right answer gets Nothing, so two
    // readings cannot overlap.
    if (allFull && wordPlayNow == 0 && !solved_) {
        wordPlayNow = 1;
        return Check::Read;
    }
    if (!allFull) return Check::EmptyPlaces;
    return Check::Nothing;
}

std::array<std::string, 3> SentencesRules::readingOrder() const { return {names_[2], names_[1], names_[0]}; }

bool SentencesRules::nextWord() {
    if (wordPlayNow < 3) {
        ++wordPlayNow;
        return false;
    }
    return true;
}

bool SentencesRules::isRight() const {
    auto endsWith = [](const std::string& s, char c) { return !s.empty() && s.back() == c; };
    return endsWith(names_[2], 'A') && endsWith(names_[1], 'B') && endsWith(names_[0], 'C');
}

std::vector<int> SentencesRules::wrongPlaces() const {
    // Place 3 holds the first word ("A"), place 1 the last ("C").
    std::vector<int> wrong;
    for (int p = 1; p <= 3; ++p) {
        const std::string& n = names_[size_t(p - 1)];
        if (n.empty() || n.back() != "CBA"[p - 1]) wrong.push_back(p);
    }
    return wrong;
}

int SentencesRules::coins(int wrongChecks, int difficulty, double r1, double r2) {
    // A first-time sentence pays 10 to 13 at difficulty 0 and 10 to 18 at 1. One wrong check at
    // difficulty 1, with both draws 0.5, gives 10 - 2 + 2 + 3 = 13.
    const int n = 10 - 2 * wrongChecks + roundHalfUp(r1 * 3) + difficulty * roundHalfUp(r2 * 5);
    return n < 1 ? 1 : n;
}

bool SentencesRules::judge(const Random& rnd) {
    if (isRight()) {
        solved_ = true;
        // The run grows only without a wrong check. At the fifth, difficuly becomes 1 before coins
        // is called, so the second draw already counts for that sentence; it then stays 1 until a
        // wrong check.
        if (howManyFailedLocate == 0 && ++succes == kRunForHarder) difficuly = 1;
        const double r1 = rnd(), r2 = rnd();
        howManyCoinsToFly = coins(howManyFailedLocate, difficuly, r1, r2);
        return true;
    }
    ++howManyFailedLocate;
    succes = 0;
    difficuly = 0;
    // Back to idle, so that check can start another reading of the same cards.
    wordPlayNow = 0;
    return false;
}

bool SentencesRules::sentencePaid() {
    if (++counterSuccess < kSentencesPerLevel) return false;
    counterSuccess = 0;
    return true;
}
