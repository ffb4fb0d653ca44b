// The sound manager's rules on a fake mixer: which channel each request takes, what it cuts off,
// when callbacks run, and what a global stop leaves behind. Loads complete at the next drain of
// the queue, as they do in the game.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/MainQueue.h"
#include "engine/Random.h"
#include "managers/PlayGenericSound.h"

namespace {

// A mixer whose channels end only when the test says so. Every started sound is kept with its
// name, repeats and whether it is still playing.
class FakeAudio : public engine::AudioService {
public:
    // One entry for each start, never removed, so an entry's place in the list can serve as its
    // channel number for the whole test.
    struct Play {
        std::string name;
        int repeats;
        std::function<void()> onEnd;
        bool playing = true;
    };

    // Counts each request, including repeated ones, which is how the tests notice a sound being
    // loaded twice. The same path keeps its clip number.
    engine::ClipId load(const std::string& path) override {
        ++loads[path];
        // The size is read before the insertion, so the first path gets 1 and the second 2. For a
        // known path try_emplace changes nothing and returns the existing entry.
        auto [it, fresh] = clips.try_emplace(path, int(clips.size()) + 1);
        return it->second;
    }
    engine::ChannelId play(engine::ClipId, int repeats, const std::string& name, std::function<void()> onEnd) override {
        plays.push_back({name, repeats, std::move(onEnd)});
        log.push_back(name);
        // The size after the insertion, so channels count from 1 and index ch - 1 finds the entry.
        // Zero is never handed out and can stand for no channel.
        return engine::ChannelId(plays.size());
    }
    // Silences the channel without calling onEnd: a sound that is cut off reports no end, and
    // several tests depend on that. The counter goes up even when the channel does not exist, so
    // it records requests, not effects.
    void stop(engine::ChannelId ch) override {
        if (ch > 0 && ch <= int(plays.size())) plays[ch - 1].playing = false;
        ++stops;
    }
    void stopAll() override {
        for (auto& p : plays) p.playing = false;
    }
    bool playing(engine::ChannelId ch) const override { return ch > 0 && ch <= int(plays.size()) && plays[ch - 1].playing; }
    double clipSeconds(engine::ClipId) const override { return 1; }
    // Hands over the names started since the last call and leaves the log empty, so each call
    // reports only what is new.
    std::vector<std::string> takePlayed() override { return std::exchange(log, {}); }

    // Lets the newest playing sound of that name play to its end and report it.
    void finish(const std::string& name) {
        for (auto it = plays.rbegin(); it != plays.rend(); ++it)
            if (it->name == name && it->playing) {
                // Cleared before the callback runs, so a callback that asks what is playing no
                // longer sees this sound.
                it->playing = false;
                if (it->onEnd) it->onEnd();
                return;
            }
        // Ending a sound that is not playing fails the test, so finish() doubles as a check that
        // the sound was there.
        ADD_FAILURE() << name << " is not playing";
    }
    // In the order the sounds were started, not by channel kind; the expected lists in the tests
    // are written in that order.
    std::vector<std::string> nowPlaying() const {
        std::vector<std::string> out;
        for (const auto& p : plays)
            if (p.playing) out.push_back(p.name);
        return out;
    }
    // Counts starts, including sounds that have since ended or been stopped.
    int playsOf(const std::string& name) const {
        int n = 0;
        for (const auto& p : plays) n += p.name == name;
        return n;
    }

    std::map<std::string, engine::ClipId> clips;
    std::map<std::string, int> loads;
    std::vector<Play> plays;
    std::vector<std::string> log;
    int stops = 0;
};

// The names that exist as files in these tests. Anything else, such as "noSuch/loop", is treated
// as missing by the check given to the manager.
const std::set<std::string> kShipped{
    "CC0", "CC1", "CC2", "CC3", "CC4", "title0", "title1", "title2", "title3", "title4", "title5", "title6", "title7",
    "endLevel", "Tryagain", "backSound", "Salat/backGround", "Salat/findLetter", "letters/7", "letters/12",
    "stamps/instructions", "GoGetCoins", "StartGame"};

// The order of the members matters. The manager takes the mixer, the random source and the queue,
// and its file check reads files, so it is declared last: built after all of them and destroyed
// before them.
struct Rig {
    FakeAudio audio;
    engine::MainQueue queue;
    engine::Random random{42};
    std::set<std::string> files;
    PlayGenericSound sound;

    Rig()
        : files([] {
              std::set<std::string> f;
              for (const auto& n : kShipped) f.insert(PlayGenericSound::pathOf(n));
              return f;
          }()),
          sound(audio, random, queue, [this](const std::string& p) { return files.count(p) != 0; }) {}

    // Loops because a drained task may queue another one; a single pass could leave that one
    // waiting.
    void drain() {
        while (!queue.empty()) queue.drain();
    }
    std::vector<std::string> playing() const { return audio.nowPlaying(); }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(PlayGenericSound, ResolvesNamesBelowTheAudioFolder) {
    EXPECT_EQ(PlayGenericSound::pathOf("stamps/openRoom"), "GeneralAssets/audio/stamps/openRoom.mp3");
}

TEST(PlayGenericSound, LoadsTheBuiltInSoundsOnceAtCreation) {
    Rig r;
    // Five CC sounds, eight titles, the end jingle and "Tryagain" make 15.
    EXPECT_EQ(r.audio.loads.size(), 15u);
    for (const char* n : {"CC0", "CC4", "title0", "title7", "endLevel", "Tryagain"})
        EXPECT_EQ(r.audio.loads[PlayGenericSound::pathOf(n)], 1) << n;
    // Thirty praises over thirteen sounds are bound to repeat some, so a load on each play would
    // push a count above one.
    for (int i = 0; i < 30; ++i) r.sound.commentGood();
    r.sound.PlaySoundNow("Tryagain");
    r.drain();
    for (const auto& [path, n] : r.audio.loads) EXPECT_EQ(n, 1) << path << " was loaded again";
}

TEST(PlayGenericSound, LoadingCompletesAtTheNextDrain) {
    Rig r;
    r.sound.PlaySoundNow("StartGame");
    // Even for a sound that is ready at once, the start waits for the queue, so nothing is heard
    // in the frame of the request.
    EXPECT_TRUE(r.playing().empty());
    r.drain();
    EXPECT_EQ(r.playing(), Names{"StartGame"});
    EXPECT_EQ(r.sound.channels().voice, "StartGame");
}

TEST(PlayGenericSound, SecondVoiceCutsTheFirstAndPlaysWhole) {
    Rig r;
    r.sound.PlaySoundNow("Salat/findLetter");
    r.drain();
    r.sound.PlaySoundNow("letters/7");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"letters/7"});
    r.audio.finish("letters/7");
    EXPECT_TRUE(r.playing().empty());
    // The manager learns of the end through the mixer's callback and clears the name then.
    EXPECT_EQ(r.sound.channels().voice, "");
}

TEST(PlayGenericSound, VoiceRequestsOfOneFrameAreHeardAsTheNewest) {
    // The earlier ones would be cut off before a sample of them was heard.
    Rig r;
    r.sound.PlayTwoSounds("Salat/findLetter", "letters/12");
    r.sound.PlaySoundNow("GoGetCoins");
    r.sound.PlaySoundNow("letters/7");
    r.drain();
    // The whole log holds one name: the three earlier requests were not started and then cut, they
    // were never started.
    EXPECT_EQ(r.audio.takePlayed(), Names{"letters/7"});
    r.audio.finish("letters/7");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"letters/12"}) << "the pair's second follows the voice that was heard";
}

TEST(PlayGenericSound, PairPlaysTheSecondAfterTheFirst) {
    Rig r;
    r.sound.PlayTwoSounds("Salat/findLetter", "letters/7");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"Salat/findLetter"});
    // The end of the first sound makes the manager request the second, which has to load like any
    // other voice. Hence another drain before it is heard.
    r.audio.finish("Salat/findLetter");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"letters/7"});
    r.audio.finish("letters/7");
    r.drain();
    EXPECT_TRUE(r.playing().empty()) << "the pending sound plays once";
}

// The second sound of a pair is not tied to its partner. It waits in one slot and follows the next
// voice that reaches its end, here the tap's.
TEST(PlayGenericSound, PairsSecondFollowsWhicheverVoiceEndsNext) {
    Rig r;
    r.sound.PlayTwoSounds("Salat/findLetter", "letters/7");
    r.drain();
    r.sound.PlaySoundNow("letters/12");  // a tap in between
    r.drain();
    EXPECT_EQ(r.playing(), Names{"letters/12"});
    r.audio.finish("letters/12");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"letters/7"});
    EXPECT_EQ(r.audio.playsOf("letters/7"), 1);
}

TEST(PlayGenericSound, ResetSoundKeepsThePendingSecondSound) {
    Rig r;
    r.sound.PlayTwoSounds("Salat/findLetter", "letters/7");
    r.drain();
    // Stops the voice, and a stopped voice reports no end, so nothing triggers the waiting
    // "letters/7". It stays in its slot until "GoGetCoins" ends below.
    r.sound.ResetSound();
    EXPECT_TRUE(r.playing().empty());
    r.drain();
    EXPECT_EQ(r.audio.playsOf("letters/7"), 0) << "a stopped voice reports no end";
    r.sound.PlaySoundNow("GoGetCoins");
    r.drain();
    r.audio.finish("GoGetCoins");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"letters/7"});
}

TEST(PlayGenericSound, TryAgainNeverCutsTheVoiceAndPlaysFromMemory) {
    Rig r;
    r.sound.PlaySoundNow("StartGame");
    r.drain();
    const int loadsBefore = r.audio.loads[PlayGenericSound::pathOf("Tryagain")];
    r.sound.PlaySoundNow("Tryagain");
    // There is no drain since the request, so the sound must have started from a clip already
    // loaded.
    EXPECT_EQ(r.playing(), (Names{"StartGame", "Tryagain"})) << "no load to wait for";
    r.sound.ResetSound();
    EXPECT_EQ(r.playing(), Names{"Tryagain"}) << "only the global stop stops it";
    EXPECT_EQ(r.audio.loads[PlayGenericSound::pathOf("Tryagain")], loadsBefore);
    r.sound.PlaySoundNow("letters/7");
    r.drain();
    // Ends while "letters/7" holds the voice channel. If this end were taken for the voice's, the
    // name checked next would be empty.
    r.audio.finish("Tryagain");
    EXPECT_EQ(r.sound.channels().voice, "letters/7") << "its end is not the voice's end";
}

TEST(PlayGenericSound, SameBackgroundTwiceLeavesOneLoopFromItsStart) {
    Rig r;
    r.sound.PlayBackGroundSound("backSound");
    r.drain();
    // Asked again while playing: restarts once loaded. Asked twice at once: the newest wins.
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlayBackGroundSound("backSound");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"backSound"});
    // Three requests but two starts: the first one, and one for the two that were made together.
    EXPECT_EQ(r.audio.playsOf("backSound"), 2);
    EXPECT_EQ(r.audio.plays.back().repeats, PlayGenericSound::kBackgroundRepeats);
}

TEST(PlayGenericSound, NewestBackgroundRequestWinsWhileLoading) {
    Rig r;
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlayBackGroundSound("Salat/backGround");
    r.drain();
    EXPECT_EQ(r.audio.log, Names{"Salat/backGround"});
    EXPECT_EQ(r.sound.channels().background, "Salat/backGround");
}

// A missing name must not disturb its channel: no stop, no start, no replaced callback. The
// exception is a pair, whose second name is kept even though the first cannot play.
TEST(PlayGenericSound, MissingNamesDoNothingAtAll) {
    Rig r;
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlaySoundNow("StartGame");
    r.drain();
    bool called = false;
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] { called = true; });
    r.drain();
    const auto before = r.playing();
    // Stops are counted apart from the list of playing sounds, because a stop followed by a
    // restart of the same sound would leave that list looking unchanged.
    const int stops = r.audio.stops;
    r.sound.PlayBackGroundSound("noSuch/loop");
    r.sound.PlaySoundNow("noSuch/voice");
    r.sound.PlayTwoSounds("noSuch/first", "letters/7");  // the pending name is remembered all the same
    r.sound.PlaySoundNowWithFuncBack("noSuch/cb", [] { ADD_FAILURE() << "callback of a missing sound ran"; });
    r.drain();
    EXPECT_EQ(r.playing(), before);
    EXPECT_EQ(r.audio.stops, stops) << "nothing was stopped";
    r.audio.finish("stamps/instructions");
    EXPECT_TRUE(called) << "the callback of the sound already playing was not replaced";
    // The end of this older voice brings out "letters/7", left waiting by the pair whose first
    // sound was missing.
    r.audio.finish("StartGame");
    r.drain();
    EXPECT_EQ(r.sound.channels().voice, "letters/7");
}

TEST(PlayGenericSound, CallbackRunsOnceWhenItsSoundEnds) {
    Rig r;
    int calls = 0;
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] { ++calls; });
    r.drain();
    EXPECT_EQ(r.sound.channels().callback, "stamps/instructions");
    EXPECT_EQ(calls, 0);
    r.audio.finish("stamps/instructions");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.sound.channels().callback, "");
}

TEST(PlayGenericSound, WhileACallbackSoundPlaysANewRequestOnlyReplacesTheCallback) {
    Rig r;
    Names order;
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] { order.push_back("first"); });
    r.drain();
    // The callback channel is busy, so this sound is loaded but not started. Its callback takes
    // the place of the first one and runs when "stamps/instructions" ends.
    r.sound.PlaySoundNowWithFuncBack("GoGetCoins", [&] { order.push_back("second"); });
    r.drain();
    EXPECT_EQ(r.playing(), Names{"stamps/instructions"}) << "the new sound is not played";
    r.audio.finish("stamps/instructions");
    EXPECT_EQ(order, Names{"second"});
}

// Differs from the case before in that nothing is playing yet when the second request arrives. The
// first load to complete takes the channel, and by then the callback slot already holds the second
// function.
TEST(PlayGenericSound, TwoCallbackRequestsInOneFramePlayTheFirstWithTheSecondsCallback) {
    Rig r;
    Names order;
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] { order.push_back("first"); });
    r.sound.PlaySoundNowWithFuncBack("GoGetCoins", [&] { order.push_back("second"); });
    r.drain();
    EXPECT_EQ(r.playing(), Names{"stamps/instructions"});
    r.audio.finish("stamps/instructions");
    EXPECT_EQ(order, Names{"second"});
}

TEST(PlayGenericSound, ACallbackRunsAtMostOnce) {
    // The new request is still loading when the playing sound ends: its callback runs then, and
    // the sound that starts afterwards has no callback left to run a second time.
    Rig r;
    int calls = 0;
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [] {});
    r.drain();
    r.sound.PlaySoundNowWithFuncBack("GoGetCoins", [&] { ++calls; });
    // Called before the drain, so "GoGetCoins" is still waiting in the queue. Its callback is
    // already in the slot and is used up by this end.
    r.audio.finish("stamps/instructions");
    EXPECT_EQ(calls, 1);
    r.drain();
    EXPECT_EQ(r.playing(), Names{"GoGetCoins"});
    r.audio.finish("GoGetCoins");
    EXPECT_EQ(calls, 1);
}

TEST(PlayGenericSound, CallbackMayStartTheNextCallbackSound) {
    Rig r;
    int second = 0;
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] {
        // When this nested load completes, the first sound has ended and the channel is free. The
        // new sound is therefore played, rather than just lending its callback to one still
        // running.
        r.sound.PlaySoundNowWithFuncBack("GoGetCoins", [&] { ++second; });
    });
    r.drain();
    r.audio.finish("stamps/instructions");
    r.drain();
    EXPECT_EQ(r.playing(), Names{"GoGetCoins"});
    r.audio.finish("GoGetCoins");
    EXPECT_EQ(second, 1);
}

TEST(PlayGenericSound, ResetSoundWithFunBackMeansNoCallback) {
    Rig r;
    bool called = false;
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] { called = true; });
    r.drain();
    r.sound.ResetSoundWithFunBack();
    EXPECT_TRUE(r.playing().empty());
    r.drain();
    // A callback sound still loading is dropped too.
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] { called = true; });
    // Called before the drain, so there is nothing to stop yet. The request itself has to be
    // cancelled, unlike with ResetSound, which lets loads already asked for go on.
    r.sound.ResetSoundWithFunBack();
    r.drain();
    EXPECT_TRUE(r.playing().empty());
    EXPECT_FALSE(called);
    // And the next request goes on as usual.
    int next = 0;
    r.sound.PlaySoundNowWithFuncBack("GoGetCoins", [&] { ++next; });
    r.drain();
    r.audio.finish("GoGetCoins");
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(called);
}

TEST(PlayGenericSound, StopsStopWhatPlaysAndLoadsAskedForBeforeStillPlay) {
    // The back key asks for the menu's loop, then the game's destroy stops the game's loop and
    // voice: the new loop must still be heard.
    Rig r;
    r.sound.PlayBackGroundSound("Salat/backGround");
    r.sound.PlaySoundNow("Salat/findLetter");
    r.drain();
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlaySoundNow("StartGame");
    // The two stops act on the sounds now playing, while the two requests above are still in the
    // queue and must come through untouched.
    r.sound.killSoundBack();
    r.sound.ResetSound();
    EXPECT_TRUE(r.playing().empty());
    r.drain();
    EXPECT_EQ(r.playing(), (Names{"backSound", "StartGame"}));
}

TEST(PlayGenericSound, GoingToTheBackgroundDropsLoadsInFlight) {
    Rig r;
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlaySoundNow("StartGame");
    r.sound.PlaySoundNowWithFuncBack("GoGetCoins", [] {});
    // The counterpart of the case before: here the queued requests of all three kinds are thrown
    // away, so the drain finds nothing to start.
    r.sound.dropLoadsInFlight();
    r.sound.killSoundBack();
    r.drain();
    EXPECT_TRUE(r.playing().empty());
}

// Runs the same scene twice, once with forgetPendingSound() and once with the global stop, each on
// a new rig. Another voice is then played to its end, since that is the moment a surviving second
// sound would start.
TEST(PlayGenericSound, AQueuedSecondSoundDiesWithItsScreenAndAtTheGlobalStop) {
    for (bool global : {false, true}) {
        Rig r;
        r.sound.PlayTwoSounds("Salat/findLetter", "letters/7");
        r.drain();
        if (global) r.sound.stopAll();
        else r.sound.forgetPendingSound();
        r.sound.PlaySoundNow("stamps/instructions");
        r.drain();
        r.audio.finish("stamps/instructions");
        r.drain();
        EXPECT_EQ(r.audio.playsOf("letters/7"), 0) << (global ? "global stop" : "screen left");
    }
}

TEST(PlayGenericSound, EachChannelKeepsToItsOwnKind) {
    Rig r;
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlaySoundNow("StartGame");
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [] {});
    r.drain();
    r.sound.PlayBackGroundSound("Salat/backGround");
    r.drain();
    // The new loop comes last because the list follows the order of starting, and replacing the
    // background created a new entry.
    EXPECT_EQ(r.playing(), (Names{"StartGame", "stamps/instructions", "Salat/backGround"}));
    r.sound.killSoundBack();
    EXPECT_EQ(r.playing(), (Names{"StartGame", "stamps/instructions"}));
    r.sound.ResetSound();
    EXPECT_EQ(r.playing(), Names{"stamps/instructions"});
}

TEST(PlayGenericSound, EndLevelRunsTheNewestCallbackWhenItsJingleEnds) {
    Rig r;
    Names order;
    r.sound.playEndLevel([&] { order.push_back("first"); });
    EXPECT_EQ(r.playing(), Names{"endLevel"}) << "played from memory at once";
    r.sound.ResetSound();
    r.sound.ResetSoundWithFunBack();
    r.sound.killSoundBack();
    EXPECT_EQ(r.playing(), Names{"endLevel"}) << "no reset stops the jingle";
    r.audio.finish("endLevel");
    EXPECT_EQ(order, Names{"first"});

    // Two overlapping jingles: the one slot holds the second callback, run when the second ends.
    order.clear();
    r.sound.playEndLevel([&] { order.push_back("a"); });
    r.sound.playEndLevel([&] { order.push_back("b"); });
    // finish() picks the newest of two sounds with the same name, so the older jingle, second from
    // the end, has to be ended by hand.
    r.audio.plays[r.audio.plays.size() - 2].playing = false;
    r.audio.plays[r.audio.plays.size() - 2].onEnd();  // the older jingle ends first
    // The older jingle's end must not run the callback, which now belongs to the newer one. The
    // function for "a" was replaced and never runs.
    EXPECT_TRUE(order.empty());
    r.audio.finish("endLevel");
    EXPECT_EQ(order, Names{"b"});
}

TEST(PlayGenericSound, CommentGoodSplitsNineInTenOverManyDraws) {
    // Fixed seed: the same draws every run. The split and the spread over the names.
    Rig r;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) r.sound.commentGood();
    std::map<std::string, int> count;
    for (const auto& n : r.audio.takePlayed()) ++count[n];
    int common = 0, titles = 0;
    for (int i = 0; i < 5; ++i) common += count["CC" + std::to_string(i)];
    for (int j = 0; j < 8; ++j) titles += count["title" + std::to_string(j)];
    EXPECT_EQ(common + titles, kDraws) << "every praise is one of the thirteen";
    // About 2,000 titles are expected in 20,000 draws, with a standard deviation near 42. The
    // margin of 0.01 allows 200 either way, wide enough for chance but not for a different split.
    EXPECT_NEAR(double(titles) / kDraws, 0.1, 0.01) << "seed 42";
    // Around 3,600 of each are expected, with 3% of the common total, some 540, allowed either
    // way. The titles get 5% because there are far fewer of them.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(count["CC" + std::to_string(i)], common / 5.0, common * 0.03) << i;
    for (int j = 0; j < 8; ++j) EXPECT_NEAR(count["title" + std::to_string(j)], titles / 8.0, titles * 0.05) << j;
    EXPECT_EQ(r.sound.channels().voice, "") << "praise plays over everything, on no channel of the manager";
}

TEST(PlayGenericSound, CommentGoodDrawsAsDescribed) {
    // The same draws by hand: r first, then the index from the next draw.
    Rig r;
    // Seeded like the rig's own source. The two stay in step only as long as creating the manager
    // draws nothing and each praise takes exactly two draws.
    engine::Random mirror{42};
    for (int k = 0; k < 200; ++k) {
        r.sound.commentGood();
        const double first = mirror.random();
        // The cut is strict, so a first draw of exactly 0.1 gives a title. The second draw is
        // scaled and cut down: 0.73 * 5 = 3.65 gives "CC3".
        const std::string want = first > 0.1 ? "CC" + std::to_string(int(mirror.random() * 5))
                                             : "title" + std::to_string(int(mirror.random() * 8));
        // Stops at the first difference, because after one draw too many or too few every later
        // comparison would fail as well.
        ASSERT_EQ(r.audio.takePlayed(), Names{want}) << "draw " << k;
    }
}

// Fills every kind of sound at once, including a waiting second sound, the jingle, a praise and
// one request still loading, then checks that a single stop covers them all without running a
// callback.
TEST(PlayGenericSound, GlobalStopSilencesEverythingAndRequestsGoOnAfterwards) {
    Rig r;
    bool callback = false, jingle = false;
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlayTwoSounds("StartGame", "letters/7");
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [&] { callback = true; });
    r.drain();
    r.sound.playEndLevel([&] { jingle = true; });
    r.sound.commentGood();
    r.sound.PlaySoundNow("Tryagain");
    r.sound.PlaySoundNow("GoGetCoins");  // still loading
    r.sound.stopAll();
    r.drain();
    EXPECT_TRUE(r.playing().empty());
    EXPECT_EQ(r.sound.channels().background, "");
    EXPECT_EQ(r.audio.playsOf("GoGetCoins"), 0) << "nothing still loading starts after the stop";

    // The channels are still there: stopping them again does nothing harmful.
    r.sound.killSoundBack();
    r.sound.ResetSound();
    r.sound.ResetSoundWithFunBack();
    r.sound.stopAll();

    // The next request on each goes on as usual; the callback sound is not "still playing".
    int next = 0;
    r.sound.PlayBackGroundSound("Salat/backGround");
    r.sound.PlaySoundNow("letters/12");
    r.sound.PlaySoundNowWithFuncBack("GoGetCoins", [&] { ++next; });
    r.drain();
    // "GoGetCoins" must be heard itself. If the stop had left the callback channel marked as busy,
    // only its callback would have been taken over.
    EXPECT_EQ(r.playing(), (Names{"Salat/backGround", "letters/12", "GoGetCoins"}));
    r.audio.finish("GoGetCoins");
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(callback);
    EXPECT_FALSE(jingle);
}

TEST(PlayGenericSound, SoundsReportsTheThreeChannelsForTheStateLine) {
    Rig r;
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlaySoundNow("StartGame");
    r.drain();
    // Compared as a whole string, so the order of the keys and the empty name for a silent channel
    // are part of the format.
    EXPECT_EQ(r.sound.sounds().toJson(), R"({"background":"backSound","callback":"","voice":"StartGame"})");
}

TEST(PlayGenericSound, CallbacksAfterTheManagerIsGoneDoNothing) {
    // The mixer and the queue are declared outside the inner block so that they outlive the
    // manager and can still call back into what it left behind.
    FakeAudio audio;
    engine::MainQueue queue;
    engine::Random random{1};
    bool called = false;
    {
        PlayGenericSound s(audio, random, queue, [](const std::string&) { return true; });
        s.PlaySoundNowWithFuncBack("x", [&] { called = true; });
        queue.drain();
        s.PlaySoundNow("y");  // its load is still queued when the manager goes
    }
    // Runs the load queued for "y" after its manager has been destroyed; it has to notice that and
    // start nothing.
    queue.drain();
    EXPECT_EQ(audio.playsOf("y"), 0);
    // This also shows that destroying the manager does not stop the sound, since finish() would
    // report a failure if "x" were no longer playing.
    audio.finish("x");
    EXPECT_FALSE(called);
}
