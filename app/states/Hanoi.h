// The Towers of Hanoi (screen 16): the child drags the top disk of a pole to another pole; a
// tower moved whole to the middle or right pole wins and the next tower has one disk more. The
// rules live in HanoiRules; this class wires them to the background's drag touches, the disk
// images, the plus and minus buttons, the count in the system font, storage and the alerts.
// Every callback it hands out is bound to its lifetime.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Nodes.h"
#include "states/HanoiRules.h"
#include "states/StagedScreen.h"

class Hanoi : public StagedScreen {
public:
    static constexpr const char* kPlayedKey = "playedHanoi";
    static constexpr int kPlayedValue = 99;

    explicit Hanoi(Game& game);

    // A new tower of the current count on the left pole (after the win alert).
    void comeBackFromInter();

    HanoiRules rules;
    const HanoiRules::Layout& layout() const { return layout_; }
    // The disk images per pole, bottom up, as the rules' stacks hold their ranks.
    const std::array<std::vector<engine::Image*>, HanoiRules::kPoles>& diskImages() const { return diskImages_; }
    engine::Image* pole(int p) const { return poles_[size_t(p)]; }
    engine::SystemText* count() const { return count_; }

private:
    void backgroundReady() override;
    void buildPieces() override;
    void release() override;
    void setUpTower(int n);
    void changeCount(bool more);
    void showCount();
    void onTouch(const engine::TouchEvent& e);
    void dropDisk();
    void winTest();
    void polesAt(int target, float targetAlpha, float others);

    HanoiRules::Layout layout_{};
    engine::Quad* dragArea_ = nullptr;  // over the picture: the drags are read here alone
    engine::Node* disksLayer_ = nullptr;  // above the poles and bases
    std::array<engine::Image*, HanoiRules::kPoles> poles_{};
    std::array<std::vector<engine::Image*>, HanoiRules::kPoles> diskImages_{};
    engine::SystemText* count_ = nullptr;
    engine::Image* lifted_ = nullptr;
    int touchId_ = -1;      // the finger that holds the lifted disk
    bool waitingForNext_ = false;  // solved: no disk moves until the next tower is set up
};
