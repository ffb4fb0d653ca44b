// The automation script runner on the headless platform with the small test app.
#include <gtest/gtest.h>

#include <array>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "PlatformFixture.h"
#include "engine/RecordStore.h"

namespace enginetest {
namespace {

using engine::Value;

// Records the names it is asked to play, whatever the clip.
class NameAudio : public engine::AudioService {
public:
    // Any clip id but 0 will do here, since 0 is the answer for a clip that could not be loaded.
    engine::ClipId load(const std::string&) override { return 1; }
    engine::ChannelId play(engine::ClipId, int, const std::string& name, std::function<void()>) override {
        played_.push_back(name);
        // The id is the length of the log after the push: 1 for the first sound, 2 for the next.
        // Numbering restarts once takePlayed has emptied the log. The end callback is dropped, so
        // no sound here reports its end.
        return int(played_.size());
    }
    void stop(engine::ChannelId) override {}
    void stopAll() override {}
    bool playing(engine::ChannelId) const override { return false; }
    double clipSeconds(engine::ClipId) const override { return 1; }
    // Hands over the names and leaves an empty list in one step, which is what makes a second
    // state command report no sounds.
    std::vector<std::string> takePlayed() override { return std::exchange(played_, {}); }

private:
    std::vector<std::string> played_;
};

TEST_F(PlatformTest, StateMergesTheAppsFieldsWithTheServices) {
    // Must come before the play call below: eng().audio passes it on to the plugged service, whose
    // log is where the state command finds the name.
    platform->audio().plug(std::make_unique<NameAudio>());
    eng().audio.play(1, 1, "letters/7", {});
    eng().urls.open("https://example.org/page");
    eng().share.share({"hello", "https://link", "png"}, {});
    eng().rating.setStoreId("org.example.app");
    // Both state commands belong to one run with nothing between them, so a difference between the
    // two lines comes from the first report itself.
    auto r = run("state\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    Value s = json(out[0]);
    EXPECT_EQ(s["screen"].asInt(), 1);
    EXPECT_EQ(s["taps"].asList().size(), 3u);
    EXPECT_TRUE(s["alert"].isNull());
    ASSERT_EQ(s["played"].asList().size(), 1u);
    EXPECT_EQ(s["played"].asList()[0].asString(), "letters/7");
    ASSERT_EQ(s["opened"].asList().size(), 1u);
    EXPECT_EQ(s["opened"].asList()[0].asString(), "https://example.org/page");
    ASSERT_EQ(s["shared"].asList().size(), 1u);
    EXPECT_EQ(s["shared"].asList()[0]["text"].asString(), "hello");
    EXPECT_EQ(s["shared"].asList()[0]["link"].asString(), "https://link");
    // The request carried the text "png" as its picture, but the report has just a yes or no for
    // it.
    EXPECT_TRUE(s["shared"].asList()[0]["picture"].asBool());
    EXPECT_EQ(s["rating"]["storeId"].asString(), "org.example.app");
    // played is what started since the last state; the rest is the whole history.
    Value again = json(out[1]);
    EXPECT_TRUE(again["played"].asList().empty());
    EXPECT_EQ(again["opened"].asList().size(), 1u);
}

TEST_F(PlatformTest, FramesAndWaitAdvanceTheClockBySixtiethsOfASecond) {
    // A wait is rounded up to whole frames: 1000 ms is 60 frames, 10 ms is 0.6 of a frame and
    // becomes 1, and 0 ms adds none.
    auto r = run("frames 30\nwait 1000\nwait 10\nwait 0\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // 30 + 60 + 1 frames of exactly 1/60 s.
    EXPECT_NEAR(eng().clock.now(), 91.0 / 60.0, 1e-9);
}

TEST_F(PlatformTest, TapnodeTapsTheTopmostVisibleNodeOfThatName) {
    auto r = run("tapnode target\ntapnode target\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Both taps have to land on the same button. The zero here shows that neither reached the
    // other counter, so repeating the command does not move on to another node.
    EXPECT_EQ(app->taps[0], 0);
    EXPECT_EQ(app->taps[1], 2);
    // A texture name finds the node too.
    ASSERT_EQ(run("tapnode askPicture\nframes 1\n").code, 0);
    EXPECT_TRUE(eng().alerts.top());
}

TEST_F(PlatformTest, TapnodeGoesThroughTheHitTestLikeAFinger) {
    // Something drawn over the button's centre takes the touch instead.
    auto* cover = app->layer->add<engine::Quad>(60.f, 60.f);
    // The button spans x from 150 to 250, so its centre is at 200. The cover spans 170 to 230 and
    // therefore hides the centre while leaving the button's edges free.
    cover->x = 170, cover->y = 170;
    int coverTouches = 0;
    cover->onTouch = [&](const engine::TouchEvent& t) {
        // A tap sends more than one phase; counting Began alone makes one tap count as one.
        if (t.phase == engine::TouchPhase::Began) ++coverTouches;
        t.stopPropagation();
    };
    auto r = run("tapnode target\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(app->taps[1], 0);
    EXPECT_EQ(coverTouches, 1);
}

TEST_F(PlatformTest, TouchPhasesAndSwipesReachTheNodeUnderTheFinger) {
    std::vector<engine::TouchPhase> phases;
    std::vector<int> ids;
    auto* pad = app->layer->add<engine::Quad>(300.f, 100.f);
    // The pad covers x 800 to 1100 and y 100 to 200, so the whole swipe from 810 to 1090 at height
    // 150 stays on it, as do the single touches at 900 and 950.
    pad->x = 800, pad->y = 100;
    pad->onTouch = [&](const engine::TouchEvent& t) {
        phases.push_back(t.phase);
        ids.push_back(t.id);
        t.stopPropagation();
    };
    // The last swipe argument is the number of moves: 4 gives Began, four Moved and Ended. The
    // down, move and up commands give one phase apiece and carry finger id 3 as their last
    // argument.
    auto r = run("swipe 810 150 1090 150 4\ndown 900 150 3\nmove 950 150 3\nup 950 150 3\n");
    ASSERT_EQ(r.code, 0) << r.err;
    using P = engine::TouchPhase;
    std::vector<P> expected = {P::Began, P::Moved, P::Moved, P::Moved, P::Moved, P::Ended, P::Began, P::Moved, P::Ended};
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(ids.back(), 3);
    // A swipe runs a frame after each of its phases: 1 + 4 + 1.
    EXPECT_NEAR(eng().clock.now(), 6.0 / 60.0, 1e-9);
}

TEST_F(PlatformTest, AlertIsAnsweredByScriptAndReachesTheAppAfterAFrame) {
    // Two alerts are stacked before the first answer. Buttons count from 0, so "alert 1" picks
    // "No". The second state runs before any frame has passed and still finds an alert; the third
    // comes after both answers and their frames.
    auto r = run(
        "tapnode ask\n"
        "tapnode ask\n"
        "state\n"
        "alert 1\n"
        "state\n"
        "frames 1\n"
        "alert 0\n"
        "frames 1\n"
        "state\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 3u);
    Value a = json(out[0])["alert"];
    EXPECT_EQ(a["title"].asString(), "Question");
    EXPECT_EQ(a["message"].asString(), "Pick one");
    ASSERT_EQ(a["buttons"].asList().size(), 2u);
    EXPECT_EQ(a["buttons"].asList()[1].asString(), "No");
    // The second alert was answered first (topmost), each answer after the following frame.
    EXPECT_FALSE(json(out[1])["alert"].isNull());
    EXPECT_TRUE(json(out[2])["alert"].isNull());
    EXPECT_EQ(app->alertAnswers, (std::vector<int>{1, 0}));
}

TEST_F(PlatformTest, ShareAndCameraRequestsAreAnsweredByScript) {
    std::vector<bool> shares;
    std::vector<std::string> pictures;
    auto ask = [&] {
        eng().share.share({"text", "", ""}, [&](bool done) { shares.push_back(done); });
        eng().camera.takePicture([&](std::string png) { pictures.push_back(png); });
    };
    // The content is not a real picture. The camera answer hands the file's bytes on undecoded, so
    // a short text is enough to recognise them.
    std::string picture = dir.file("photo.png");
    std::ofstream(picture, std::ios::binary) << "PNGBYTES";
    ask();
    // The requests must be open before the script runs, because answering without one is an error.
    // The closing frame leaves room for answers that are delivered with the next frame.
    ASSERT_EQ(run("share completed\ncamera " + picture + "\nframes 1\n").code, 0);
    ask();
    // A cancelled share answers false and a cancelled camera answers with an empty string, so both
    // callbacks run even when the user backs out.
    ASSERT_EQ(run("share cancelled\ncamera cancel\nframes 1\n").code, 0);
    EXPECT_EQ(shares, (std::vector<bool>{true, false}));
    EXPECT_EQ(pictures, (std::vector<std::string>{"PNGBYTES", ""}));
}

TEST_F(PlatformTest, UntilWaitsForANodeOrScreenAndFailsAfterItsFrames) {
    // A node that shows itself after 40 frames, and a screen change after 50.
    auto* late = app->layer->add<engine::Quad>(10.f, 10.f);
    late->name = "late";
    late->visible = false;
    // Delays are in milliseconds: 40 * 1000 / 60 is about 666.7, which falls due at frame 40. The
    // screen change is due at about 833.3, frame 50.
    eng().timers.after(40 * 1000.0 / 60.0, late->lifetime(), [late] { late->visible = true; });
    eng().timers.after(50 * 1000.0 / 60.0, app->layer->lifetime(), [this] { app->screen = 7; });

    // Gives up 10 frames before the node shows. The clock keeps the 30 frames spent waiting, and
    // the following runs continue from there.
    auto r = run("until node late 30\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "line 1: until node late: not reached in 30 frames\n");
    EXPECT_NEAR(eng().clock.now(), 30.0 / 60.0, 1e-9);

    // The node appears after 10 more frames, at frame 40. The second wait then spends its 5 frames
    // and gives up at 45, before the change at 50. Its message counts lines from the start of this
    // script, not of the earlier one.
    r = run("until node late\nuntil screen 7 5\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "line 2: until screen 7: not reached in 5 frames (screen is 1)\n");
    EXPECT_NEAR(eng().clock.now(), 45.0 / 60.0, 1e-9);

    // Goes from frame 45 to 50 for the first wait. The condition is checked before a frame is run,
    // so the second wait costs nothing.
    r = run("until screen 7\nuntil screen 7\n");  // already there: no frame
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(eng().clock.now(), 50.0 / 60.0, 1e-9);
}

TEST_F(PlatformTest, FailingAndUnknownCommandsStopTheRunWithAReason) {
    struct Case {
        std::string script;
        std::string err;
        size_t linesBefore;  // JSON lines written before the failure
    };
    // Comment and blank lines count towards the line number, as the second row shows. Several rows
    // sit one past a limit. The limit for wait matches the one for frames: 166666666 ms is
    // 9999999.96 frames, rounded up to 10000000, while one millisecond more would need 10000001.
    const std::vector<Case> cases = {
        {"state\nfly away\nstate\n", "line 2: unknown command 'fly'\n", 1},
        {"# comment\n\nframes x\n", "line 3: frames: expected a whole number, got 'x'\n", 0},
        {"frames -2\n", "line 1: frames: expected a whole number, got '-2'\n", 0},
        {"frames 1 2\n", "line 1: frames: expected 1 argument, got 2\n", 0},
        {"tap 10\n", "line 1: tap: expected 2 arguments, got 1\n", 0},
        {"tap 10 nan\n", "line 1: tap: expected a number, got 'nan'\n", 0},
        {"wait -5\n", "line 1: wait: expected a duration of 0 to 166666666 milliseconds, got '-5'\n", 0},
        // Numbers past what a script can mean are refused, not converted (undefined behaviour).
        {"wait 1e300\n", "line 1: wait: expected a duration of 0 to 166666666 milliseconds, got '1e300'\n", 0},
        {"wait 166666667\n", "line 1: wait: expected a duration of 0 to 166666666 milliseconds, got '166666667'\n", 0},
        {"frames 10000001\n", "line 1: frames: expected at most 10000000, got '10000001'\n", 0},
        {"frames 99999999999999999999\n", "line 1: frames: expected a whole number, got '99999999999999999999'\n", 0},
        {"until screen 3 1e9\n", "line 1: until: expected a whole number, got '1e9'\n", 0},
        {"until screen 3 10000001\n", "line 1: until: expected at most 10000000, got '10000001'\n", 0},
        {"tap 1e300 5\n", "line 1: tap: expected a coordinate within 1000000 pixels, got '1e300'\n", 0},
        {"down 5 -1e39 0\n", "line 1: down: expected a coordinate within 1000000 pixels, got '-1e39'\n", 0},
        {"move 5 5 4294967296\n", "line 1: move: expected at most 255, got '4294967296'\n", 0},
        {"swipe 0 0 1e7 0\n", "line 1: swipe: expected a coordinate within 1000000 pixels, got '1e7'\n", 0},
        {"swipe 0 0 10 0 100001\n", "line 1: swipe: expected at most 100000, got '100001'\n", 0},
        {"alert 0\n", "line 1: alert: no alert is open\n", 0},
        {"tapnode ask\nalert 2\n", "line 2: alert: the open alert has 2 button(s), no button 2\n", 0},
        {"gate pass\n", "line 1: gate: no grown-ups' question is open\n", 0},
        {"gate maybe\n", "line 1: gate: expected 'pass' or 'fail', got 'maybe'\n", 0},
        {"share completed\n", "line 1: share: no share request is open\n", 0},
        {"share maybe\n", "line 1: share: expected 'completed' or 'cancelled', got 'maybe'\n", 0},
        {"camera cancel\n", "line 1: camera: no camera request is open\n", 0},
        {"tapnode nobody\n", "line 1: tapnode: no visible node named 'nobody'\n", 0},
        {"tapnode hidden\n", "line 1: tapnode: no visible node named 'hidden'\n", 0},
        {"until moon 3\n", "line 1: until: expected 'screen' or 'node', got 'moon'\n", 0},
        {"key home\n", "line 1: key: unknown key 'home' (only 'back')\n", 0},
        {"storage ../etc\n", "line 1: storage: '../etc' is not a storage key\n", 0},
        {"shot /nonexistent-dir/x.png\n", "line 1: shot: cannot write '/nonexistent-dir/x.png'\n", 0},
        {"dump /nonexistent-dir/x.json\n", "line 1: dump: cannot write '/nonexistent-dir/x.json'\n", 0},
        {"state extra\n", "line 1: state: expected 0 arguments, got 1\n", 0},
    };
    for (const auto& c : cases) {
        // Each row expects to start with nothing open. The row that opens an alert and then names
        // a missing button leaves it open, so a new setup is made before every script.
        make(1);
        auto r = run(c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
        // Output written before the failing line is kept, and the lines after it are not run: the
        // first row has two state commands but yields one report.
        EXPECT_EQ(lines(r.out).size(), c.linesBefore) << c.script;
    }
}

TEST_F(PlatformTest, QuitEndsTheRunAndTheAppCanEndItWithItsOwnCode) {
    // The unknown command at the end must not matter. Commands are judged as they are reached, so
    // quit ends the run with code 0 before "bogus" could turn it into a failure.
    auto r = run("state\nquit\nstate\nbogus\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(lines(r.out).size(), 1u);

    // The app ends the run from inside a tap. The script's remaining state command is then
    // skipped, and the run returns the app's code 3 rather than 0.
    auto* closer = app->layer->add<engine::Button>(solidTexture(eng(), "closePicture", 50, 50), [this] { eng().quit(3); });
    closer->name = "close";
    closer->x = 1000, closer->y = 500;
    r = run("tapnode close\nstate\n");
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.empty());
}

TEST_F(PlatformTest, BackKeyGoesToTheAppElseEndsTheRunButFirstClosesAnAlert) {
    int backs = 0;
    // Returns true, meaning handled, for the first press, when backs becomes 1. The second press
    // makes it 2 and returns false, which leaves the key to the default.
    eng().stage.onBackKey = [&] { return ++backs < 2; };  // handles the first only
    ASSERT_EQ(run("key back\n").code, 0);
    EXPECT_EQ(backs, 1);
    // Under open alerts the key closes the topmost one without a button, and reaches the app
    // only when none is left.
    auto r = run("tapnode ask\ntapnode ask\nkey back\nstate\nkey back\nframes 1\nstate\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(backs, 1);
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FALSE(json(out[0])["alert"].isNull());
    EXPECT_TRUE(json(out[1])["alert"].isNull());
    // Closing by key still answers the app, with a value of its own instead of a button index, so
    // callers waiting for an answer get one.
    EXPECT_EQ(app->alertAnswers, (std::vector<int>{engine::AlertService::kDismissed, engine::AlertService::kDismissed}));
    // Not handled: the system's default closes the app, and the script ends there.
    r = run("key back\nstate\n");
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(eng().quitting());
}

TEST_F(PlatformTest, InTheBackgroundTheClockTimersAndTweensStandStill) {
    int deactivated = 0, activated = 0, fired = 0;
    eng().stage.onDeactivate = [&] { ++deactivated; };
    eng().stage.onActivate = [&] { ++activated; };
    // 100 ms is 6 frames. Two pass before the app goes to the background and five after it
    // returns, so the timer fires within those last five, provided the time in between is not
    // counted.
    eng().timers.after(100, app->layer->lifetime(), [&] { ++fired; });
    // The second deactivate is repeated on purpose: the app must be told once. The 30 frames and
    // the 500 ms wait then run without moving the clock from 2/60.
    auto r = run("frames 2\ndeactivate\ndeactivate\nframes 30\nwait 500\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(eng().clock.now(), 2.0 / 60.0, 1e-9);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(deactivated, 1);
    // Completions from other threads still arrive while in the background.
    bool delivered = false;
    // Posted while the app is still in the background, since each run continues from the state the
    // previous one left. The next frame must drain the queue although the clock stands still.
    eng().queue.post([&] { delivered = true; });
    ASSERT_EQ(run("frames 1\n").code, 0);
    EXPECT_TRUE(delivered);
    ASSERT_EQ(run("activate\nframes 5\n").code, 0);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(fired, 1);
    // 2 frames before and 5 after make 7; the frame that delivered the posted call does not count
    // either.
    EXPECT_NEAR(eng().clock.now(), 7.0 / 60.0, 1e-9);
}

TEST_F(PlatformTest, DumpDescribesEveryNode) {
    auto r = run("dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    Value d = json(lines(r.out).at(0));
    EXPECT_EQ(d["overlay"]["kind"].asString(), "node");
    const Value& appNode = d["root"]["children"].asList().at(0);
    EXPECT_EQ(appNode["name"].asString(), "app");
    const auto& kids = appNode["children"].asList();
    // The hidden child is among the five, as the last check on visible shows: a dump includes
    // nodes that are not drawn.
    ASSERT_EQ(kids.size(), 5u);
    EXPECT_EQ(kids[0]["kind"].asString(), "quad");
    EXPECT_EQ(kids[0]["name"].asString(), "background");
    const Value& high = kids[2];
    EXPECT_EQ(high["kind"].asString(), "button");
    EXPECT_EQ(high["texture"].asString(), "targetPicture");
    EXPECT_EQ(high["bounds"]["x"].asReal(), 150.0);
    EXPECT_EQ(high["bounds"]["w"].asReal(), 100.0);
    EXPECT_EQ(high["opacity"].asReal(), 1.0);
    EXPECT_TRUE(high["touchable"].asBool());
    EXPECT_FALSE(kids[4]["visible"].asBool());

    // No frame runs between the two dumps, so the scene is unchanged and the file must equal the
    // printed line plus its line break, which lines() has taken off.
    ASSERT_EQ(run("dump " + dir.file("tree.json") + "\n").code, 0);
    std::ifstream f(dir.file("tree.json"));
    std::string written((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, lines(r.out).at(0) + "\n");
}

TEST_F(PlatformTest, ShotWritesTheFrameAsAPicture) {
    ASSERT_EQ(run("frames 1\nshot " + dir.file("shot.png") + "\n").code, 0);
    SDL_Surface* s = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    // The background quad's colour, away from the buttons.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows. This is the
    // pixel at x 1200, y 700.
    const unsigned char* px = static_cast<const unsigned char*>(rgba->pixels) + 700 * rgba->pitch + 1200 * 4;
    EXPECT_EQ(px[0], 0x33);
    EXPECT_EQ(px[1], 0x66);
    EXPECT_EQ(px[2], 0x99);
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

// An open alert is in the picture as the window would draw it: the backdrop dims the stage, the
// card is white in the middle. It stays out of the scene: a dump after the shot has no alert in
// it, and once answered the next shot is the bare stage again.
TEST_F(PlatformTest, ShotDrawsOpenAlertsOverTheStage) {
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a lambda that returns
    // one. A picture that does not load gives black after the failure has been recorded.
    auto pixel = [&](const std::string& file, int x, int y) {
        SDL_Surface* s = IMG_Load(dir.file(file).c_str());
        EXPECT_TRUE(s) << IMG_GetError();
        if (!s) return std::array<int, 3>{};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const unsigned char* px = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
        std::array<int, 3> c = {px[0], px[1], px[2]};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
        return c;
    };
    // The dump has to follow the first shot while the alert is still open, so that anything the
    // drawing added to the scene would show up in it. The answer gets a frame to take effect
    // before the second shot.
    auto r = run("tapnode ask\nshot " + dir.file("open.png") + "\ndump\nalert 0\nframes 1\nshot " + dir.file("closed.png") +
                 "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto corner = pixel("open.png", 1200, 700), middle = pixel("open.png", 640, 330);
    // Undimmed blue is 0x99, or 153, so the corner must be below 133. The margin keeps a slight
    // rounding difference from passing as dimming.
    EXPECT_LT(corner[2], 0x99 - 20) << "the backdrop dims the stage";
    EXPECT_EQ(middle, (std::array<int, 3>{255, 255, 255})) << "the card";
    // The shots go to files, so the dump is the first line of output.
    EXPECT_EQ(lines(r.out).at(0).find("alertCard"), std::string::npos) << "the drawing left nothing in the scene";
    EXPECT_EQ(pixel("closed.png", 1200, 700), (std::array<int, 3>{0x33, 0x66, 0x99}));
}

TEST_F(PlatformTest, StorageReadsTheRecordStoreOfTheDataDirectory) {
    // A separate store on the same directory stands for what the app has saved. The command prints
    // the value as JSON, and a key with no record gives null, not an error.
    engine::RecordStore store(dir.path());
    ASSERT_TRUE(store.write("numberOfCoins", 42));
    ASSERT_TRUE(store.write("playedHanoi", engine::ValueList{true, false}));
    auto r = run("storage numberOfCoins\nstorage playedHanoi\nstorage missing\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"42", "[true,false]", "null"}));
}

// Every JSON line is flushed as soon as it is written, so a driver on a pipe can read each
// answer before it sends the next command.
class FlushLog : public std::stringbuf {
public:
    // Each entry is everything written up to that flush, not just the new part, so the last entry
    // can be compared with the full output.
    std::vector<std::string> atFlush;

protected:
    // The stream calls this when it is flushed. Returning 0 reports success; -1 would put the
    // stream in a bad state and stop later output.
    int sync() override {
        atFlush.push_back(str());
        return 0;
    }
};

TEST_F(PlatformTest, EachReportIsFlushedAsItIsWritten) {
    FlushLog log;
    std::ostream out(&log);
    std::ostringstream err;
    std::istringstream in("state\nframes 1\nstorage numberOfCoins\n");
    // Built by hand so that the output goes to the logging buffer.
    engine::Automation a(*platform, in, out, err);
    ASSERT_EQ(a.run(), 0);
    // The state and storage commands print one line each and frames prints none. The first flush
    // must hold just the first line, and the last must hold everything, so no text is left waiting
    // in the buffer.
    ASSERT_GE(log.atFlush.size(), 2u);
    EXPECT_EQ(lines(log.atFlush[0]).size(), 1u);
    EXPECT_EQ(log.atFlush.back(), log.str());
    EXPECT_EQ(lines(log.str()).size(), 2u);
}

TEST(Automation, TheSameSeedAndScriptGiveByteIdenticalOutput) {
    const std::string script =
        "frames 3\ntapnode target\ntap 640 360\nswipe 10 10 500 500 7\ntapnode ask\nstate\nalert 1\nframes 2\n"
        "dump\nstate\nstorage numberOfCoins\n";
    // Each call builds its own directory, platform and app, so nothing carries over between runs.
    // The order matters for the way out too: the app is destroyed before the engine it uses, and
    // the directory goes last.
    auto once = [&](uint64_t seed) {
        TempDir dir;
        std::string error;
        auto p = engine::HeadlessPlatform::create(headlessOptions(dir.path(), seed), error);
        EXPECT_TRUE(p) << error;
        TestApp app(p->engine());
        // The app draws from the engine's random source as it runs.
        p->engine().timers.everyFrame(app.layer->lifetime(), [&] {
            // Moves the first child by a random amount every frame. Its position appears in the
            // dump, which makes the output depend on the seed; without this the comparison of
            // seeds 7 and 8 might find no difference.
            app.layer->childAt(0)->x = float(p->engine().random.random());
        });
        auto r = runScript(*p, script);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    };
    std::string a = once(7), b = once(7), c = once(8);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Engine, ManufacturerAndVersionFollowThePlatformOption) {
    for (const char* platform : {"android", "ios"}) {
        TempDir dir;
        auto o = headlessOptions(dir.path());
        // Has to be set before create, which takes the options and builds the engine from them.
        o.platform = platform;
        std::string error;
        auto p = engine::HeadlessPlatform::create(o, error);
        ASSERT_TRUE(p) << error;
        const bool ios = std::string(platform) == "ios";
        EXPECT_EQ(p->engine().ios(), ios);
        EXPECT_EQ(p->engine().manufacturer(), ios ? "iOS Simulator" : "Desktop Android stand-in");
        EXPECT_EQ(p->engine().appVersion(), "1.0.5");
        EXPECT_EQ(p->engine().dataDirectory(), dir.path());
    }
}

TEST(Engine, ASettingsFileThatCannotBeReadIsRefusedAtStart) {
    TempDir dir;
    auto o = headlessOptions(dir.path());
    // Names a file that was not written. A settings file that was asked for but is missing stops
    // the start with a message instead of falling back to defaults.
    o.configFile = dir.file("missing.json");
    std::string error;
    EXPECT_FALSE(engine::HeadlessPlatform::create(o, error));
    EXPECT_EQ(error, "cannot read settings from '" + o.configFile + "'");

    std::ofstream(dir.file("s.json")) << R"({"storeId": "from-file"})";
    o.configFile = dir.file("s.json");
    auto p = engine::HeadlessPlatform::create(o, error);
    ASSERT_TRUE(p) << error;
    // The defaults are added after the file was read and still do not replace its values: storeId
    // keeps "from-file", while other, which the file lacks, takes its default.
    p->engine().settings.addDefaults({{"storeId", "built-in"}, {"other", "x"}});
    EXPECT_EQ(p->engine().settings.get("storeId"), "from-file");
    EXPECT_EQ(p->engine().settings.get("other"), "x");
}

}  // namespace
}  // namespace enginetest
