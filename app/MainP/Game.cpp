#include "MainP/Game.h"

#include <utility>

#include "MainP/ExitFlow.h"
#include "MainP/General.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/CollectWinning.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"
#include "managers/PlayGenericSound.h"
#include "states/Map.h"
#include "states/Menu.h"

namespace {

constexpr const char* kFontDir = "/GeneralAssets/fonts/";
constexpr const char* kSplash = "/GeneralAssets/LoadingScreen.png";
// Loaded strictly one after the other, in this order.
constexpr const char* kFonts[] = {"NumbersForMapsLevels", "NumbersForMapCoin", "fontForTitles",
                                  "fontforSecondaryTitle"};

}  // namespace

Game::Game(engine::Engine& e) : engine(e) {
    name = "game";
    engine.appState = [this] { return automationState(); };
    engine.openScreen = [this](int id) {
        // Only once started, and never the screen shown now (the map and the menu are kept).
        if (!home || !ScreenRegistry::find(id)) return false;
        changeState(id);
        return true;
    };
}

Game::~Game() {
    if (rt) ledger.save();  // the window closed: coins landed since the last write are kept
    // The engine outlives the game: nothing it calls later may reach a destroyed one.
    engine.appState = nullptr;
    engine.openScreen = nullptr;
    engine.stage.onBackKey = nullptr;
    engine.stage.onActivate = nullptr;
    engine.stage.onDeactivate = nullptr;
}

void Game::start() {
    if (started_) return;
    started_ = true;
    stageW = engine.stage.width();
    stageH = engine.stage.height();

    utils = std::make_unique<Utils>(engine);
    playSound = std::make_unique<PlayGenericSound>(engine);
    playSound->PlayBackGroundSound("backSound");

    ios = engine.ios();
    exitFlow = std::make_unique<ExitFlow>(*this);
    exitFlow->giveRatingStoreId();

    store_ = std::make_unique<engine::RecordStore>(
        engine.options.dataDir.empty() ? engine::RecordStore::defaultDirectory() : engine.options.dataDir);
    rt = std::make_unique<SaveRetriveLocalStorage>(*store_);
    ledger.open(*rt);
    int character = rt->readObject("whichCharacter");
    whichCharacter = character == -1 ? 1 : character;

    exitFlow->startVersionCheck();

    // Everything the first picture of the map needs is decoded at once on worker threads; the
    // loads below still complete one after the other, in their order.
    std::vector<std::string> first;
    if (!ios) first.push_back(kSplash);
    for (const char* font : kFonts) first.push_back(std::string(kFontDir) + font + ".png");
    first.push_back(General::kPicture);
    first.push_back(Map::firstPicture(*rt, engine));
    engine.assets.prefetch(first);

    if (ios) {
        loadFonts(0);
        return;
    }
    utils->loadImage(kSplash,
                     [this](std::shared_ptr<engine::Texture> t) {
                         auto splash = std::make_unique<engine::Image>(engine::TextureRegion::whole(t, "LoadingScreen"));
                         back = static_cast<engine::Image*>(addChildAt(std::move(splash), 0));
                         back->name = "LoadingScreen";
                         back->setSize(float(stageW), float(stageH));
                         back->touchable = false;
                         back->blend = false;
                         loadFonts(0);
                     },
                     lifetime());
}

void Game::loadFonts(int index) {
    if (index == int(std::size(kFonts))) {
        general = std::make_unique<General>();
        general->init(*this);
        return;
    }
    utils->loadFont(kFontDir, kFonts[index], [this, index] { loadFonts(index + 1); }, lifetime());
}

void Game::GeneralLoadFinish() {
    exitFlow->setUpRating();

    engine.stage.onBackKey = [this] { return onBackKey(); };
    engine.stage.onDeactivate = [this] { onDeactivate(); };
    engine.stage.onActivate = [this] { onActivate(); };
    engine.timers.everyFrameWhile(lifetime(), [this] { return frame(); });

    stageW = engine.stage.width();
    stageH = engine.stage.height();

    auto makeButton = [this](const char* texture, std::function<void()> tap) {
        auto* b = add<engine::Button>(tex(texture), std::move(tap));
        b->name = texture;
        b->visible = false;
        return b;
    };
    home = makeButton("home", [this] { backToMenu(); });
    home->setWidth(stageW / 17.0f);
    home->setHeight(0.581f * home->width());

    // The shortcut buttons keep their pictures' shape; their size is ours to choose.
    const float shortcutW = 0.075f * stageW;
    greeting = makeButton("greetingCardButton", [this] { changeState(GREETINGCARD); });
    parentsScreen = makeButton("parentsScreen", [this] { changeState(SCREENPARENTS); });
    stampsScreen = makeButton("stickerButton", [this] { moveToStampsScreen(); });
    for (auto* b : {greeting, parentsScreen, stampsScreen}) {
        float ratio = b->height() > 0 ? b->height() / b->width() : 1.0f;
        b->setWidth(shortcutW);
        b->setHeight(shortcutW * ratio);
    }
    const float margin = 0.01f * stageW;
    greeting->x = margin;
    greeting->y = margin;
    parentsScreen->x = stageW - parentsScreen->width() - margin;
    parentsScreen->y = stageH - parentsScreen->height() - margin;
    const float coinCounterH = 0.11543f * stageW * 0.4767932f;  // the map's coin counter above it
    stampsScreen->x = stageW - stampsScreen->width() - margin;
    stampsScreen->y = coinCounterH + margin;

    changeState(MAP);
    openAtStart_ = engine.options.screen;

    collect = add<CollectWinning>(*this);
    collect->visible = false;

    if (rt->readObject("volumeFirstTime") == -1) {
        rt->writeObject(1, "volumeFirstTime");
        showSimpleAlert("ברוכים הבאים לאותיפלא", "המשחק דורש סאונד, אנא בדקו שהמכשיר לא במצב שקט.", "OK",
                        [this] { playSound->PlaySoundNow("StartGame"); });
    } else {
        playSound->PlaySoundNow("StartGameNotFirstTime");
    }
}

void Game::changeState(int state) {
    if (!ScreenRegistry::find(state)) return;  // no such screen: the one in front stays
    home->visible = false;
    if (current_state) {
        // The coins of a present left unopened are the child's: paid now, the overlay put away.
        if (collect && collect->visible) collect->settleNow();
        playSound->forgetPendingSound();
        current_state->destroy();
        current_state = nullptr;
        currentNode_ = nullptr;
    }
    if (whichScreenMI == MAP && map_state) map_state->visible = false;
    if (whichScreenMI == MENU_STATE && Menu_state) Menu_state->hideNow();

    if (state == MENU_STATE) {
        ledger.save();
        map_state->visible = true;
        if (!Menu_state) Menu_state = add<Menu>(*this);
        whichScreenMI = MENU_STATE;
        Menu_state->maximize();
    } else if (state == MAP) {
        playSound->PlayBackGroundSound("backSound");
        if (!map_state) {
            map_state = add<Map>(*this);
        } else {
            whichScreenMI = MAP;
            map_state->visible = true;
            home->visible = false;
            map_state->alpha = 1;
        }
    } else {
        auto made = ScreenRegistry::make(state, *this);
        current_state = made.state;
        currentNode_ = made.node;
        pendingScreen_.reset(made.node);
        // The screen covers the map: touches on its empty parts stop here instead of reaching the
        // map or the shortcut buttons beneath, and the hidden map is not drawn under it.
        auto shield = std::make_unique<engine::Quad>(float(stageW), float(stageH));
        shield->alpha = 0;
        shield->name = "screenShield";
        made.node->addChildAt(std::move(shield), 0);
        if (map_state) map_state->visible = false;
    }

    // The map's coin counter and the shortcut buttons belong to the map and the menu: a game
    // dimmed under the reward overlay must not show them through.
    showMapItems(whichScreenMI == MAP || whichScreenMI == MENU_STATE);

    if (whichScreenMI != MAP && whichScreenMI != MENU_STATE) {
        home->visible = true;
        if (pendingScreen_) addChild(std::move(pendingScreen_));
        moveToTop(home);
        // A reward overlay left up by the game before stays on top of the new one, or its present
        // could neither be seen nor opened.
        if (collect && collect->visible) moveToTop(collect);
    }
    // A screen that did not take its own id is not put on the scene: it is dropped unshown.
    if (pendingScreen_) {
        pendingScreen_.reset();
        current_state = nullptr;
        currentNode_ = nullptr;
    }
}

engine::TextureRegion Game::tex(const std::string& name) const {
    return general ? general->tex(name) : engine::TextureRegion{};
}

void Game::showMapItems(bool shown) {
    // Until the map's picture has arrived the map shows them itself.
    if (!map_state || !map_state->sumcoin) return;
    const std::initializer_list<engine::Node*> items = {greeting, parentsScreen, stampsScreen, map_state->sumcoin,
                                                        map_state->sumCoinText};
    for (engine::Node* n : items)
        if (n) n->visible = shown;
}

void Game::moveToStampsScreen() {
    playSound->PlaySoundNow("stamps/openRoom");
    changeState(STAMPS);
}

void Game::backToMenu() {
    if (ScreenRegistry::of(whichScreenMI).home == ScreenCard::Home::Map) {
        // A window inside the screen (the sticker room's buy window) closes first, and that is all.
        if (!(current_state && current_state->closeInnerWindow())) changeState(MAP);
        return;
    }
    playSound->stopAll();
    changeState(MENU_STATE);
}

bool Game::onBackKey() {
    switch (whichScreenMI) {
        case MAP:
            if (map_state->chooserOpen()) map_state->closeChooser();
            else exitFlow->onBackKeyOnMap();
            break;
        case MENU_STATE: Menu_state->minimize(); break;
        default: {
            const bool toMap = ScreenRegistry::of(whichScreenMI).home == ScreenCard::Home::Map;
            if (toMap && current_state && current_state->closeInnerWindow()) break;
            playSound->PlayBackGroundSound("backSound");
            changeState(toMap ? MAP : MENU_STATE);
        }
    }
    return true;
}

void Game::onDeactivate() {
    // A phone may kill an app in the background without a word: the coins are on disk first.
    ledger.save();
    exitFlow->onDeactivate();
    // Nothing asked for before may start while the app is in the background.
    playSound->dropLoadsInFlight();
    playSound->killSoundBack();
    playSound->ResetSound();
    playSound->ResetSoundWithFunBack();
}

void Game::onActivate() {
    exitFlow->onActivate();
    startBackgroundLoopOf(whichScreenMI);
    if (current_state) current_state->resumed();
}

void Game::startBackgroundLoopOf(int screen) {
    if (const char* loop = ScreenRegistry::of(screen).backgroundLoop) playSound->PlayBackGroundSound(loop);
}

bool Game::frame() {
    // --screen: straight to a screen by its id once the map has shown itself (it puts its own
    // buttons on top when its picture arrives, which must not be over the screen asked for).
    if (openAtStart_ >= 0 && map_state && map_state->sumCoinText) {
        const int id = std::exchange(openAtStart_, -1);
        if (id != MAP) changeState(id);
    }
    if (current_state) current_state->update();
    if (map_state) map_state->update();
    if (Menu_state) Menu_state->update();
    // Asked after the updates: one may have ended its work, or the screen may have changed.
    return openAtStart_ >= 0 || (current_state && current_state->needsFrames()) || (map_state && map_state->needsFrames()) ||
           (Menu_state && Menu_state->needsFrames());
}

void Game::showSimpleAlert(const std::string& title, const std::string& message, const std::string& button,
                           std::function<void()> callback) {
    if (!engine.alerts.supported()) return;
    // Each alert keeps its own callback: another alert may open over it (the upgrade offer comes
    // whenever the version answer does), and closing this one must still run this one's. It runs
    // however the alert closes, by its button or without one: a puzzle waits for it to go on.
    engine.alerts.show({title, message, {button}}, lifetime().bind<int>([cb = std::move(callback)](int) {
        if (cb) cb();
    }));
}

void Game::showAlertWithOptions(const std::string& title, const std::string& message, const std::string& label1,
                                std::function<void()> action1, const std::string& label2,
                                std::function<void()> action2) {
    if (!engine.alerts.supported()) return;
    // Own actions per alert, as above: "שתף" under an upgrade offer must not run its download.
    // Closed without a button, neither runs: the question was not answered.
    engine.alerts.show({title, message, {label1, label2}},
                       lifetime().bind<int>([a1 = std::move(action1), a2 = std::move(action2)](int k) {
                           const auto* action = k == 0 ? &a1 : k == 1 ? &a2 : nullptr;
                           if (action && *action) (*action)();
                       }));
}

void Game::closeApp() {
    ledger.save();
    playSound->stopAll();
    engine.quit(0);
}

engine::Value Game::automationState() const {
    engine::Value v;
    v.set("screen", whichScreenMI);
    v.set("coins", ledger.numberOfCoins());
    v.set("coinsBefore", ledger.numberOfCoinsBefore());
    v.set("toUpLevel", ledger.howManyCoinsToUpLevel());
    v.set("mapNumber", mapNumber);
    v.set("levelNow", map_state ? map_state->levelNow : 0);
    v.set("sounds", playSound ? playSound->sounds() : engine::Value(engine::ValueMap{}));
    return v;
}
