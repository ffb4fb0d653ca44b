// The record store: round trips, atomic replacement, damaged files reading as missing, refused keys.
#include "engine/RecordStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::RecordStore;
using engine::Value;
using engine::ValueList;
using engine::ValueMap;

namespace {

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/otipele-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    void putRaw(const std::string& key, const std::string& bytes) {
        std::ofstream(dir + "/" + key, std::ios::binary) << bytes;
    }
    std::string raw(const std::string& key) {
        std::ifstream in(dir + "/" + key, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
};

Value sticker(const std::string& texture, int x, int y) {
    Value s;
    s.set("textureStamp", texture);
    s.set("stampX", x);
    s.set("stampY", y);
    return s;
}

TEST_F(RecordStoreTest, MissingKeyReadsNothingAndCreatesTheDirectory) {
    RecordStore store(dir + "/a/b");
    EXPECT_TRUE(fs::is_directory(dir + "/a/b"));
    EXPECT_FALSE(store.read("numberOfCoins").has_value());
}

TEST_F(RecordStoreTest, FileHoldsOneValueRecordNamedAfterTheKey) {
    RecordStore store(dir);
    ASSERT_TRUE(store.write("numberOfCoins", Value(35)));
    EXPECT_EQ(raw("numberOfCoins"), R"({"value":35})");
    // Nothing else is left in the directory: the temporary was renamed away.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(RecordStoreTest, WritingTwiceKeepsTheSecond) {
    RecordStore store(dir);
    ASSERT_TRUE(store.write("levelNow", Value(3)));
    ASSERT_TRUE(store.write("levelNow", Value(4)));
    EXPECT_EQ(store.read("levelNow"), Value(4));
    // A later value of another type replaces the whole record.
    ASSERT_TRUE(store.write("levelNow", Value(ValueList{Value(true)})));
    EXPECT_EQ(store.read("levelNow"), Value(ValueList{Value(true)}));
}

TEST_F(RecordStoreTest, ValuesSurviveANewStoreOnTheSameDirectory) {
    ValueList stickers = {sticker("stamp12", 100, -5), sticker("stamp3", 0, 700), sticker("stamp12", 1279, 1)};
    ValueList opened = {Value(false), Value(true), Value(false), Value(true)};
    {
        RecordStore store(dir);
        ASSERT_TRUE(store.write("stampsLocationsAndType", Value(stickers)));
        ASSERT_TRUE(store.write("whichCloseGotOpend", Value(opened)));
        ASSERT_TRUE(store.write("A2048TopScore", Value(2048)));
    }
    RecordStore again(dir);
    auto s = again.read("stampsLocationsAndType");
    ASSERT_TRUE(s && s->isList());
    ASSERT_EQ(s->asList().size(), 3u);
    for (size_t i = 0; i < stickers.size(); ++i) {
        const Value& got = s->asList()[i];
        EXPECT_EQ(got["textureStamp"].asString(), stickers[i]["textureStamp"].asString()) << i;
        EXPECT_EQ(got["stampX"].asInt(), stickers[i]["stampX"].asInt()) << i;
        EXPECT_EQ(got["stampY"].asInt(), stickers[i]["stampY"].asInt()) << i;
        EXPECT_EQ(got.asMap().size(), 3u) << i;
    }
    EXPECT_EQ(again.read("whichCloseGotOpend"), Value(opened));
    EXPECT_EQ(again.read("A2048TopScore"), Value(2048));
}

TEST_F(RecordStoreTest, DamagedFilesReadAsMissing) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = R"({"value":[{"stampX":1,"stampY":2,"textureStamp":"stamp1"}]})";
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"not JSON", "coins=35"},
        {"binary", std::string("\x00\xff\x7f{", 4)},
        {"JSON but no record", "35"},
        {"record without value", R"({"coins":35})"},
        {"two documents", R"({"value":1}{"value":2})"},
        {"bad UTF-8 in a text", "{\"value\":\"\xc3\x28\"}"},
        {"nested 32,000 deep", "{\"value\":" + std::string(32000, '[') + std::string(32000, ']') + "}"},
    };
    RecordStore store(dir);
    for (const auto& c : cases) {
        putRaw("k", c.bytes);
        EXPECT_FALSE(store.read("k").has_value()) << c.what;
    }
    // And a damaged file is healed by the next write.
    putRaw("k", "{\"val");
    ASSERT_TRUE(store.write("k", Value(7)));
    EXPECT_EQ(store.read("k"), Value(7));
}

TEST_F(RecordStoreTest, ADirectoryWhereAFileShouldBeReadsAsMissing) {
    RecordStore store(dir);
    fs::create_directory(dir + "/levelNow");
    EXPECT_FALSE(store.read("levelNow").has_value());
}

TEST_F(RecordStoreTest, RefusedKeysWriteNothing) {
    const std::string refused[] = {"", ".", "..", "../escape", "a/b", "/etc/passwd", "a\\b",
                                   std::string("nul\0key", 7), ".tmp-numberOfCoins"};
    fs::create_directory(dir + "/store");
    RecordStore store(dir + "/store");
    for (const auto& key : refused) {
        EXPECT_FALSE(RecordStore::validKey(key)) << key;
        EXPECT_FALSE(store.write(key, Value(1))) << key;
        EXPECT_FALSE(store.read(key).has_value()) << key;
        EXPECT_FALSE(store.remove(key)) << key;
    }
    // Nothing appeared inside the store or next to it.
    EXPECT_TRUE(fs::is_empty(dir + "/store"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    for (const char* ok : {"numberOfCoins", "a.b", "...", "é"}) EXPECT_TRUE(RecordStore::validKey(ok)) << ok;
}

TEST_F(RecordStoreTest, RemoveDeletesTheRecord) {
    RecordStore store(dir);
    ASSERT_TRUE(store.write("playedHanoi", Value(99)));
    EXPECT_TRUE(store.remove("playedHanoi"));
    EXPECT_FALSE(store.read("playedHanoi").has_value());
    EXPECT_TRUE(store.remove("playedHanoi"));  // already gone is not an error
}

TEST_F(RecordStoreTest, AStrayTemporaryFromACrashIsNeitherReadNorKept) {
    {
        RecordStore store(dir);
        ASSERT_TRUE(store.write("mapNumber", Value(2)));
    }
    // A write that died half way, by a process that is gone, and one by a process still running
    // (this one: another copy of the app writing right now), which must be left alone.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string stray = ".tmp-mapNumber." + std::to_string(gone);
    const std::string live = ".tmp-levelNow." + std::to_string(getppid());
    putRaw(stray, "{\"value\":");
    putRaw(live, "{\"value\":");
    RecordStore store(dir);
    EXPECT_EQ(store.read("mapNumber"), Value(2));
    EXPECT_FALSE(fs::exists(dir + "/" + stray));
    EXPECT_TRUE(fs::exists(dir + "/" + live));
    ASSERT_TRUE(store.write("mapNumber", Value(3)));
    EXPECT_EQ(store.read("mapNumber"), Value(3));
}

TEST_F(RecordStoreTest, AFailedWriteReportsFalseAndKeepsTheOldValue) {
    RecordStore store(dir);
    ASSERT_TRUE(store.write("numberOfCoins", Value(40)));
    // A directory where the temporary must go makes the write fail even for root.
    fs::create_directory(dir + "/.tmp-numberOfCoins." + std::to_string(getpid()));
    EXPECT_FALSE(store.write("numberOfCoins", Value(41)));
    EXPECT_EQ(store.read("numberOfCoins"), Value(40));
}

TEST(RecordStoreDefaultDirectory, FollowsXdgDataHomeElseHome) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const char* oldHome = getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(RecordStore::defaultDirectory(), "/data/xdg/otipele");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(RecordStore::defaultDirectory(), "/home/kid/.local/share/otipele");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(RecordStore::defaultDirectory(), "/home/kid/.local/share/otipele");

    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
