// SDL_mixer on SDL's dummy audio driver (the test runner sets SDL_AUDIODRIVER=dummy): a clip's
// end is reported once, through the queue on the main thread, and a channel we halted reports
// nothing although SDL_mixer calls its finished hook for it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Backends.h"
#include "engine/MainQueue.h"

namespace {

std::string assetRoot() {
    const char* a = std::getenv("OTIPELE_ASSETS");
    return a ? a : ".";
}

// Drains the queue on this thread until pred holds or the wall-clock time runs out.
template <class Pred>
bool drainUntil(engine::MainQueue& q, Pred pred, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        q.drain();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    q.drain();
    return pred();
}

}  // namespace

TEST(MixerAudio, EndReportArrivesOnceOnTheMainThread) {
    engine::MainQueue queue;
    auto audio = engine::makeMixerAudio(queue, assetRoot());
    const engine::ClipId clip = audio->load("GeneralAssets/audio/sumPlusCoin.mp3");
    ASSERT_NE(clip, 0);
    const double length = audio->clipSeconds(clip);
    // SDL_mixer decodes the same length the headless mixer scans (within its resampler's flush).
    auto headless = engine::makeVirtualAudio(queue, assetRoot());
    EXPECT_NEAR(length, headless->clipSeconds(headless->load("GeneralAssets/audio/sumPlusCoin.mp3")), 0.03);
    EXPECT_GT(audio->clipBytes(clip), 0u) << "the real mixer, not the headless fallback";

    const auto mainThread = std::this_thread::get_id();
    int ends = 0;
    std::thread::id where;
    const auto started = std::chrono::steady_clock::now();
    const engine::ChannelId ch = audio->play(clip, 2, "sumPlusCoin", [&] {
        ++ends;
        where = std::this_thread::get_id();
    });
    ASSERT_NE(ch, 0);
    EXPECT_TRUE(audio->playing(ch));
    ASSERT_TRUE(drainUntil(queue, [&] { return ends > 0; }, 10 * length + 2));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(took, 2 * length * 0.8) << "both repeats were played";
    EXPECT_EQ(where, mainThread);
    EXPECT_FALSE(audio->playing(ch));
    drainUntil(queue, [] { return false; }, 0.3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(audio->takePlayed(), std::vector<std::string>{"sumPlusCoin"});
}

TEST(MixerAudio, HaltedChannelsReportNoEnd) {
    engine::MainQueue queue;
    auto audio = engine::makeMixerAudio(queue, assetRoot());
    const engine::ClipId clip = audio->load("GeneralAssets/audio/sumPlusCoin.mp3");
    ASSERT_NE(clip, 0);
    int stoppedEnds = 0, keptEnds = 0;
    // Stop one, then start another that may take the same mixing channel.
    const engine::ChannelId a = audio->play(clip, 1, "a", [&] { ++stoppedEnds; });
    audio->stop(a);
    const engine::ChannelId b = audio->play(clip, 1, "b", [&] { ++keptEnds; });
    const engine::ChannelId c = audio->play(clip, 1, "c", [&] { ++stoppedEnds; });
    audio->stopAll();
    const engine::ChannelId d = audio->play(clip, 1, "d", [&] { ++keptEnds; });
    EXPECT_FALSE(audio->playing(a));
    EXPECT_FALSE(audio->playing(b));
    EXPECT_FALSE(audio->playing(c));
    ASSERT_TRUE(drainUntil(queue, [&] { return keptEnds > 0; }, 5));
    drainUntil(queue, [] { return false; }, 0.3);
    EXPECT_EQ(stoppedEnds, 0);
    EXPECT_EQ(keptEnds, 1) << "only d played to its end";
    EXPECT_FALSE(audio->playing(d));
}

TEST(MixerAudio, MissingOrBrokenFilesGiveNoClip) {
    engine::MainQueue queue;
    auto audio = engine::makeMixerAudio(queue, assetRoot());
    EXPECT_EQ(audio->load("GeneralAssets/audio/noSuchSound.mp3"), 0);
    EXPECT_EQ(audio->play(0, 1, "none", {}), 0);
    EXPECT_TRUE(audio->takePlayed().empty());
}

TEST(MixerAudio, CacheDropsTheLeastRecentlyPlayedClipThatIsNotPlaying) {
    engine::MainQueue queue;
    // A budget smaller than the loop alone: the clip asked for last always stays.
    auto audio = engine::makeMixerAudio(queue, assetRoot(), 600 << 10);
    const engine::ClipId loop = audio->load("GeneralAssets/audio/backSound.mp3");
    ASSERT_NE(loop, 0);
    const double loopSeconds = audio->clipSeconds(loop);
    ASSERT_GT(audio->clipBytes(loop), size_t(600 << 10));
    const engine::ClipId coin = audio->load("GeneralAssets/audio/sumPlusCoin.mp3");
    EXPECT_EQ(audio->clipBytes(loop), 0u) << "dropped to make room";
    EXPECT_GT(audio->clipBytes(coin), 0u);
    EXPECT_EQ(audio->clipSeconds(loop), loopSeconds) << "its length is still known";
    EXPECT_EQ(audio->load("GeneralAssets/audio/backSound.mp3"), loop) << "same id after dropping";

    // Played again: decoded anew; the coin, not playing, makes room for it.
    const engine::ChannelId ch = audio->play(loop, 1, "backSound", {});
    ASSERT_NE(ch, 0);
    EXPECT_GT(audio->clipBytes(loop), 0u);
    EXPECT_EQ(audio->clipBytes(coin), 0u);
    // A playing clip is never dropped, even over the budget.
    int ends = 0;
    ASSERT_NE(audio->play(coin, 1, "sumPlusCoin", [&] { ++ends; }), 0);
    EXPECT_GT(audio->clipBytes(loop), 0u);
    EXPECT_GT(audio->clipBytes(coin), 0u);
    ASSERT_TRUE(drainUntil(queue, [&] { return ends == 1; }, 5));
    audio->stop(ch);
}

TEST(MixerAudio, ResidentClipsStayDecodedOverTheBudget) {
    engine::MainQueue queue;
    auto audio = engine::makeMixerAudio(queue, assetRoot(), 64 << 10);
    const engine::ClipId praise = audio->load("GeneralAssets/audio/CC0.mp3");
    ASSERT_NE(praise, 0);
    audio->keepResident(praise);
    const engine::ClipId loop = audio->load("GeneralAssets/audio/backSound.mp3");
    ASSERT_NE(loop, 0);
    audio->load("GeneralAssets/audio/sumPlusCoin.mp3");
    EXPECT_GT(audio->clipBytes(praise), 0u) << "a built-in sound is held in memory for good";
    EXPECT_EQ(audio->clipBytes(loop), 0u) << "the rest still makes room";
}

TEST(MixerAudio, LoadsOffTheMainThreadAndAnswersInTheOrderAsked) {
    engine::MainQueue queue;
    auto audio = engine::makeMixerAudio(queue, assetRoot());
    const engine::ClipId cached = audio->load("GeneralAssets/audio/sumPlusCoin.mp3");
    ASSERT_NE(cached, 0);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    bool offThread = true;
    auto answer = [&](const char* what) {
        return [&, what](engine::ClipId clip) {
            order.push_back(std::string(what) + (clip ? "" : ":none"));
            offThread = offThread && std::this_thread::get_id() == mainThread;
        };
    };
    audio->loadAsync("GeneralAssets/audio/backSound.mp3", answer("loop"));
    audio->loadAsync("GeneralAssets/audio/sumPlusCoin.mp3", answer("coin"));  // cached, but asked after
    audio->loadAsync("GeneralAssets/audio/noSuchSound.mp3", answer("missing"));
    EXPECT_TRUE(order.empty()) << "nothing is answered before the queue delivers";
    ASSERT_TRUE(drainUntil(queue, [&] { return order.size() == 3; }, 5));
    EXPECT_EQ(order, (std::vector<std::string>{"loop", "coin", "missing:none"}));
    EXPECT_TRUE(offThread) << "answers run on the thread that drains the queue";
    const engine::ClipId loop = audio->load("GeneralAssets/audio/backSound.mp3");
    EXPECT_GT(audio->clipBytes(loop), 0u) << "the worker's chunk is the cached one";
    EXPECT_GT(audio->clipSeconds(loop), 10.0);
    // With nothing in flight a cached clip is answered at once.
    order.clear();
    audio->loadAsync("GeneralAssets/audio/sumPlusCoin.mp3", answer("again"));
    EXPECT_EQ(order, std::vector<std::string>{"again"});
}

// A clip that has ended on the audio thread keeps its mixing channel until its end report has
// been delivered: a sound started meanwhile must not take that channel, or stopping the ended
// one (the game still holds it) would halt the new sound and report it as played to its end.
TEST(MixerAudio, StoppingAnEndedButUnreportedChannelLeavesANewerSoundPlaying) {
    engine::MainQueue queue;
    auto audio = engine::makeMixerAudio(queue, assetRoot());
    const engine::ClipId clip = audio->load("GeneralAssets/audio/sumPlusCoin.mp3");
    ASSERT_NE(clip, 0);
    ASSERT_GT(audio->clipBytes(clip), 0u) << "the real mixer, not the headless fallback";
    const double length = audio->clipSeconds(clip);

    int firstEnds = 0, secondEnds = 0;
    const engine::ChannelId first = audio->play(clip, 1, "first", [&] { ++firstEnds; });
    ASSERT_NE(first, 0);
    // Let it end on the audio thread without delivering its report.
    std::this_thread::sleep_for(std::chrono::duration<double>(length + 0.3));
    ASSERT_TRUE(audio->playing(first)) << "undelivered: still ours";

    const auto started = std::chrono::steady_clock::now();
    const engine::ChannelId second = audio->play(clip, 1, "second", [&] { ++secondEnds; });
    ASSERT_NE(second, 0);
    audio->stop(first);
    queue.drain();
    EXPECT_TRUE(audio->playing(second)) << "stopping the ended sound must not touch the new one";
    ASSERT_TRUE(drainUntil(queue, [&] { return secondEnds > 0; }, 10 * length + 2));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(took, 0.8 * length) << "the new sound played whole";
    drainUntil(queue, [] { return false; }, 0.2);
    EXPECT_EQ(firstEnds, 0) << "a stopped channel reports no end";
    EXPECT_EQ(secondEnds, 1);
}
