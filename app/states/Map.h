// The world map (screen 7): one of 13 map pictures with its level bubbles, the child's figure
// on the current bubble and the next bubble filling as the games menu closes. Created once at
// start-up and only shown and hidden afterwards. Its rules live in MapProgress; this class
// wires them to the scene, the sounds and storage.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Objects/MapProgress.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/Engine.h"
#include "engine/Nodes.h"
#include "interfaces/Istate.h"

class Game;
class MapElementStep;
class presentBubble;
class Charecter;
class ChooseCharacter;
class closeCharacter;

class Map : public engine::Node, public Istate {
public:
    explicit Map(Game& game);
    void update() override;
    // The pulse of the current bubble runs on tweens and a timer: the loop sleeps between pulses.
    bool needsFrames() const override { return moveMaps; }
    // The picture the map will show first, from the stored progress (read only).
    static std::string firstPicture(SaveRetriveLocalStorage& rt, const engine::Engine& engine);
    // The picture of map n drawn for the shape class nearest the stage (16:9 if that is missing).
    static std::string pictureFor(int n, const engine::Engine& engine);
    void destroy() override { visible = false; }

    // One unit of progress into the next bubble, booked 0.4 s later.
    void fillTheBubble();
    void jumpToNextLevel();

    // Characters.
    void chooseCharacter();
    void moveCoinToGetCharacter(closeCharacter& card);
    bool chooserOpen() const;
    void closeChooser();

    void showCoins(int coins);

    MapProgress progress;
    int& levelNow = progress.levelNow;
    float bubbleW = 0;
    std::vector<MapElementStep*> mapEl;
    std::vector<presentBubble*> bubblePresents;  // by bubble index, nullptr where none waits
    engine::Image* map = nullptr;
    engine::Image* map2 = nullptr;
    int whichMapAlter = 2;
    bool moveMaps = false;
    engine::Button* sumcoin = nullptr;
    engine::BitmapText* sumCoinText = nullptr;
    Charecter* character = nullptr;
    ChooseCharacter* chooseC = nullptr;
    std::array<engine::Image*, 20> flyCoins{};
    engine::Image* pulse = nullptr;  // the ring that swells out of the current bubble now and then

    // A round of the pulse: this many swells, then a rest.
    static constexpr int kPulseSwells = 2;
    static constexpr double kPulseSwellSeconds = 1.1;
    static constexpr double kPulseRestMs = 4000;

private:
    std::string mapPicture(int n) const;
    void setMap(std::shared_ptr<engine::Texture> picture);
    void setTheMapLevelsBubblesOnTHeMap();
    void loadNewMap(std::shared_ptr<engine::Texture> picture);
    void bookUnit();
    void makeFillTarget(int index);
    void setCurrentBubble(int index);
    void placeCharacter(int index, bool walk);
    void payPresentAt(int index);
    engine::Point characterSpot(int index) const;
    void writeProgress(const char* key, int value);
    void keepPulsing();
    void swell();
    void stopPulse();

    Game& game_;
    int currentBubble_ = -1;  // the bubble that opens the menu, -1 while none does
    int fillTarget_ = -1;     // the bubble being filled, -1 while none is
    bool changingMap_ = false;  // from the advance onto a map's last bubble until the new layout
    int nextFlyCoin_ = 0;
    int swells_ = 0;          // swells left in this round of the pulse
    bool resting_ = false;    // between two rounds, until the rest timer fires
    engine::Lifetime pulseLife_;  // the rest timer and the swells, revoked when the pulse stops
};
