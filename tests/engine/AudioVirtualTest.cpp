// The headless mixer on the virtual clock: clip lengths from the real MP3s, ends reported through
// the queue at the right time and only once, and stopped channels that never report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Backends.h"
#include "engine/MainQueue.h"
#include "engine/Mp3Decoder.h"

namespace {

// Without OTIPELE_ASSETS the root is the working directory, so the relative clip paths below then
// resolve from wherever the test binary was started.
std::string assetRoot() {
    const char* a = std::getenv("OTIPELE_ASSETS");
    return a ? a : ".";
}

// The queue is declared before the mixer that holds on to it: members are built in this order and
// destroyed in reverse, so the mixer goes away while its queue still exists.
struct Mixer {
    engine::MainQueue queue;
    std::unique_ptr<engine::AudioService> audio = engine::makeVirtualAudio(queue, assetRoot());
    double now = 0;
    // One frame: the clock moves, the mixer ends what is due, the queue delivers.
    void advance(double seconds) {
        now += seconds;
        // tick takes the absolute time since the start, not the step, which is why now
        // accumulates. It comes before drain so that an end falling due in this step is delivered
        // by the same advance call.
        audio->tick(now);
        queue.drain();
    }
};

const char* const kClip = "GeneralAssets/audio/CC2.mp3";

}  // namespace

TEST(VirtualAudio, KnowsTheRealLengthOfAClip) {
    Mixer m;
    const engine::ClipId clip = m.audio->load(kClip);
    ASSERT_NE(clip, 0) << "baked clip missing below " << assetRoot();
    std::ifstream in(assetRoot() + "/" + kClip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto pcm = engine::decodeMp3(bytes);
    ASSERT_TRUE(pcm);
    EXPECT_GT(m.audio->clipSeconds(clip), 0.3);
    // The expected length comes from decoding the whole file here, independently of the mixer; the
    // two may differ by one millisecond at most.
    EXPECT_NEAR(m.audio->clipSeconds(clip), pcm->seconds(), 0.001) << "scan and full decode agree";
    EXPECT_EQ(m.audio->load(kClip), clip) << "cached by path";
    EXPECT_EQ(m.audio->load("/" + std::string(kClip)), clip) << "a leading slash means the asset root";
}

TEST(VirtualAudio, UnreadableFilesGiveNoClip) {
    Mixer m;
    const auto junk = std::filesystem::temp_directory_path() / "otipele-not-an-mp3.mp3";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loads below.
    std::ofstream(junk) << "this is no sound";
    EXPECT_EQ(m.audio->load("GeneralAssets/audio/noSuchSound.mp3"), 0);
    EXPECT_EQ(m.audio->load(junk.string()), 0);
    EXPECT_EQ(m.audio->play(0, 1, "none", [] { ADD_FAILURE(); }), 0);
    std::filesystem::remove(junk);
}

TEST(VirtualAudio, EndsAfterTheClipTimesItsRepeatsOnce) {
    for (int repeats : {1, 3}) {
        Mixer m;
        const engine::ClipId clip = m.audio->load(kClip);
        ASSERT_NE(clip, 0);
        const double length = m.audio->clipSeconds(clip) * repeats;
        int ends = 0;
        const engine::ChannelId ch = m.audio->play(clip, repeats, "CC2", [&] { ++ends; });
        // The two steps bracket the end by 10 ms: the clock stands at length - 0.01, then at
        // length + 0.01. The third step runs two more full lengths, which would expose a second
        // report.
        m.advance(length - 0.01);
        EXPECT_EQ(ends, 0) << repeats;
        EXPECT_TRUE(m.audio->playing(ch));
        m.advance(0.02);
        EXPECT_EQ(ends, 1) << repeats;
        EXPECT_FALSE(m.audio->playing(ch));
        m.advance(length * 2);
        EXPECT_EQ(ends, 1) << "reported once, repeats " << repeats;
    }
}

TEST(VirtualAudio, AStoppedChannelNeverReports) {
    Mixer m;
    const engine::ClipId clip = m.audio->load(kClip);
    int ends = 0;
    const engine::ChannelId a = m.audio->play(clip, 1, "a", [&] { ++ends; });
    m.audio->stop(a);
    // Stopped after its end was due but before the report was delivered: still no report.
    const engine::ChannelId b = m.audio->play(clip, 1, "b", [&] { ++ends; });
    // Moves the clock by hand because advance would also drain the queue and deliver the report.
    // This leaves the gap between the end falling due and its delivery in which stop must still
    // win.
    m.now += 10;
    m.audio->tick(m.now);
    EXPECT_TRUE(m.audio->playing(b)) << "counts as playing until its report is delivered";
    m.audio->stop(b);
    m.queue.drain();
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(m.audio->playing(a));
}

TEST(VirtualAudio, StopAllEndsEveryChannelWithoutReports) {
    Mixer m;
    const engine::ClipId clip = m.audio->load(kClip);
    int ends = 0;
    std::vector<engine::ChannelId> chs;
    // Repeat counts 1 to 4 give the channels four different end times, so stopAll is checked on
    // sounds that would not have ended together.
    for (int i = 0; i < 4; ++i) chs.push_back(m.audio->play(clip, 1 + i, "x", [&] { ++ends; }));
    m.audio->stopAll();
    m.advance(60);
    EXPECT_EQ(ends, 0);
    for (auto ch : chs) EXPECT_FALSE(m.audio->playing(ch));
    // A channel id is never handed out twice, so an old id cannot stop a new sound.
    const engine::ChannelId fresh = m.audio->play(clip, 1, "y", {});
    for (auto ch : chs) EXPECT_NE(ch, fresh);
    m.audio->stop(chs[0]);
    EXPECT_TRUE(m.audio->playing(fresh));
}

TEST(VirtualAudio, LogsEveryNameStartedInOrder) {
    Mixer m;
    const engine::ClipId clip = m.audio->load(kClip);
    m.audio->play(clip, 1, "letters/7", {});
    m.audio->play(clip, 400, "backSound", {});
    // Clip 0 starts nothing, so its name must not reach the log. Taking the log also empties it,
    // hence the second call below finds nothing.
    m.audio->play(0, 1, "missing", {});
    EXPECT_EQ(m.audio->takePlayed(), (std::vector<std::string>{"letters/7", "backSound"}));
    EXPECT_TRUE(m.audio->takePlayed().empty());
}

TEST(VirtualAudio, PausedChannelsWaitForTheClock) {
    Mixer m;
    const engine::ClipId clip = m.audio->load(kClip);
    const double length = m.audio->clipSeconds(clip);
    int ends = 0;
    m.audio->play(clip, 1, "x", [&] { ++ends; });
    m.advance(length / 2);
    m.audio->pauseAll(true);
    // Three lengths pass while paused and must not count. Half the clip was played before the
    // pause, so the end is due half a length after resuming, again bracketed by 10 ms.
    m.advance(length * 3);
    EXPECT_EQ(ends, 0);
    m.audio->pauseAll(false);
    m.advance(length / 2 - 0.01);
    EXPECT_EQ(ends, 0);
    m.advance(0.02);
    EXPECT_EQ(ends, 1);
}

// The queue lives outside the inner block and so outlasts the mixer. The tick leaves an
// undelivered end report behind; draining after the mixer is destroyed must not run the callback.
TEST(VirtualAudio, ReportsQueuedWhenTheMixerGoesAwayAreDropped) {
    auto queue = std::make_unique<engine::MainQueue>();
    bool ran = false;
    {
        auto audio = engine::makeVirtualAudio(*queue, assetRoot());
        audio->play(audio->load(kClip), 1, "x", [&] { ran = true; });
        audio->tick(100);
    }
    queue->drain();
    EXPECT_FALSE(ran);
}
