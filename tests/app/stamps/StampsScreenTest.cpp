// The sticker room on the headless platform with the baked assets: buying at, under and over the
// price, the same sticker twice, the size rule when bought and when loaded, dragging one sticker
// among several, empty, missing and damaged rooms, a room stored on a larger stage, the sounds,
// and the home button and back key closing the buy window first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>

#include "Objects/BuyStamps.h"
#include "Objects/CollectWinning.h"
#include "Objects/BuyStampsBubble.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/sumGames.h"
#include "managers/PlayGenericSound.h"
#include "states/Map.h"
#include "engine/RecordStore.h"
#include "states/Stamps.h"
#include "states/StampsRules.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A game on a stage of the given size whose storage is prepared before it starts.
class PreparedGame : public HeadlessGame {
public:
    // The caller owns the directory, so records can be put there beforehand and outlive the game.
    // Size and assets are settled before start(), as the base is built unstarted.
    PreparedGame(const std::string& dir, int w, int h) : HeadlessGame(Unstarted{}, dir, "", 7) {
        options.width = w;
        options.height = h;
        const char* assets = std::getenv("OTIPELE_ASSETS");
        start(assets ? assets : ".");
    }
};

// The room entered from the map as the child does, with `coins` in storage and, when given, the
// stored room as the bytes of its file.
struct InRoom {
    std::string dir;
    // Held by pointer because the game may be built only after its storage is written, and must be
    // gone before that storage is removed.
    std::unique_ptr<PreparedGame> h;

    explicit InRoom(int coins, const std::string& roomFile = "", int w = 1280, int height = 720) {
        // mkdtemp writes the final name into the buffer it is given, so this must be a writable
        // array and not a string literal.
        char tmpl[] = "/tmp/otipele-stamps-XXXXXX";
        dir = mkdtemp(tmpl);
        engine::RecordStore store(dir);
        store.write("numberOfCoins", engine::Value(coins));
        store.write("volumeFirstTime", engine::Value(1));
        // The bytes bypass the record store so that a test can plant a damaged file. An empty
        // string writes no file at all, which is the missing-key case. The temporary stream closes
        // at the end of the statement, before the game starts.
        if (!roomFile.empty()) std::ofstream(fs::path(dir) / Stamps::kStorageKey) << roomFile;
        h = std::make_unique<PreparedGame>(dir, w, height);
        EXPECT_TRUE(h->until([&] { return h->game().home != nullptr; }));
        h->frames(2);
        enter();
    }
    // The game is destroyed first, so nothing is still using the directory when it is deleted.
    ~InRoom() {
        h.reset();
        fs::remove_all(dir);
    }
    // Waits until the room is the current screen and has its plus button, which the later taps
    // need.
    void enter() {
        h->game().moveToStampsScreen();
        EXPECT_TRUE(h->until([&] { return room() && room()->plusButton(); }, 300));
    }
    // Goes by way of the map so that the next room is built from the stored record. Callers must
    // fetch the room and its stickers again afterwards and not keep the old pointers.
    void leaveAndEnter() {
        h->game().changeState(Game::MAP);
        h->frames(2);
        enter();
    }
    // The cast relies on the screen id, so this yields null while another screen is in front.
    Stamps* room() { return h->game().whichScreenMI == Game::STAMPS ? static_cast<Stamps*>(h->game().current_state) : nullptr; }
    float W() { return float(h->game().stageW); }
    float H() { return float(h->game().stageH); }
    // Taking the list also empties it, so a call whose result is dropped clears the sounds heard
    // so far.
    std::vector<std::string> played() { return h->engine().audio.takePlayed(); }
    int coins() { return h->game().ledger.numberOfCoins(); }
    // Reads the saved balance, where coins() asks the ledger in memory; comparing the two shows
    // whether a purchase was written.
    int storedCoins() { return h->game().rt->readObject("numberOfCoins"); }
    std::vector<StampsOneStamp> stored() {
        return StampsRules::fromStored(h->game().rt->readObjectArray(Stamps::kStorageKey));
    }

    void touch(engine::TouchPhase phase, engine::Point p, int id = 1) { h->engine().stage.touch(id, phase, p); }
    engine::Point centreOf(const engine::Node& n) {
        const auto b = n.stageBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    void tap(const engine::Node& n) { h->tap(n); }
    // A tap shows the window, but its three bubbles are waited for, since the tests index them
    // straight away.
    BuyStamps* openWindow() {
        tap(*room()->plusButton());
        EXPECT_TRUE(h->until([&] { return room()->buyS && room()->buyS->bubbles().size() == 3; }, 300));
        return room()->buyS;
    }
    // A finger down on an offer's bubble (buying needs no release).
    void touchOffer(size_t i) {
        // The press alone must buy. The release is sent to the stage's corner, away from the
        // bubble, so a purchase cannot depend on it.
        touch(engine::TouchPhase::Began, centreOf(*room()->buyS->bubbles()[i]->bubble()));
        h->frames(1);
        touch(engine::TouchPhase::Ended, {1, 1});
        h->frames(1);
    }
    // Presses on the sticker's centre, yet its corner follows the finger. It ends at `to` less
    // 0.01 of the width, unless the stage bound holds it back, and not at a place that keeps the
    // grip point.
    void drag(engine::Image* sticker, engine::Point to) {
        const auto from = centreOf(*sticker);
        touch(engine::TouchPhase::Began, from);
        h->frames(1);
        for (int i = 1; i <= 4; ++i) {
            // Four equal steps, one a frame: from 100 to 300 the finger passes 150, 200 and 250.
            touch(engine::TouchPhase::Moved, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
            h->frames(1);
        }
        touch(engine::TouchPhase::Ended, to);
        h->frames(1);
    }
};

// Builds the file in the store's own format, so a prepared room loads as one the game saved.
std::string roomOf(const std::vector<StampsOneStamp>& room) {
    return engine::RecordStore::formatRecord(engine::Value(StampsRules::toStored(room)));
}

}  // namespace

// Every character of every bitmap text under `node`, points included, is a glyph of its font.
void expectEveryGlyphInItsFont(const engine::Node& node, const engine::FontRegistry& fonts, int& texts) {
    if (const auto* t = dynamic_cast<const engine::BitmapText*>(&node)) {
        ++texts;
        const engine::BitmapFont* font = fonts.get(t->face);
        ASSERT_NE(font, nullptr) << t->face;
        for (char32_t c : engine::decodeUtf8(t->text))
            EXPECT_NE(font->glyph(c), nullptr) << t->face << " lacks U+" << std::hex << unsigned(c) << " of " << t->text;
    }
    for (const auto& child : node.children()) expectEveryGlyphInItsFont(*child, fonts, texts);
}

TEST(StampsScreen, ThePointedWordsOfTheBuyWindowAndTheRewardHaveEveryGlyph) {
    InRoom r(500);
    BuyStamps* window = r.openWindow();
    ASSERT_NE(window, nullptr);
    int texts = 0;
    expectEveryGlyphInItsFont(*window, r.h->engine().fonts, texts);
    EXPECT_EQ(texts, 7) << "three prices, three words and the coin badge";
    texts = 0;
    expectEveryGlyphInItsFont(*r.h->game().collect, r.h->engine().fonts, texts);
    EXPECT_GE(texts, 3) << "the title, the praise and the coins line";
}

TEST(StampsScreen, BuysWithExactlyThePriceButNotOneCoinShort) {
    for (size_t offer = 0; offer < 3; ++offer) {
        // The price depends on the tier and not on the number drawn, so a fixed draw of 0.0 gives
        // the price of whichever sticker the window offers.
        const int price = StampsRules::drawOffers([] { return 0.0; })[offer].price;
        // The cheap offer, for example, is tried with 80 coins and with 79, the two sides of the
        // limit.
        for (int coins : {price, price - 1}) {
            SCOPED_TRACE("offer " + std::to_string(offer) + " with " + std::to_string(coins) + " coins");
            InRoom s(coins);
            auto* window = s.openWindow();
            const std::string name = window->offers()[offer].picName;
            EXPECT_EQ(window->bubbles()[offer]->price, price);
            // Drops the sounds of entering and opening, so that what is heard next belongs to the
            // touch.
            s.played();
            s.touchOffer(offer);
            const auto heard = s.played();
            if (coins == price) {
                EXPECT_FALSE(window->isOpen()) << "buying closes the window";
                EXPECT_TRUE(contains(heard, "stamps/openRoom"));
                EXPECT_EQ(s.coins(), 0);
                EXPECT_EQ(s.storedCoins(), 0) << "the balance is written at once";
                ASSERT_EQ(s.room()->stampsInTheRoom.size(), 1u);
                const auto* sticker = s.room()->stampsInTheRoom[0];
                EXPECT_EQ(sticker->name, name);
                // The sticker's corner, not its centre, goes to the middle of the stage: (640,
                // 360) at 1280 by 720.
                EXPECT_FLOAT_EQ(sticker->x, 0.5f * s.W());
                EXPECT_FLOAT_EQ(sticker->y, 0.5f * s.H());
                // Stored before it is ever moved.
                EXPECT_EQ(s.stored(), (std::vector<StampsOneStamp>{{name, 640, 360}}));
            } else {
                EXPECT_TRUE(window->isOpen()) << "the window stays open";
                EXPECT_TRUE(contains(heard, "stamps/notInafCoins"));
                EXPECT_FALSE(contains(heard, "stamps/openRoom"));
                EXPECT_EQ(s.coins(), coins);
                EXPECT_TRUE(s.room()->stampsInTheRoom.empty());
                EXPECT_TRUE(s.stored().empty());
            }
        }
    }
}

TEST(StampsScreen, SameOfferTwiceAddsASecondCopyAndTheOffersStayForTheVisit) {
    InRoom s(1000);
    auto* window = s.openWindow();
    // A copy, so that the comparison after the second opening is against the first offers and not
    // the window's list against itself.
    const auto offers = window->offers();
    s.touchOffer(2);
    EXPECT_EQ(s.openWindow(), window) << "the window is made once a visit";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(window->offers()[i].picName, offers[i].picName);
    EXPECT_EQ(s.room()->childIndex(window), s.room()->numChildren() - 1) << "shown again on top";
    s.touchOffer(2);
    // Two expensive stickers at 170 leave 1000 - 340 = 660.
    EXPECT_EQ(s.coins(), 1000 - 2 * 170);
    const auto& room = s.room()->stampsInTheRoom;
    ASSERT_EQ(room.size(), 2u);
    EXPECT_EQ(room[0]->name, offers[2].picName);
    EXPECT_EQ(room[1]->name, offers[2].picName);
    EXPECT_EQ(s.stored().size(), 2u);
    // The window's badge and the map's coin counter show the new balance.
    EXPECT_EQ(window->badge()->sumText->text, "660");
    EXPECT_EQ(s.h->game().map_state->sumCoinText->text, "660");
}

TEST(StampsScreen, SizeRuleWhenBoughtAndWhenLoaded) {
    InRoom s(0);
    const char* names[] = {"a3", "b4", "a6", "c9"};
    // Calls the room directly, so the names are chosen freely and no coins are needed.
    for (const char* n : names) s.room()->createNewImageInRoom(n);
    const float large = StampsRules::side(s.W(), true), small = StampsRules::side(s.W(), false);
    auto sides = [&] {
        // Keying by name works because the four names differ. The lambda asks for the room on each
        // call, so after the second entry it measures the newly loaded stickers.
        std::map<std::string, float> m;
        for (auto* img : s.room()->stampsInTheRoom) m[img->name] = img->width();
        return m;
    };
    auto bought = sides();
    EXPECT_NEAR(bought["a3"], large, 0.01);
    EXPECT_NEAR(bought["b4"], small, 0.01) << "a new b4 is small";
    EXPECT_NEAR(bought["a6"], small, 0.01);
    EXPECT_NEAR(bought["c9"], small, 0.01);
    s.leaveAndEnter();
    ASSERT_EQ(s.room()->stampsInTheRoom.size(), 4u);
    auto loaded = sides();
    EXPECT_NEAR(loaded["a3"], large, 0.01);
    EXPECT_NEAR(loaded["b4"], large, 0.01) << "a loaded b4 is large";
    EXPECT_NEAR(loaded["a6"], small, 0.01);
    EXPECT_NEAR(loaded["c9"], small, 0.01);
    for (auto* img : s.room()->stampsInTheRoom) EXPECT_FLOAT_EQ(img->width(), img->height()) << img->name;
}

TEST(StampsScreen, DraggingOneAmongSeveralStoresThemAllWithTheMovedOneOnTop) {
    const std::vector<StampsOneStamp> start = {{"c1", 100, 100}, {"b2", 400, 150}, {"a7", 700, 300}};
    InRoom s(0, roomOf(start));
    auto* room = s.room();
    ASSERT_EQ(room->stampsInTheRoom.size(), 3u);
    auto* middle = room->stampsInTheRoom[1];
    ASSERT_EQ(middle->name, "b2");

    const auto grab = s.centreOf(*middle);
    s.touch(engine::TouchPhase::Began, grab);
    s.h->frames(1);
    EXPECT_TRUE(room->allowMove);
    EXPECT_EQ(room->partNowMove, middle);
    EXPECT_EQ(room->childIndex(room->plusButton()), room->numChildren() - 1) << "the plus button stays above";
    // Raising the sticker puts it over its neighbours but under the plus button, which must stay
    // within reach.
    EXPECT_EQ(room->childIndex(middle), room->numChildren() - 2) << "the dragged sticker is raised";
    s.touch(engine::TouchPhase::Moved, {900.5f, 410.75f});
    s.h->frames(1);
    // The corner follows the finger, 0.01 W to its left.
    EXPECT_FLOAT_EQ(middle->x, 900.5f - 12.8f);
    EXPECT_FLOAT_EQ(middle->y, 410.75f);
    EXPECT_EQ(s.stored(), start) << "nothing is written while the finger is down";
    s.touch(engine::TouchPhase::Ended, {900.5f, 410.75f});
    s.h->frames(1);
    EXPECT_FALSE(room->allowMove);
    // The list is in drawing order, so the moved b2 goes from the middle to the end. Its corner is
    // at 887.7 and 410.75, stored as 887 and 410.
    EXPECT_EQ(s.stored(), (std::vector<StampsOneStamp>{{"c1", 100, 100}, {"a7", 700, 300}, {"b2", 887, 410}}));
    // Moving the finger after the release moves nothing.
    s.touch(engine::TouchPhase::Moved, {10, 10});
    s.h->frames(2);
    // The sticker on show keeps its fraction until the room is left; only the stored place is cut,
    // which is why the next visit finds it at 887.
    EXPECT_FLOAT_EQ(middle->x, 887.7f);

    // Next visit: the same places, the moved one drawn last.
    s.leaveAndEnter();
    const auto& again = s.room()->stampsInTheRoom;
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2]->name, "b2");
    EXPECT_EQ(again[2]->x, 887);
    EXPECT_GT(s.room()->childIndex(again[2]), s.room()->childIndex(again[0]));
}

TEST(StampsScreen, AStickerDraggedOffTheStageKeepsItsMiddleOnIt) {
    InRoom s(0);
    s.room()->createNewImageInRoom("a1");
    auto* sticker = s.room()->stampsInTheRoom[0];
    const float side = sticker->width();
    s.drag(sticker, {-300, 2000});
    // a1 is large, 243.264 a side, so the corner stops at -121.632 and 598.368. Its centre then
    // lies exactly on the stage's bottom-left corner, where the second drag takes hold of it.
    EXPECT_FLOAT_EQ(sticker->x, -side / 2);
    EXPECT_FLOAT_EQ(sticker->y, s.H() - side / 2);
    EXPECT_EQ(s.stored()[0], StampsRules::record("a1", {-side / 2, s.H() - side / 2}));
    // It can still be taken hold of.
    s.drag(sticker, {200, 200});
    EXPECT_FLOAT_EQ(sticker->x, 200 - 0.01f * s.W());
}

TEST(StampsScreen, EmptyMissingAndDamagedRoomsOpenEmpty) {
    struct Case {
        const char* what;
        std::string file;
        size_t stickers;
    };
    const Case cases[] = {
        {"no stored key", "", 0},
        {"an empty array", R"({"value":[]})", 0},
        {"cut off mid-write", R"({"value":[{"textureStamp":"c1","stampX":1)", 0},
        {"not a record at all", "\x89PNG garbage", 0},
        {"a number instead of a list", R"({"value":7})", 0},
        {"one good entry among bad ones", R"({"value":[{"textureStamp":"zz","stampX":1,"stampY":2},{"textureStamp":"c5","stampX":30,"stampY":40},5]})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InRoom s(0, c.file);
        EXPECT_EQ(s.room()->stampsInTheRoom.size(), c.stickers);
        // The room works on: a bought sticker is stored, the damage gone.
        s.room()->createNewImageInRoom("c2");
        EXPECT_EQ(s.stored().size(), c.stickers + 1);
    }
}

TEST(StampsScreen, ARoomStoredOnALargerStageShowsEveryStickerAndKeepsItsPlaces) {
    const std::vector<StampsOneStamp> big = {{"c1", 1800, 1000}, {"a2", -400, 50}, {"b3", 100, 100}};
    // On an 800 by 450 stage a small sticker is 76.02 a side, so c1, stored at (1800, 1000), is
    // shown near (762, 412). a2, stored at -400, is shown at -76.02.
    InRoom s(0, roomOf(big), 800, 450);
    const auto& room = s.room()->stampsInTheRoom;
    ASSERT_EQ(room.size(), 3u);
    for (auto* img : room) {
        const float cx = img->x + img->width() / 2, cy = img->y + img->height() / 2;
        EXPECT_TRUE(cx >= 0 && cx <= 800 && cy >= 0 && cy <= 450) << img->name << " centre " << cx << "," << cy;
    }
    EXPECT_FLOAT_EQ(room[2]->x, 100);
    // Moving one sticker stores it at its new place and the others where they were stored.
    s.drag(room[2], {300, 200});
    const auto after = s.stored();
    ASSERT_EQ(after.size(), 3u);
    // The bound changes only what is shown. The untouched stickers are written back with their
    // stored places, so a larger stage can still show them there.
    EXPECT_EQ(after[0], big[0]);
    EXPECT_EQ(after[1], big[1]);
    EXPECT_EQ(after[2].textureStamp, "b3");
    // 0.01 of 800 is 8, so the corner lands at 300 - 8.
    EXPECT_EQ(after[2].stampX, 292);
}

TEST(StampsScreen, TheOpeningJingleThenTheInstructionsThenTheLoop) {
    InRoom s(0);
    auto sounds = [&] { return s.h->game().playSound->channels(); };
    std::vector<std::string> heard;
    auto hear = [&] {
        for (auto& p : s.h->engine().audio.takePlayed()) heard.push_back(p);
    };
    // The jingle plays on; nothing is spoken over it and no loop runs under it.
    ASSERT_EQ(sounds().voice, "stamps/openRoom");
    int jingleFrames = 0;
    while (sounds().voice == "stamps/openRoom" && jingleFrames < 600) {
        EXPECT_EQ(sounds().callback, "") << "frame " << jingleFrames;
        s.h->frames(1);
        ++jingleFrames;
    }
    EXPECT_GT(jingleFrames, 60 * 2) << "the whole jingle of 2.8 s";
    s.h->frames(1);
    hear();
    EXPECT_EQ(sounds().callback, "stamps/instructions") << "at its end";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "stamps/instructions"), 1);
    EXPECT_LT(std::find(heard.begin(), heard.end(), "stamps/openRoom"),
              std::find(heard.begin(), heard.end(), "stamps/instructions"));
    EXPECT_EQ(sounds().background, "");
    EXPECT_TRUE(s.h->until([&] { return sounds().background == "stamps/backStamps"; }, 60 * 15));
    EXPECT_EQ(sounds().callback, "");

    // Leaving while the instructions play: their end starts no loop on the map.
    s.leaveAndEnter();
    ASSERT_TRUE(s.h->until([&] { return sounds().callback == "stamps/instructions"; }, 60 * 4));
    s.h->game().changeState(Game::MAP);
    s.h->seconds(12);
    EXPECT_EQ(sounds().background, "backSound");
}

TEST(StampsScreen, ARoomEnteredWithoutTheJingleIsInstructedAtOnce) {
    InRoom s(0);
    s.h->game().changeState(Game::MAP);
    s.h->frames(2);
    s.h->game().changeState(Game::STAMPS);  // as the automation's screen command does
    ASSERT_TRUE(s.h->until([&] { return s.room() && s.room()->plusButton(); }, 300));
    s.h->frames(1);
    EXPECT_EQ(s.h->game().playSound->channels().callback, "stamps/instructions");
}

TEST(StampsScreen, HomeAndBackCloseTheBuyWindowFirst) {
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home button" : "back key");
        InRoom s(0);
        auto* window = s.openWindow();
        EXPECT_TRUE(window->isOpen());
        // Both ways run through the same two presses: the first only closes the window and stays
        // in the room, the second leaves for the map. The window belongs to the room, so it is not
        // looked at again after that.
        auto press = [&] {
            if (home) s.tap(*s.h->game().home);
            else s.h->engine().stage.onBackKey();
            s.h->frames(2);
        };
        press();
        EXPECT_EQ(s.h->game().whichScreenMI, Game::STAMPS);
        EXPECT_FALSE(window->isOpen());
        press();
        EXPECT_EQ(s.h->game().whichScreenMI, Game::MAP);
    }
}

TEST(StampsScreen, ANewTouchOnAStickerEndsADragWhoseReleaseNeverCame) {
    InRoom s(0, roomOf({{"c1", 100, 100}, {"c2", 600, 300}}));
    auto* first = s.room()->stampsInTheRoom[0];
    auto* second = s.room()->stampsInTheRoom[1];
    s.touch(engine::TouchPhase::Began, s.centreOf(*first), 1);
    s.h->frames(1);
    s.touch(engine::TouchPhase::Moved, {312.8f, 400}, 1);
    s.h->frames(1);
    // Finger 1 is never lifted; finger 2 takes hold of the other sticker.
    s.touch(engine::TouchPhase::Began, s.centreOf(*second), 2);
    s.h->frames(1);
    EXPECT_EQ(s.room()->partNowMove, second);
    // The second press ends the first drag where it stood: 312.8 less 12.8 is 300. c1 was raised
    // when it was taken, so it is stored after c2.
    EXPECT_EQ(s.stored(), (std::vector<StampsOneStamp>{{"c2", 600, 300}, {"c1", 300, 400}})) << "the first drag is stored";
    s.touch(engine::TouchPhase::Moved, {912.8f, 500}, 1);  // the lost finger moves nothing now
    s.h->frames(1);
    EXPECT_FLOAT_EQ(first->x, 300);
    // No move comes before this release, so the release point itself must place the sticker: 512.8
    // less 12.8 gives 500. c2 was raised last and is now stored last.
    s.touch(engine::TouchPhase::Ended, {512.8f, 200}, 2);
    s.h->frames(1);
    EXPECT_FALSE(s.room()->allowMove);
    EXPECT_EQ(s.stored(), (std::vector<StampsOneStamp>{{"c1", 300, 400}, {"c2", 500, 200}}));
}

// A stored entry this build cannot show (a sticker a newer build sells, a record with a broken
// corner) stays in the stored room as it was when the room is written again.
TEST(StampsScreen, EntriesThisBuildCannotShowAreKeptAsTheyAre) {
    const std::string newer = R"({"stampX":5,"stampY":6,"textureStamp":"d3"})";
    const std::string broken = R"({"stampX":"ten","stampY":6,"textureStamp":"c4"})";
    InRoom s(500, R"({"value":[)" + newer + R"(,{"textureStamp":"c5","stampX":30,"stampY":40},)" + broken + "]}");
    ASSERT_EQ(s.room()->stampsInTheRoom.size(), 1u);
    s.openWindow();
    s.touchOffer(0);
    ASSERT_EQ(s.room()->stampsInTheRoom.size(), 2u);
    s.drag(s.room()->stampsInTheRoom[0], {400, 300});
    const auto raw = s.h->game().rt->readObjectArray(Stamps::kStorageKey);
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_EQ(raw[0].toJson(), newer);
    EXPECT_EQ(raw[1].toJson(), broken);
    EXPECT_EQ(s.stored().size(), 2u);
}

namespace {

std::string freshDir() {
    char tmpl[] = "/tmp/otipele-purchase-XXXXXX";
    return mkdtemp(tmpl);
}

struct Outcome {
    size_t stickers;
    int coins;
};

// Buys the middle offer in a room holding one sticker, with only the first `allowed` writes
// reaching the disk (-1: all) until the game ends, then starts again on what the disk holds.
// The keys of the writes asked for, and what the next start finds.
std::pair<std::vector<std::string>, Outcome> buyKilled(int allowed) {
    const std::string dir = freshDir();
    std::vector<std::string> keys;
    std::mutex m;
    {
        engine::RecordStore store(dir);
        store.write("numberOfCoins", engine::Value(500));
        store.write("volumeFirstTime", engine::Value(1));
        store.write(Stamps::kStorageKey, engine::Value(StampsRules::toStored({{"c1", 10, 10}})));
    }
    {
        PreparedGame h(dir, 1280, 720);
        EXPECT_TRUE(h.until([&] { return h.game().home != nullptr; }));
        h.game().moveToStampsScreen();
        auto room = [&] { return static_cast<Stamps*>(h.game().current_state); };
        EXPECT_TRUE(h.until([&] { return h.game().whichScreenMI == Game::STAMPS && room()->plusButton(); }, 300));
        h.tap(*room()->plusButton());
        EXPECT_TRUE(h.until([&] { return room()->buyS && room()->buyS->bubbles().size() == 3; }, 300));
        // The room's write runs on the store's thread.
        h.game().rt->store().setCommitHook([&](const std::string& key) {
            std::lock_guard lock(m);
            keys.push_back(key);
            return allowed < 0 || int(keys.size()) <= allowed;
        });
        h.tap(*room()->buyS->bubbles()[1]->bubble());
        EXPECT_EQ(room()->stampsInTheRoom.size(), 2u);
        h.frames(2);
        h.game().rt->store().flush();
        h.game().changeState(Game::MAP);  // and whatever leaving the room writes
        h.frames(2);
        h.game().rt->store().flush();
    }
    Outcome got{};
    {
        PreparedGame again(dir, 1280, 720);
        EXPECT_TRUE(again.until([&] { return again.game().home != nullptr; }));
        got = {StampsRules::fromStored(again.game().rt->readObjectArray(Stamps::kStorageKey)).size(),
               again.game().ledger.numberOfCoins()};
    }
    fs::remove_all(dir);
    return {keys, got};
}

}  // namespace

// A purchase killed at every write it makes: the next start finds the room and the coins as they
// were, or the sticker (with or without the price paid yet), never the price paid and no sticker.
TEST(StampsScreen, APurchaseKilledAtEveryWriteNeverTakesTheCoinsForNothing) {
    const auto [keys, whole] = buyKilled(-1);
    EXPECT_EQ(whole.stickers, 2u);
    EXPECT_EQ(whole.coins, 500 - StampsRules::midPrice);
    const auto room = std::find(keys.begin(), keys.end(), Stamps::kStorageKey);
    const auto coins = std::find(keys.begin(), keys.end(), "numberOfCoins");
    ASSERT_TRUE(room != keys.end() && coins != keys.end());
    EXPECT_LT(room, coins) << "the room is written before the balance";
    int old = 0, early = 0, bought = 0;
    for (int k = 0; k <= int(keys.size()); ++k) {
        SCOPED_TRACE("killed after " + std::to_string(k) + " writes");
        const Outcome got = buyKilled(k).second;
        const bool isOld = got.stickers == 1 && got.coins == 500;
        const bool isEarly = got.stickers == 2 && got.coins == 500;
        const bool isBought = got.stickers == 2 && got.coins == 500 - StampsRules::midPrice;
        EXPECT_TRUE(isOld || isEarly || isBought) << got.stickers << " stickers, " << got.coins << " coins";
        old += isOld, early += isEarly, bought += isBought;
    }
    EXPECT_GE(old, 1);
    EXPECT_GE(early, 1);
    EXPECT_GE(bought, 1);
}
