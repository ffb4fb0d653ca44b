// The sound settings: what each kind of sound is played at, applied at once to what plays, kept
// across a restart, refused outside the steps, and --mute leaving what is stored alone.
#include "MainP/SoundSettings.h"

#include <gtest/gtest.h>

#include <map>

#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/MainQueue.h"
#include "engine/PlatformFixture.h"
#include "engine/Random.h"
#include "managers/PlayGenericSound.h"

using enginetest::TempDir;

namespace {

// A mixer that remembers the level each channel was last given (1 until told otherwise).
class LevelAudio : public engine::AudioService {
public:
    engine::ClipId load(const std::string&) override { return 1; }
    engine::ChannelId play(engine::ClipId, int, const std::string& name, std::function<void()>) override {
        names[++last] = name;
        levels[last] = 1;
        return last;
    }
    void stop(engine::ChannelId ch) override { names.erase(ch); }
    void stopAll() override { names.clear(); }
    bool playing(engine::ChannelId ch) const override { return names.count(ch) != 0; }
    double clipSeconds(engine::ClipId) const override { return 10; }
    std::vector<std::string> takePlayed() override { return {}; }
    void setVolume(engine::ChannelId ch, double level) override {
        if (names.count(ch)) levels[ch] = level;
    }
    // The level of the newest playing sound of that name, -1 if none plays.
    double levelOf(const std::string& name) const {
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            if (it->second == name) return levels.at(it->first);
        return -1;
    }

    engine::ChannelId last = 0;
    std::map<engine::ChannelId, std::string> names;
    std::map<engine::ChannelId, double> levels;
};

struct Rig {
    TempDir dir;
    engine::RecordStore store{dir.path()};
    SaveRetriveLocalStorage rt{store};
    LevelAudio audio;
    engine::MainQueue queue;
    engine::Random random{3};
    PlayGenericSound sound{audio, random, queue, [](const std::string&) { return true; }};
    void drain() {
        while (!queue.empty()) queue.drain();
    }
};

}  // namespace

TEST(SoundSettings, EachKindPlaysAtItsLevelAndAChangeIsHeardAtOnce) {
    Rig r;
    SoundSettings s;
    s.open(r.rt, r.sound, false);
    EXPECT_EQ(s.music(), 100);
    EXPECT_EQ(s.voice(), 100);
    r.sound.PlayBackGroundSound("backSound");
    r.sound.PlaySoundNow("letters/7");
    r.drain();
    EXPECT_DOUBLE_EQ(r.audio.levelOf("backSound"), 1);

    ASSERT_TRUE(s.setMusic(25));
    ASSERT_TRUE(s.setVoice(50));
    // What plays already follows, each by its own kind.
    EXPECT_DOUBLE_EQ(r.audio.levelOf("backSound"), 0.25);
    EXPECT_DOUBLE_EQ(r.audio.levelOf("letters/7"), 0.5);
    // And what starts later: the voice, an effect from memory, the callback sound, a new loop.
    r.sound.PlaySoundNow("Tryagain");
    r.sound.PlaySoundNowWithFuncBack("stamps/instructions", [] {});
    r.sound.PlayBackGroundSound("Salat/backGround");
    r.drain();
    EXPECT_DOUBLE_EQ(r.audio.levelOf("Tryagain"), 0.5);
    EXPECT_DOUBLE_EQ(r.audio.levelOf("stamps/instructions"), 0.5);
    EXPECT_DOUBLE_EQ(r.audio.levelOf("Salat/backGround"), 0.25);

    ASSERT_TRUE(s.setMusic(0));
    EXPECT_DOUBLE_EQ(r.audio.levelOf("Salat/backGround"), 0);
}

TEST(SoundSettings, KeptAcrossARestartAndOnlyInSteps) {
    struct Case {
        const char* what;
        int music, voice;  // what is stored before the start, -1 for nothing
        int readMusic, readVoice;
    };
    const Case cases[] = {
        {"a first start is full", -1, -1, 100, 100},
        {"steps are read back", 25, 0, 25, 0},
        {"a level that is no step reads as full", 33, 500, 100, 100},
        {"nor is a negative one", -40, 75, 100, 75},
    };
    for (const auto& c : cases) {
        Rig r;
        if (c.music != -1) r.rt.writeObject(c.music, SoundSettings::kMusicKey);
        if (c.voice != -1) r.rt.writeObject(c.voice, SoundSettings::kVoiceKey);
        SoundSettings s;
        s.open(r.rt, r.sound, false);
        EXPECT_EQ(s.music(), c.readMusic) << c.what;
        EXPECT_EQ(s.voice(), c.readVoice) << c.what;
        EXPECT_DOUBLE_EQ(r.sound.musicVolume(), c.readMusic / 100.0) << c.what;
        EXPECT_DOUBLE_EQ(r.sound.voiceVolume(), c.readVoice / 100.0) << c.what;
    }

    Rig r;
    SoundSettings s;
    s.open(r.rt, r.sound, false);
    EXPECT_FALSE(s.setMusic(60));
    EXPECT_FALSE(s.setVoice(101));
    EXPECT_EQ(r.rt.readObject(SoundSettings::kMusicKey), -1) << "a refused level is not written";
    ASSERT_TRUE(s.setMusic(75));
    ASSERT_TRUE(s.setVoice(25));
    SoundSettings again;
    PlayGenericSound fresh{r.audio, r.random, r.queue, [](const std::string&) { return true; }};
    again.open(r.rt, fresh, false);
    EXPECT_EQ(again.music(), 75);
    EXPECT_DOUBLE_EQ(fresh.voiceVolume(), 0.25);
}

TEST(SoundSettings, MuteStartsSilentAndKeepsWhatIsStored) {
    Rig r;
    r.rt.writeObject(50, SoundSettings::kMusicKey);
    SoundSettings s;
    s.open(r.rt, r.sound, true);
    EXPECT_DOUBLE_EQ(r.sound.musicVolume(), 0);
    EXPECT_DOUBLE_EQ(r.sound.voiceVolume(), 0);
    r.sound.PlayBackGroundSound("backSound");
    r.drain();
    EXPECT_DOUBLE_EQ(r.audio.levelOf("backSound"), 0);
    EXPECT_EQ(s.music(), 50) << "the settings page still shows what is stored";
    EXPECT_EQ(r.rt.readObject(SoundSettings::kMusicKey), 50);
    EXPECT_EQ(r.rt.readObject(SoundSettings::kVoiceKey), -1);
    // A grown-up who chooses a level is heard at it.
    ASSERT_TRUE(s.setVoice(75));
    EXPECT_DOUBLE_EQ(r.sound.voiceVolume(), 0.75);
}
