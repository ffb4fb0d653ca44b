// The word player on a fake output whose loads and clip ends the test releases: the word always
// follows the instruction, whichever arrives first, and is never heard over it; missing files;
// the word said again on request.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "managers/Words_Sound.h"

namespace {

// Stands in for the audio output and leaves all timing to the test. A load started with loadAsync
// waits in `pending` until arrive() completes it, and a started clip counts as playing until
// end(), stop() or stopAll() clears it. The callbacks handed over by the player run inside
// arrive() and end(), so whatever it starts in response is already in `plays` when they return.
// Nothing is removed from `plays`, which therefore doubles as the history that the tests compare.
class SlowAudio : public engine::AudioService {
public:
    engine::ClipId load(const std::string& path) override {
        // Ids count from 1 in order of first request, and a path asked for again keeps its id. An
        // entry a test has put in `clips` beforehand also stays, which is how a file can be made
        // to load as 0.
        auto [it, fresh] = clips.try_emplace(path, int(clips.size()) + 1);
        return it->second;
    }
    void loadAsync(const std::string& path, std::function<void(engine::ClipId)> done) override {
        pending.push_back({path, std::move(done)});
    }
    engine::ChannelId play(engine::ClipId clip, int, const std::string& name, std::function<void()> onEnd) override {
        // Checked before the new clip is added, so it is compared only with earlier ones. One
        // entry is noted for each clip still playing, such as "Words_Audio/17 over writeTheWord".
        for (const auto& p : plays)
            if (p.playing) overlaps.push_back(name + " over " + p.name);
        plays.push_back({name, clip, std::move(onEnd), true});
        // The channel is the clip's place in `plays` plus one: the first clip gets 1, and 0 is
        // never handed out.
        return engine::ChannelId(plays.size());
    }
    // Only the flag changes. As with a cut clip, onEnd is not called; end() alone reports a
    // natural end.
    void stop(engine::ChannelId ch) override { plays.at(size_t(ch - 1)).playing = false; }
    void stopAll() override {
        for (auto& p : plays) p.playing = false;
    }
    bool playing(engine::ChannelId ch) const override { return ch > 0 && plays.at(size_t(ch - 1)).playing; }
    double clipSeconds(engine::ClipId) const override { return 1; }
    std::vector<std::string> takePlayed() override { return {}; }

    // Completes the pending load of the file whose path contains `part`.
    void arrive(const std::string& part) {
        // Searches from the oldest request, so when two loads of one file wait, the earlier one
        // completes first.
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->first.find(part) != std::string::npos) {
                // The entry is taken out before its callback runs, because the callback may ask
                // for another load and change `pending`, which would invalidate the iterator.
                auto done = std::move(it->second);
                const std::string path = it->first;
                pending.erase(it);
                done(load(path));
                return;
            }
        ADD_FAILURE() << "no load of " << part << " pending";
    }
    void end(const std::string& name) {
        for (auto& p : plays)
            if (p.name == name && p.playing) {
                // Cleared before the callback, so that a clip started from onEnd is not noted as
                // an overlap with the one that has just ended.
                p.playing = false;
                if (p.onEnd) p.onEnd();
                return;
            }
        ADD_FAILURE() << name << " is not playing";
    }
    // Lists clips in the order they were started, including ended and stopped ones; a word said
    // twice appears twice.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : plays) out.push_back(p.name);
        return out;
    }

    struct Play {
        std::string name;
        engine::ClipId clip;
        std::function<void()> onEnd;
        bool playing;
    };
    std::map<std::string, engine::ClipId> clips;
    std::deque<std::pair<std::string, std::function<void(engine::ClipId)>>> pending;
    std::vector<Play> plays;
    std::vector<std::string> overlaps;
};

// `sound` is declared last because it is built from `audio` and a file check that reads `files`;
// it is also destroyed first. The check captures `this`, so a Player has to stay where it was
// built.
struct Player {
    explicit Player(std::set<std::string> files = {"GeneralAssets/audio/writeTheWord.mp3",
                                                   "GeneralAssets/audio/Words_Audio/0.mp3",
                                                   "GeneralAssets/audio/Words_Audio/17.mp3"})
        : files(std::move(files)), sound(audio, [this](const std::string& p) { return this->files.count(p) > 0; }) {}
    std::set<std::string> files;
    SlowAudio audio;
    Words_Sound sound;
};

}  // namespace

// `ready` goes from 0 to 1 when the word's load completes, yet nothing plays: the instruction's
// end is what starts the word.
TEST(Words_Sound, AWordLoadedEarlyWaitsForTheInstructionsEnd) {
    Player p;
    p.sound.loadWordToPlay("17");
    EXPECT_EQ(p.sound.ready, 0);
    p.audio.arrive("Words_Audio/17");
    EXPECT_EQ(p.sound.ready, 1);
    EXPECT_TRUE(p.audio.plays.empty());
    p.audio.arrive("writeTheWord");
    EXPECT_EQ(p.audio.names(), std::vector<std::string>{"writeTheWord"});
    p.audio.end("writeTheWord");
    EXPECT_EQ(p.audio.names(), (std::vector<std::string>{"writeTheWord", "Words_Audio/17"})) << "no gap";
    EXPECT_TRUE(p.audio.overlaps.empty());
}

// Here the instruction is over while the word is still loading, so the arrival itself has to start
// the word.
TEST(Words_Sound, AWordLoadedLateStartsAsSoonAsItArrives) {
    Player p;
    p.sound.loadWordToPlay("0");
    p.audio.arrive("writeTheWord");
    p.audio.end("writeTheWord");
    EXPECT_EQ(p.sound.ready, 2);
    EXPECT_EQ(p.audio.names(), std::vector<std::string>{"writeTheWord"});
    p.audio.arrive("Words_Audio/0");  // word 0 is the file 0.mp3
    EXPECT_EQ(p.audio.names(), (std::vector<std::string>{"writeTheWord", "Words_Audio/0"}));
    EXPECT_TRUE(p.audio.overlaps.empty());
}

TEST(Words_Sound, MissingFilesAndAStoppedInstruction) {
    {
        Player p;  // no file for word 99: only the instruction
        p.sound.loadWordToPlay("99");
        // One pending load means that the file check kept word 99 from being requested at all.
        EXPECT_EQ(p.audio.pending.size(), 1u);
        p.audio.arrive("writeTheWord");
        p.audio.end("writeTheWord");
        EXPECT_EQ(p.audio.names(), std::vector<std::string>{"writeTheWord"});
    }
    {
        Player p({"GeneralAssets/audio/Words_Audio/17.mp3"});  // no instruction: the word alone
        p.sound.loadWordToPlay("17");
        EXPECT_EQ(p.audio.pending.size(), 1u);
        p.audio.arrive("Words_Audio/17");
        EXPECT_EQ(p.audio.names(), std::vector<std::string>{"Words_Audio/17"});
    }
    {
        Player p;  // an instruction that cannot be read holds nothing up, whichever comes first
        // Set before the request, so the load completes with clip 0 instead of a new id.
        p.audio.clips["GeneralAssets/audio/writeTheWord.mp3"] = 0;
        p.sound.loadWordToPlay("17");
        p.audio.arrive("writeTheWord");
        EXPECT_TRUE(p.audio.plays.empty());
        p.audio.arrive("Words_Audio/17");
        EXPECT_EQ(p.audio.names(), std::vector<std::string>{"Words_Audio/17"});
    }
    {
        Player p;  // the shell's stop-all cuts the instruction; it reports no end, so no word
        p.sound.loadWordToPlay("17");
        p.audio.arrive("Words_Audio/17");
        p.audio.arrive("writeTheWord");
        p.audio.stopAll();
        EXPECT_EQ(p.audio.names(), std::vector<std::string>{"writeTheWord"});
    }
}

TEST(Words_Sound, ANewRequestDropsWhatIsLeftOfTheOldOne) {
    Player p;
    p.sound.loadWordToPlay("17");
    p.sound.loadWordToPlay("0");
    p.audio.arrive("Words_Audio/17");  // late completion of the first request
    EXPECT_EQ(p.sound.ready, 0);
    p.audio.arrive("Words_Audio/0");
    // Both requests asked for the instruction, so two loads of it are waiting. The first call
    // completes the dropped request's load and the second the current one's; together they may
    // start it only once.
    p.audio.arrive("writeTheWord");
    p.audio.arrive("writeTheWord");
    ASSERT_EQ(p.audio.names(), std::vector<std::string>{"writeTheWord"});
    p.audio.end("writeTheWord");
    EXPECT_EQ(p.audio.names(), (std::vector<std::string>{"writeTheWord", "Words_Audio/0"}));
}

TEST(Words_Sound, SayAgainRepeatsTheWordAloneOnceItHasBeenSaid) {
    enum class When { InstructionPlaying, WordPlaying, WordOver };
    struct Case {
        When when;
        std::vector<std::string> heard;  // after the instruction's and the word's ends
    };
    const Case cases[] = {
        // Not said yet: the word still comes once, after the instruction.
        {When::InstructionPlaying, {"writeTheWord", "Words_Audio/17"}},
        // Cut and started again from its beginning: never two at once.
        {When::WordPlaying, {"writeTheWord", "Words_Audio/17", "Words_Audio/17"}},
        {When::WordOver, {"writeTheWord", "Words_Audio/17", "Words_Audio/17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.when));
        Player p;
        p.sound.loadWordToPlay("17");
        p.audio.arrive("Words_Audio/17");
        p.audio.arrive("writeTheWord");
        if (c.when == When::InstructionPlaying) p.sound.sayAgain();
        p.audio.end("writeTheWord");
        if (c.when == When::WordOver) p.audio.end("Words_Audio/17");
        // In the WordPlaying case the instruction's end has just started the word, so this request
        // meets it in mid-play. In the WordOver case the word was ended above.
        if (c.when != When::InstructionPlaying) p.sound.sayAgain();
        EXPECT_EQ(p.audio.names(), c.heard);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(p.audio.overlaps.empty()) << p.audio.overlaps.front();
    }
}
