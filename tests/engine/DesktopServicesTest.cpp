// The desktop services: the rating prompt's rule, the share folder, which addresses open, and
// the engine-drawn alert.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "PlatformFixture.h"
#include "engine/AlertOverlay.h"
#include "engine/DesktopServices.h"
#include "engine/RecordStore.h"
#include "engine/Renderer.h"
#include "engine/V4l2Camera.h"

namespace enginetest {
namespace {

using namespace engine;

// The three labels double as button indexes in the tests below: 0 is "rate", 1 is "never" and 2 is
// "later".
const RatingPrompt kPrompt{"", "Rate us", "Please", "rate", "never", "later"};

// Everything one rating test shares. The services come and go while the folder, the alerts and the
// recorded addresses stay, so whatever a later service knows of an earlier one it has read from
// the folder. `current` is declared last and is therefore destroyed first, before the alerts and
// urls it was built on.
struct RatingRig {
    TempDir dir;
    MainQueue queue;
    HeadlessAlerts alerts;
    HeadlessUrls urls;
    RatingRig() { alerts.attach(queue); }
    // Builds a service on the same folder without counting a launch; only reportLaunch() does
    // that. Tests can therefore call it just to read launches() or storePage().
    std::unique_ptr<DesktopRating> service(bool ios = false, const std::string& id = "org.example.otipele") {
        auto r = std::make_unique<DesktopRating>(alerts, urls, dir.path(), ios);
        r->setStoreId(id);
        r->setPrompt(kPrompt);
        return r;
    }
    // n launches, each by a fresh service as a fresh process would; true if the last one asked.
    std::unique_ptr<DesktopRating> current;  // the latest launch's service, alive for its answer
    // An alert that shows up before the last launch also returns true. That is what gives
    // EXPECT_FALSE(launch(4)) its strength: a prompt at launch 2 fails it just as one at launch 4
    // does. Each round replaces `current`, so the service that raised the prompt is the one still
    // alive when the function returns.
    bool launch(int n, bool ios = false) {
        for (int i = 0; i < n; ++i) {
            current = service(ios);
            current->reportLaunch();
            if (i == n - 1) return alerts.top() != nullptr;
            if (alerts.top()) return true;
        }
        return false;
    }
    // press() only puts the answer in the queue, and drain() delivers it to the service. The
    // ASSERT leaves this helper alone, not the test that called it.
    void answer(int k) {
        ASSERT_TRUE(alerts.press(k));
        queue.drain();
    }
};

TEST(DesktopRating, AsksAtTheFifthLaunchWithThreeButtonsInOrder) {
    RatingRig rig;
    EXPECT_FALSE(rig.launch(4));
    // A fresh service reads 4 back from the folder, which shows that the count is stored and that
    // constructing a service does not raise it.
    EXPECT_EQ(rig.service()->launches(), 4);
    EXPECT_TRUE(rig.launch(1));
    const AlertRequest* a = rig.alerts.top();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->title, "Rate us");
    EXPECT_EQ(a->message, "Please");
    EXPECT_EQ(a->buttons, (std::vector<std::string>{"rate", "never", "later"}));
}

// Runs one full cycle per button, each with its own rig so that no stored answer leaks into the
// next case. No gate is set here, so "rate" opens the store page directly.
TEST(DesktopRating, EachAnswerDecidesTheNextLaunches) {
    struct Case {
        int button;
        bool asksAgainAfterFive;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {0, false, {"https://play.google.com/store/apps/details?id=org.example.otipele"}},
        {1, false, {}},
        {2, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        RatingRig rig;
        ASSERT_TRUE(rig.launch(5));
        rig.answer(c.button);
        EXPECT_EQ(rig.urls.opened(), c.opened);
        // "later" starts the count afresh: four quiet launches, then the question again.
        EXPECT_FALSE(rig.launch(4));
        // This is the fifth launch since the answer, so only "later" prompts again. For the other
        // two answers ten more launches follow, fifteen in all, to show that the silence lasts
        // beyond one cycle.
        EXPECT_EQ(rig.launch(1), c.asksAgainAfterFive);
        if (!c.asksAgainAfterFive) EXPECT_FALSE(rig.launch(10));
    }
}

// "rate" leaves the app, so it goes through the app's gate: the store page opens only when the
// gate lets it, and a refusal still counts as rated (the grown-up has been asked once).
TEST(DesktopRating, RateOpensTheStorePageOnlyThroughTheGate) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "gate passed" : "gate failed");
        RatingRig rig;
        ASSERT_TRUE(rig.launch(5));
        int asked = 0;
        // The gate is set after the prompt is already up, so it has to be looked up when the
        // answer arrives and not when the question is asked. It receives the opening of the page
        // as `then`; not calling it is how a gate refuses.
        rig.current->setGate([&](std::function<void()> then) {
            ++asked;
            if (allow) then();
        });
        rig.answer(0);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(rig.urls.opened().size(), allow ? 1u : 0u);
        // These launches use new services without a gate, so their silence comes from the stored
        // answer alone, whether the gate passed or not.
        EXPECT_FALSE(rig.launch(10));
    }
}

TEST(DesktopRating, StorePageByPlatformAndNoPromptWithoutTextsOrId) {
    RatingRig rig;
    EXPECT_EQ(rig.service(true, "1234567")->storePage(), "https://apps.apple.com/app/id1234567");
    EXPECT_EQ(rig.service(false, "org.x")->storePage(), "https://play.google.com/store/apps/details?id=org.x");
    // An id that is already a web address is used as the page unchanged, with no store prefix put
    // before it.
    EXPECT_EQ(rig.service(false, "https://store.example/x")->storePage(), "https://store.example/x");

    // Six launches go one past the fifth, where a service with texts and an id would ask. Each
    // temporary service is gone before the next is made.
    for (int i = 0; i < 6; ++i) DesktopRating(rig.alerts, rig.urls, rig.dir.path(), false).reportLaunch();
    EXPECT_FALSE(rig.alerts.top()) << "no prompt texts were set";
    auto noId = rig.service(false, "");
    noId->reportLaunch();
    EXPECT_FALSE(rig.alerts.top()) << "no store id: nothing to rate";
}

TEST(DesktopRating, KeepsItsCountOutOfTheGamesStorageFolder) {
    RatingRig rig;
    ASSERT_FALSE(rig.launch(2));
    std::vector<std::string> names;
    // The iterator lists only the top level, so the comparison below fails if the service leaves
    // anything beside its one subfolder.
    for (const auto& e : std::filesystem::directory_iterator(rig.dir.path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"services"});
    EXPECT_EQ(DesktopRating(rig.alerts, rig.urls, rig.dir.path(), false).launches(), 2);
}

// Damages the stored record in two ways: first the main file alone, then the main file and its
// copy together.
TEST(DesktopRating, ADamagedCountFileKeepsItsLastCountElseStartsAfresh) {
    RatingRig rig;
    const std::string state = DesktopRating::stateDirectory(rig.dir.path()) + "/";
    ASSERT_FALSE(rig.launch(3));
    // The store's second slot still holds the count of three.
    std::ofstream(state + DesktopRating::kRecordKey) << "{not json";
    // With the count of three recovered, this is launch 4 and stays quiet, and the next is launch
    // 5 and asks. Had the count restarted at zero, the prompt would come three launches later.
    EXPECT_FALSE(rig.launch(1));
    EXPECT_TRUE(rig.launch(1));
    rig.answer(2);
    ASSERT_FALSE(rig.launch(3));
    std::ofstream(state + DesktopRating::kRecordKey) << "{not json";
    std::ofstream(state + engine::RecordStore::copyName(DesktopRating::kRecordKey)) << "{not json";
    // Both files are unreadable now, so counting starts at zero and four launches pass quietly.
    // Had the three survived, the second of these would be launch 5 and launch() would return
    // true.
    EXPECT_FALSE(rig.launch(4));
    EXPECT_TRUE(rig.launch(1));
}

TEST(DesktopShare, WritesTextAndPictureIntoNewFilesEachTime) {
    TempDir dir;
    MainQueue queue;
    DesktopShare share(dir.file("shared"));
    share.attach(queue);
    std::vector<bool> done;
    // The message ends in a space on purpose: the expected text further down has none before the
    // line break.
    share.share({"שלום ", "https://link", "\x89PNG fake"}, [&](bool ok) { done.push_back(ok); });
    share.share({"second", "", ""}, [&](bool ok) { done.push_back(ok); });
    EXPECT_TRUE(done.empty()) << "completion arrives through the queue";
    queue.drain();
    EXPECT_EQ(done, (std::vector<bool>{true, true}));
    // The text and the picture of one share carry the same number. The second share has no
    // picture, so number 2 has only a text file.
    EXPECT_EQ(share.written(), (std::vector<std::string>{dir.file("shared/share-1.txt"), dir.file("shared/share-1.png"),
                                                        dir.file("shared/share-2.txt")}));
    std::ifstream t(dir.file("shared/share-1.txt"));
    std::string text((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "שלום\n\nhttps://link\n") << "a blank line between the message and its links";
    // The history counts shares, not files: two entries against three files written.
    EXPECT_EQ(share.history().size(), 2u);

    // A folder that cannot be made reports the share as not done.
    std::ofstream(dir.file("blocker")) << "x";
    DesktopShare blocked(dir.file("blocker/shared"));
    blocked.attach(queue);
    blocked.share({"x", "", ""}, [&](bool ok) { done.push_back(ok); });
    queue.drain();
    EXPECT_EQ(done.back(), false);
    EXPECT_EQ(blocked.lastFailure(), dir.file("blocker/shared"));
}

// Numbers already taken are passed over; any other error ends the share at once with the folder
// named, instead of trying every number (a second of the main thread, before).
TEST(DesktopShare, StopsAtTheFirstErrorThatIsNotANameTaken) {
    TempDir dir;
    MainQueue queue;
    std::filesystem::create_directories(dir.file("shared"));
    // Number 1 is taken by a text file and number 2 by a picture. A share with both needs a number
    // free for both names, so it lands on 3 and its pair stays together.
    std::ofstream(dir.file("shared/share-1.txt")) << "earlier";
    std::ofstream(dir.file("shared/share-2.png")) << "earlier";
    DesktopShare share(dir.file("shared"));
    share.attach(queue);
    share.share({"third", "", "\x89PNG fake"}, [](bool) {});
    // Checked before any drain(): the files are written inside share(), and only the completion
    // waits for the queue.
    EXPECT_EQ(share.written(), (std::vector<std::string>{dir.file("shared/share-3.txt"), dir.file("shared/share-3.png")}));
    EXPECT_EQ(share.lastFailure(), "");

    // A folder that is there but takes no new file, even for root.
    DesktopShare readOnly("/proc/self");
    readOnly.attach(queue);
    std::vector<bool> done;
    const auto t0 = std::chrono::steady_clock::now();
    readOnly.share({"x", "link", "\x89PNG fake"}, [&](bool ok) { done.push_back(ok); });
    // The clock is read before drain() because the attempts at file names take place inside
    // share().
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    queue.drain();
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(readOnly.lastFailure(), "/proc/self");
    EXPECT_TRUE(readOnly.written().empty());
    EXPECT_LT(seconds, 0.1) << "one try, not 99,999";
}

TEST(DesktopUrls, OnlyWebAddressesAreHandedToTheDesktop) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.org", true},
        {"https://", false},
        {"market://details?id=x", false},
        {"intent:#Intent;package=x;end", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {" https://leading.space", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(DesktopUrls::openable(url), ok) << url;
    DesktopUrls urls;
    EXPECT_FALSE(urls.open("market://details?id=x"));
    // opened() lists what was asked for, including an address that open() turned down.
    EXPECT_EQ(urls.opened(), (std::vector<std::string>{"market://details?id=x"}));
}

TEST(V4l2Camera, WithoutACaptureDeviceReportsNoCameraAndAnEmptyPicture) {
    TempDir dir;
    std::ofstream(dir.file("not-a-device")) << "x";
    MainQueue queue;
    // Three ways of not being a camera: a path that does not exist, a regular file, and a
    // character device that captures nothing. The photo folder is missing too, so nothing can
    // stand in.
    V4l2Camera camera({dir.file("missing"), dir.file("not-a-device"), "/dev/null"}, dir.file("no-photos"));
    camera.attach(queue);
    EXPECT_FALSE(camera.available());
    // A starting value that is not empty tells an empty answer apart from no answer at all.
    std::string got = "unset";
    camera.takePicture([&](std::string png) { got = png; });
    EXPECT_EQ(got, "unset") << "the answer comes through the queue";
    // finish() has to come before drain(). The answer is prepared on a worker thread, and draining
    // first could find the queue still empty.
    camera.finish();
    queue.drain();
    EXPECT_EQ(got, "");
}

TEST(V4l2Camera, WithoutACameraTheNewestPictureInThePhotoFolderStandsIn) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("photos"));
    MainQueue queue;
    V4l2Camera camera({dir.file("missing")}, dir.file("photos"));
    camera.attach(queue);
    EXPECT_FALSE(camera.available()) << "an empty folder is no camera";
    std::ofstream(dir.file("photos/notes.txt")) << "not a picture";
    // A file that is not a picture does not make the folder count as a camera.
    EXPECT_FALSE(camera.available());
    std::ofstream(dir.file("photos/old.png")) << "old";
    // The upper-case ending checks that extensions match regardless of case.
    std::ofstream(dir.file("photos/new.JPG")) << "new";
    // Both files were made moments apart and could carry nearly the same time, so one is set back
    // an hour to make the order certain.
    fs::last_write_time(dir.file("photos/old.png"), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_TRUE(camera.available());
    EXPECT_EQ(camera.newestPhoto(), dir.file("photos/new.JPG"));
    EXPECT_EQ(camera.photoFolder(), dir.file("photos"));
    std::string got = "unset";
    camera.takePicture([&](std::string bytes) { got = bytes; });
    camera.finish();  // read on the worker thread
    queue.drain();
    // The file's bytes arrive as they are; "new" is no valid image, so nothing on this path
    // decodes it.
    EXPECT_EQ(got, "new");

    // A file over the byte cap (sparse: 3 GB claimed, nothing written) is passed over unread.
    {
        std::ofstream big(dir.file("photos/huge.jpg"));
    }
    // The suffix matters: 3 << 30 does not fit a 32-bit int. This file is now the newest, so
    // without the cap it would be chosen.
    std::filesystem::resize_file(dir.file("photos/huge.jpg"), 3ull << 30);
    EXPECT_EQ(camera.newestPhoto(), dir.file("photos/new.JPG"));
    // A link to an endless device is no regular file.
    std::filesystem::create_symlink("/dev/zero", dir.file("photos/zero.png"));
    EXPECT_EQ(camera.newestPhoto(), dir.file("photos/new.JPG"));
}

// Traced for the red case, Y 81, U 90, V 240: red is 1.164 * (81 - 16) + 1.596 * (240 - 128),
// about 254. Green and blue come out near or below 0 and are clamped. The tolerance of 3 leaves
// room for rounding.
TEST(V4l2Camera, YuyvFramesBecomeRgbaByTheStudioRangeFormulas) {
    struct Case {
        unsigned char y, u, v;
        Color rgb;
    };
    const std::vector<Case> cases = {
        {16, 128, 128, {0, 0, 0, 255}},      {235, 128, 128, {255, 255, 255, 255}},
        {81, 90, 240, {255, 0, 0, 255}},     {145, 54, 34, {0, 255, 0, 255}},
        {41, 240, 110, {0, 0, 255, 255}},    {126, 128, 128, {128, 128, 128, 255}},
    };
    for (const auto& c : cases) {
        // One row of two pixels, padded to a stride of 8 bytes with bytes that must be ignored.
        const unsigned char frame[16] = {c.y, c.u, c.y, c.v, 1, 2, 3, 4, c.y, c.u, c.y, c.v, 9, 9, 9, 9};
        auto rgba = V4l2Camera::yuyvToRgba(frame, 2, 2, 8);
        // Two by two pixels at 4 bytes each. It is an ASSERT because the loop below indexes up to
        // byte 15.
        ASSERT_EQ(rgba.size(), 16u);
        for (int px = 0; px < 4; ++px) {
            SCOPED_TRACE("Y " + std::to_string(c.y) + " pixel " + std::to_string(px));
            EXPECT_NEAR(rgba[size_t(px) * 4 + 0], c.rgb.r, 3);
            EXPECT_NEAR(rgba[size_t(px) * 4 + 1], c.rgb.g, 3);
            EXPECT_NEAR(rgba[size_t(px) * 4 + 2], c.rgb.b, 3);
            EXPECT_EQ(rgba[size_t(px) * 4 + 3], 255);
        }
    }
    // Each pixel of a pair has its own brightness and shares the pair's colour.
    const unsigned char pair[4] = {16, 128, 235, 128};
    auto two = V4l2Camera::yuyvToRgba(pair, 2, 1, 4);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[4], 255);
}

// The engine-drawn alert, on a headless stage.
class AlertOverlayTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base set-up must run first, since eng() and the platform's renderer come from it.
        PlatformTest::SetUp();
        overlay.attach(eng(), &platform->renderer().textCache());
    }
    AlertOverlay overlay;
};

TEST_F(AlertOverlayTest, ButtonsRunInReadingOrder) {
    overlay.show({"Title", "Message", {"first", "second"}}, {});
    auto ltr = overlay.buttonNodes();
    ASSERT_EQ(ltr.size(), 2u);
    // buttonNodes() follows the order of the labels, not the position on screen. Index 0 is
    // therefore leftmost in a left-to-right alert and rightmost in the Hebrew one below.
    EXPECT_LT(ltr[0]->stageBounds().x, ltr[1]->stageBounds().x);
    overlay.show({"גרסה חדשה!", "קיימת גרסה חדשה, מוזמנים להוריד כעת", {"לא, תודה", "הורד"}}, {});
    auto rtl = overlay.buttonNodes();
    ASSERT_EQ(rtl.size(), 2u);
    EXPECT_GT(rtl[0]->stageBounds().x, rtl[1]->stageBounds().x);
    EXPECT_TRUE(AlertOverlay::rightToLeft(*overlay.top()));
}

TEST_F(AlertOverlayTest, TakesTouchesBeforeTheSceneAndAnswersThroughTheQueue) {
    std::vector<int> answers;
    overlay.show({"גרסה חדשה!", "הודעה", {"לא, תודה", "הורד"}}, [&](int k) { answers.push_back(k); });
    // The scene's button under the backdrop gets nothing.
    ASSERT_EQ(run("tapnode target\n").code, 0);
    EXPECT_EQ(app->taps[1], 0);
    EXPECT_EQ(app->backgroundTouches, 0);
    // A finger that slides off a button before lifting chooses nothing.
    Rect b1 = overlay.buttonNodes()[1]->stageBounds();
    eng().stage.touch(0, TouchPhase::Began, {b1.x + 5, b1.y + 5});
    eng().stage.touch(0, TouchPhase::Moved, {10, 10});
    eng().stage.touch(0, TouchPhase::Ended, {10, 10});
    // The touch began inside button 1 but ended at (10, 10), outside it, so the alert must still
    // be open for the real tap that follows.
    ASSERT_TRUE(overlay.top());
    ASSERT_EQ(run("tap " + std::to_string(b1.x + b1.w / 2) + " " + std::to_string(b1.y + b1.h / 2) + "\n").code, 0);
    EXPECT_FALSE(overlay.top());
    EXPECT_EQ(answers, (std::vector<int>{1}));
    // With the alert gone the scene takes touches again.
    ASSERT_EQ(run("tapnode target\nframes 1\n").code, 0);
    EXPECT_EQ(app->taps[1], 1);
    EXPECT_EQ(eng().stage.overlay().numChildren(), 0);
}

TEST_F(AlertOverlayTest, OnlyTheTopmostAlertTakesTouchesAndPressAnswersIt) {
    std::vector<std::string> answers;
    // A tall lower card, so its button lies outside the short upper card.
    overlay.show({"below", std::string(400, 'm'), {"x"}}, [&](int k) { answers.push_back("below " + std::to_string(k)); });
    Rect below = overlay.buttonNodes()[0]->stageBounds();
    overlay.show({"above", "", {"y", "z"}}, [&](int k) { answers.push_back("above " + std::to_string(k)); });
    Rect aboveCard = Automation::findTopmost(eng(), "alertCard")->stageBounds();
    // A precondition of the touch below: the point must lie under the upper card, so that it meets
    // the backdrop and not the card.
    ASSERT_GT(below.y, aboveCard.bottom());
    // The upper alert has buttons 0 and 1, so index 2 is refused and the alert stays open.
    EXPECT_FALSE(overlay.press(2));
    // The lower alert's button is covered by the upper alert's backdrop.
    eng().stage.touch(0, TouchPhase::Began, {below.x + 3, below.y + 3});
    eng().stage.touch(0, TouchPhase::Ended, {below.x + 3, below.y + 3});
    EXPECT_EQ(overlay.top()->title, "above");
    EXPECT_TRUE(overlay.press(1));
    EXPECT_EQ(overlay.top()->title, "below");
    EXPECT_TRUE(overlay.press(0));
    EXPECT_FALSE(overlay.top());
    // press() closes an alert at once, but its answer waits in the queue until a frame runs.
    ASSERT_EQ(run("frames 1\n").code, 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"above 1", "below 0"}));
}

TEST_F(AlertOverlayTest, DismissClosesTheTopmostWithoutAButton) {
    std::vector<std::string> answers;
    overlay.show({"below", "", {"x"}}, [&](int k) { answers.push_back("below " + std::to_string(k)); });
    overlay.show({"above", "", {"y", "z"}}, [&](int k) { answers.push_back("above " + std::to_string(k)); });
    EXPECT_TRUE(overlay.dismiss());
    EXPECT_EQ(overlay.top()->title, "below");
    EXPECT_TRUE(overlay.dismiss());
    EXPECT_FALSE(overlay.top());
    // With no alert left there is nothing to close, and the call reports that.
    EXPECT_FALSE(overlay.dismiss());
    ASSERT_EQ(run("frames 1\n").code, 0);
    const std::string none = std::to_string(AlertService::kDismissed);
    // A dismissed alert still answers its caller, with kDismissed in place of a button index, so a
    // caller waiting for a reply is not left without one.
    EXPECT_EQ(answers, (std::vector<std::string>{"above " + none, "below " + none}));
    EXPECT_EQ(eng().stage.overlay().numChildren(), 0);
}

TEST_F(AlertOverlayTest, TheCardIsSizedToItsWrappedMessageAndDrawsIt) {
    overlay.show({"אנחנו אוהבים אותך",
                  "אם אתם אוהבים את אותיפלא לכיתה א, נשמח מאוד אם תדרגו אותנו. אם אתם אוהבים את אותיפלא לכיתה א, "
                  "נשמח מאוד אם תדרגו אותנו.",
                  {"דרגו כעת", "אל תשאל שוב", "בפעם אחרת"}},
                 {});
    Node* message = Automation::findTopmost(eng(), "alertMessage");
    Node* title = Automation::findTopmost(eng(), "alertTitle");
    ASSERT_TRUE(message && title);
    // A long message wraps to several lines, and the card grows to hold them above the buttons.
    EXPECT_GT(message->stageBounds().h, 2 * title->stageBounds().h * 0.8f);
    EXPECT_LE(message->stageBounds().bottom(), overlay.buttonNodes()[0]->stageBounds().y);
    // Setting the environment variable keeps the picture at a chosen path for a look by eye;
    // otherwise it goes into the test's own folder.
    const std::string shot = std::getenv("OTIPELE_ALERT_SHOT") ? std::getenv("OTIPELE_ALERT_SHOT") : dir.file("alert.png");
    ASSERT_EQ(run("frames 1\nshot " + shot + "\n").code, 0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_TRUE(loaded);
    // RGBA32 fixes the byte order in memory as r, g, b, a on any machine, which the reader below
    // relies on. Rows are stepped by pitch because they may be padded.
    SDL_Surface* px = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](float x, float y) {
        const unsigned char* p = static_cast<const unsigned char*>(px->pixels) + int(y) * px->pitch + int(x) * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    // The card is white just inside its corner; the scene around it is dimmed.
    Rect card = Automation::findTopmost(eng(), "alertCard")->stageBounds();
    EXPECT_EQ(at(card.x + 0.03f * card.w, card.y + 0.1f * card.h), Color::rgb(0xFFFFFF));
    // The point (5, 5) lies outside the card. Under the backdrop its red must fall below 0x33 and
    // its blue below 0x99.
    Color dim = at(5, 5), scene = Color::rgb(0x336699);
    EXPECT_LT(dim.r, scene.r);
    EXPECT_LT(dim.b, scene.b);
    // Some title pixels are dark: the text was drawn.
    Rect t = title->stageBounds();
    int dark = 0;
    // Samples each column and every second row of the title's box. On a white card, red below 100
    // can only come from the letters.
    for (float x = t.x; x < t.right(); x += 1)
        for (float y = t.y; y < t.bottom(); y += 2) dark += at(x, y).r < 100;
    EXPECT_GT(dark, 50);
    SDL_FreeSurface(px);
    SDL_FreeSurface(loaded);
}

}  // namespace
}  // namespace enginetest
