// The central object and root of the game's scene: owns the loader, storage, the sound manager,
// the map, the menu, the reward overlay and the one per-entry screen in front, and switches
// screens by id. Lives for the whole process.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Nodes.h"
#include "engine/RecordStore.h"
#include "Letters.h"
#include "Objects/CoinLedger.h"
#include "interfaces/Istate.h"

class Utils;
class SaveRetriveLocalStorage;
class PlayGenericSound;
class Map;
class Menu;
class CollectWinning;
class ExitFlow;
class General;

class Game : public engine::Node {
public:
    // Screen ids; each screen's card (ScreenRegistry) says the rest about it.
    static constexpr int MENU_STATE = 0;
    static constexpr int READlETTERS = 1;
    static constexpr int MAZE = 2;
    static constexpr int ICE = 3;
    static constexpr int UNDERWATER = 4;
    static constexpr int GREETINGCARD = 5;
    static constexpr int BREAKINGBREAKS = 6;
    static constexpr int MAP = 7;
    static constexpr int MONSTERS = 8;
    static constexpr int SALAT = 9;
    static constexpr int SENTENCES = 10;
    static constexpr int SCREENPARENTS = 11;
    static constexpr int STAMPS = 12;
    static constexpr int SLIDEPUZZLE = 13;
    static constexpr int AA2048 = 14;
    static constexpr int PEGSOLITARE = 15;
    static constexpr int HANOI = 16;

    explicit Game(engine::Engine& engine);
    ~Game() override;

    // Start-up, run when the Launcher has put the game on the stage.
    void start();
    void changeState(int state);
    void GeneralLoadFinish();
    void moveToStampsScreen();

    // Native alerts; texts in logical order. The callback runs when the alert closes.
    void showSimpleAlert(const std::string& title, const std::string& message, const std::string& button = "OK",
                         std::function<void()> callback = {});
    void showAlertWithOptions(const std::string& title, const std::string& message, const std::string& label1,
                              std::function<void()> action1, const std::string& label2,
                              std::function<void()> action2);

    // Every sound stopped, then the process ends.
    void closeApp();

    engine::Engine& engine;
    int stageW = 0, stageH = 0;
    int whichScreenMI = 99;
    Istate* current_state = nullptr;  // owned by the scene (it is a child node)
    Map* map_state = nullptr;         // child node, never destroyed
    Menu* Menu_state = nullptr;       // child node, never destroyed
    engine::Button* home = nullptr;
    engine::Button* greeting = nullptr;
    engine::Button* parentsScreen = nullptr;
    engine::Button* stampsScreen = nullptr;
    CollectWinning* collect = nullptr;
    bool shakePresent = false;
    CoinLedger ledger;  // numberOfCoins, numberOfCoinsBefore, howManyCoinsToUpLevel
    int whichCharacter = 1;
    int mapNumber = 1;
    float alphaDown = 0.3f;
    bool ios = false;
    engine::Image* back = nullptr;  // the splash (Android), removed by the map

    std::unique_ptr<PlayGenericSound> playSound;
    std::unique_ptr<Utils> utils;
    std::unique_ptr<SaveRetriveLocalStorage> rt;
    std::unique_ptr<ExitFlow> exitFlow;  // version check, sharing, sibling apps, exit dialogs
    std::unique_ptr<General> general;    // the shared atlas, from the end of start-up on

    // A region of the shared atlas (empty before it has loaded).
    engine::TextureRegion tex(const std::string& name) const;

    // Pictures per letter code "A".."V", 205 in all (the letter table the baker draws them from).
    static constexpr std::array<int, 22> howManyElementsForEachLetter = letters::kPictureCounts;

    // The app's one random source: uniform in [0, 1).
    double rnd() { return engine.random.random(); }

private:
    void loadFonts(int index);
    void backToMenu();
    void showMapItems(bool shown);
    bool onBackKey();
    void onDeactivate();
    void onActivate();
    bool frame();  // whether a screen needs the next frame
    void startBackgroundLoopOf(int screen);
    engine::Value automationState() const;
    bool started_ = false;
    int openAtStart_ = -1;  // --screen, until the map has shown itself
    std::unique_ptr<engine::RecordStore> store_;
    engine::Node* currentNode_ = nullptr;        // current_state as a scene node
    std::unique_ptr<engine::Node> pendingScreen_;  // a made screen until it joins the scene
};
