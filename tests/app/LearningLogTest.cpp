// The learning log as the games report to it: counts per item and game, the last answers, the
// time in front per day, its bounds, what survives a restart, and a damaged stored form.
#include "Objects/LearningLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MainP/Game.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/PlatformFixture.h"

using enginetest::TempDir;

namespace {

struct Rig {
    TempDir dir;
    engine::RecordStore store{dir.path()};
    SaveRetriveLocalStorage rt{store};
    int day = 20000;
    double seconds = 0;
    LearningLog log;
    void open() {
        log.open(rt, {[this] { return day; }, [this] { return seconds; }});
    }
    // The log as a fresh start reads it back.
    LearningLog reopened() {
        LearningLog again;
        again.open(rt, {[this] { return day; }, [this] { return seconds; }});
        return again;
    }
};

const std::string kBet = LearningLog::letter(2);

struct Answers {
    const char* what;
    std::vector<bool> given;  // for letter 2 in one game, in order
    int64_t right, wrong;
    const char* recent;
};

}  // namespace

TEST(LearningLog, CountsAndKeepsTheLastAnswers) {
    const std::vector<Answers> cases = {
        {"one right", {true}, 1, 0, "1"},
        {"right then wrong", {true, false}, 1, 1, "10"},
        {"exactly the kept number", {true, false, true, false, true, false, true, false}, 4, 4, "10101010"},
        {"past it the oldest go", {false, false, true, true, true, true, true, true, true, false}, 7, 3, "11111110"},
    };
    for (const auto& c : cases) {
        Rig r;
        r.open();
        for (bool right : c.given) r.log.answer(kBet, Game::SALAT, right);
        const auto* e = r.log.find(kBet, Game::SALAT);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->right, c.right) << c.what;
        EXPECT_EQ(e->wrong, c.wrong) << c.what;
        EXPECT_EQ(e->recent, c.recent) << c.what;
        EXPECT_EQ(r.log.entries().size(), 1u) << c.what;
        // Nothing on disk until the log is saved; then all of it.
        EXPECT_FALSE(r.store.read(LearningLog::kKey)) << c.what;
        r.log.save();
        r.store.flush();
        const auto* back = r.reopened().find(kBet, Game::SALAT);
        ASSERT_NE(back, nullptr) << c.what;
        EXPECT_EQ(back->right, c.right) << c.what;
        EXPECT_EQ(back->recent, c.recent) << c.what;
        EXPECT_EQ(back->lastDay, r.day) << c.what;
    }
}

TEST(LearningLog, AnItemIsCountedApartPerGame) {
    Rig r;
    r.open();
    r.log.answer(kBet, Game::SALAT, true);
    r.log.answer(kBet, Game::ICE, false);
    r.log.answer(LearningLog::word("בית"), Game::MAZE, true);
    ASSERT_EQ(r.log.entries().size(), 3u);
    EXPECT_EQ(r.log.find(kBet, Game::SALAT)->wrong, 0);
    EXPECT_EQ(r.log.find(kBet, Game::ICE)->wrong, 1);
    EXPECT_EQ(r.log.find(LearningLog::word("בית"), Game::MAZE)->right, 1);
    EXPECT_EQ(r.log.find(kBet, Game::MAZE), nullptr);
}

TEST(LearningLog, ItsSizeIsBounded) {
    Rig r;
    r.open();
    // One pair more than it keeps: the one answered longest ago gives way, not a recent one.
    r.log.answer(LearningLog::letter(1), Game::SALAT, true);
    for (int k = 0; k < LearningLog::kMaxEntries - 1; ++k) r.log.answer("word/" + std::to_string(k), Game::MAZE, true);
    r.log.answer(LearningLog::letter(1), Game::SALAT, false);  // answered again: now the newest
    r.log.answer("word/extra", Game::MAZE, true);
    EXPECT_EQ(r.log.entries().size(), size_t(LearningLog::kMaxEntries));
    EXPECT_NE(r.log.find(LearningLog::letter(1), Game::SALAT), nullptr);
    EXPECT_EQ(r.log.find("word/0", Game::MAZE), nullptr);
    EXPECT_NE(r.log.find("word/extra", Game::MAZE), nullptr);

    // An item no game could show is not kept at all.
    r.log.answer(std::string(LearningLog::kMaxItemBytes + 1, 'x'), Game::MAZE, true);
    r.log.answer("", Game::MAZE, true);
    EXPECT_EQ(r.log.find("word/extra", Game::MAZE), &r.log.entries().back());

    r.log.save();
    EXPECT_EQ(r.reopened().entries().size(), size_t(LearningLog::kMaxEntries));
}

TEST(LearningLog, TimeInFrontIsBookedPerDayForSixtyDays) {
    Rig r;
    r.open();
    r.seconds = 90;
    r.log.answer(kBet, Game::SALAT, true);
    r.seconds = 150;
    r.log.bookTime();
    ASSERT_EQ(r.log.days().size(), 1u);
    EXPECT_EQ(r.log.days()[0].day, 20000);
    EXPECT_EQ(r.log.days()[0].seconds, 150);

    // Across midnight the next booking goes to the new day.
    r.day = 20001;
    r.seconds = 200;
    r.log.bookTime();
    ASSERT_EQ(r.log.days().size(), 2u);
    EXPECT_EQ(r.log.days()[1].seconds, 50);

    // Played on each of the next 70 days: only the last 60 are kept, oldest first.
    for (int k = 2; k < 72; ++k) {
        r.day = 20000 + k;
        r.seconds += 60;
        r.log.bookTime();
    }
    ASSERT_EQ(r.log.days().size(), size_t(LearningLog::kDays));
    EXPECT_EQ(r.log.days().front().day, 20071 - LearningLog::kDays + 1);
    EXPECT_EQ(r.log.days().back().day, 20071);
    EXPECT_EQ(r.log.days().back().seconds, 60);

    // A long pause: days with no play are not invented, and old ones fall out.
    r.day = 20071 + 59;
    r.seconds += 30;
    r.log.save();
    const auto again = r.reopened();
    ASSERT_EQ(again.days().size(), 2u);
    EXPECT_EQ(again.days()[0].day, 20071);
    EXPECT_EQ(again.days()[1].seconds, 30);
}

TEST(LearningLog, ADamagedFormReadsEmptyAndIsKeptAside) {
    struct Case {
        const char* what;
        engine::Value stored;
    };
    engine::Value badEntry;
    badEntry.set("entries", engine::ValueList{engine::Value("letter/2")});
    badEntry.set("days", engine::ValueList{});
    engine::Value negative;
    engine::Value e;
    e.set("item", "letter/2");
    e.set("game", 1);
    e.set("right", -4);
    e.set("wrong", 0);
    e.set("recent", "1");
    e.set("last", 1);
    negative.set("entries", engine::ValueList{e});
    negative.set("days", engine::ValueList{});
    engine::Value badMarks = negative;
    e.set("right", 4);
    e.set("recent", "1x");
    badMarks.set("entries", engine::ValueList{e});
    const std::vector<Case> cases = {
        {"not a record", engine::Value(7)},
        {"an entry of the wrong kind", badEntry},
        {"a negative count", negative},
        {"answers that are not right or wrong", badMarks},
    };
    const std::string aside = engine::RecordStore::asideName(LearningLog::kKey, 0);
    for (const auto& c : cases) {
        EXPECT_FALSE(LearningLog::readable(c.stored)) << c.what;
        Rig r;
        ASSERT_TRUE(r.store.write(LearningLog::kKey, c.stored));  // both slots
        r.open();
        EXPECT_TRUE(r.log.entries().empty()) << c.what;
        // The damaged file is kept, and what the log writes next is its own.
        r.log.answer(kBet, Game::SALAT, true);
        r.log.save();
        r.store.flush();
        EXPECT_TRUE(std::filesystem::exists(r.dir.file(aside))) << c.what;
        EXPECT_EQ(r.reopened().entries().size(), 1u) << c.what;
    }

    {
        // Only the key's file damaged: the log before it is read from the second slot.
        Rig r;
        r.open();
        r.log.answer(kBet, Game::SALAT, false);
        r.log.save();
        r.store.flush();
        std::ofstream(r.dir.file(LearningLog::kKey)) << R"({"value": {"entries": 3, "days": []}})";
        const auto again = r.reopened();
        ASSERT_EQ(again.entries().size(), 1u);
        EXPECT_EQ(again.entries()[0].wrong, 1);
    }

    // Bytes that are no record at all in both slots: empty, and the store keeps the file aside.
    Rig r;
    for (const std::string name : {std::string(LearningLog::kKey), engine::RecordStore::copyName(LearningLog::kKey)})
        std::ofstream(r.dir.file(name)) << "{\"value\": {\"entries\": [";
    r.open();
    EXPECT_TRUE(r.log.entries().empty());
    r.log.answer(kBet, Game::SALAT, false);
    r.log.save();
    r.store.flush();
    EXPECT_EQ(r.reopened().entries().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(r.dir.file(aside)));
}
