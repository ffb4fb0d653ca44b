// The sentence builder's rules without a scene: where the places, the tray slots and the button
// lie, which set comes next and how its cards are dealt, which place a dragged card snaps into
// (and the short guard after a card is lifted out of one), what the check button does, the
// reading order, the judging, the coins and the run of first-time sentences that opens the
// harder sets. Random numbers and the clock are handed in.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

class SentencesRules {
public:
    using Random = std::function<double()>;  // uniform in [0, 1)

    // --- geometry, in stage pixels ---
    static float wordPlaceSize(float W) { return 0.18f * W; }
    static float cardWidth(float W) { return 0.5f * wordPlaceSize(W); }
    // Place 1 is the left one; place 3, on the right, holds the first word of the sentence.
    static engine::Point placeCentre(int place, float W, float H);
    static float placesY(float W, float H) { return 0.03f * H + 0.09f * W; }
    static engine::Rect tray(float W, float H);
    // Tray slot 1 is the left third; card k always goes home to slot k.
    static engine::Point traySlot(int slot, float W, float H);
    static engine::Rect checkButton(float W, float H);

    // --- a sentence ---
    // The next set: easy ones only at difficulty 0, any of the 35 at 1, never the set just
    // played (the same sentence twice in a row looks like a fault). Clears the reading and the
    // wrong checks of the sentence before.
    int startSentence(const Random& rnd);
    // The names the three cards show (card 1 first): the set's "nA", "nB", "nC" shuffled.
    static std::array<std::string, 3> deal(int set, const Random& rnd);
    // A new sentence lies in the tray: every place empty.
    void clearPlaces();

    // --- dragging ---
    // A finger goes down on a card lying at `card`. A card on the places' line may be pulled out
    // of its place: snapping stops until 400 ms later. A card exactly on a place's centre leaves
    // it empty. Seconds of clock time.
    void pickUp(engine::Point card, float W, float H, double now);
    // The place the card in hand was lifted out of, 0 for the tray.
    int liftedFrom() const { return from_; }
    bool snapAllowed(double now) const { return now >= snapFrom_; }
    // The place (1..3) a card centred at `card` falls into: the first, tested from place 1 on,
    // that is empty and whose centre is nearer than 0.3 of a place's side. 0 for none.
    int snapPlace(engine::Point card, float W, float H) const;
    // The place a card centred at `card` is heading for, to light it: the nearest empty one within
    // one place's side. 0 for none.
    int nearPlace(engine::Point card, float W, float H) const;
    void drop(int place, const std::string& cardName);
    // Where the finger lets go of a card that has not snapped: over a place (its centre within
    // the place's square), it goes there. An empty place takes it; a full one swaps when the
    // card came out of a place (the card there moves to the place it left), while a card from
    // the tray goes back home. place 0: back to its tray slot.
    struct Release {
        int place = 0;
        std::string displaced;  // the card that moved out of the way, "" for none
        int displacedTo = 0;    // the place it moved to
    };
    Release release(engine::Point card, const std::string& cardName, float W, float H);
    // The place a card let go at `card` would land in (as release decides), 0 for none; the one
    // to light while it is dragged.
    int releasePlace(engine::Point card, float W, float H) const;
    bool full(int place) const { return full_[size_t(place - 1)]; }
    const std::string& nameIn(int place) const { return names_[size_t(place - 1)]; }

    // --- checking and judging ---
    enum class Check { Read, EmptyPlaces, Nothing };
    // What the check button does now; Read starts the reading (wordPlayNow becomes 1).
    Check check();
    // The recordings in reading order: place 3, place 2, place 1 (right to left).
    std::array<std::string, 3> readingOrder() const;
    // The next step of the reading; true once all three words have been read.
    bool nextWord();
    bool isRight() const;
    // The places (1..3) whose card is not the word that belongs there.
    std::vector<int> wrongPlaces() const;
    // Judges the sentence after its reading. Right: counts the run of first-time sentences
    // (five open the harder sets) and sets howManyCoinsToFly. Wrong: counts the wrong check,
    // back to the easy sets, and the check button works again.
    bool judge(const Random& rnd);
    // N of a right sentence (the chain pays N + 1): r1 and r2 uniform in [0, 1).
    static int coins(int wrongChecks, int difficulty, double r1, double r2);
    // A right sentence has been paid: true when it was the sixth of the level (the count
    // starts again).
    bool sentencePaid();

    int imageSetNumber = 0;
    int wordPlayNow = 0;            // 0 idle, 1..3 reading, stays at 3 after a right sentence
    int howManyFailedLocate = 0;
    int succes = 0;
    int difficuly = 0;
    int howManyCoinsToFly = 0;
    int counterSuccess = 0;

    static constexpr double kSnapGuardSeconds = 0.4;
    static constexpr int kSentencesPerLevel = 6;
    static constexpr int kRunForHarder = 5;

private:
    std::array<bool, 3> full_{};
    std::array<std::string, 3> names_;
    double snapFrom_ = 0;
    int from_ = 0;
    bool solved_ = false;  // the sentence is right: the button waits for the next one
};
