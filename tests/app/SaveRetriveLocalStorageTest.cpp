// The app's storage adapter: its sentinels and the shapes of the keys the game stores.
#include "Objects/SaveRetriveLocalStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::Value;
using engine::ValueList;

namespace {

// Each test gets a new directory of its own, one record store over it and one adapter over that
// store, so keys written by one test are never found by another.
class SaveRetriveLocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/otipele-rt-XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so tmpl has to be a writable
        // array. The ASSERT leaves SetUp on failure, before a store is built.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        store = std::make_unique<engine::RecordStore>(dir);
        rt = std::make_unique<SaveRetriveLocalStorage>(*store);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Order matters: members are destroyed from last to first, so rt goes before the store it was
    // built on.
    std::string dir;
    std::unique_ptr<engine::RecordStore> store;
    std::unique_ptr<SaveRetriveLocalStorage> rt;
};

TEST_F(SaveRetriveLocalStorageTest, MissingKeysReadAsTheSentinels) {
    EXPECT_EQ(rt->readObject("numberOfCoins"), -1);
    EXPECT_EQ(rt->readObject("whichCharacter"), -1);
    EXPECT_TRUE(rt->readObjectArray("whichCloseGotOpend").empty());
    EXPECT_TRUE(rt->readObjectArray("stampsLocationsAndType").empty());
}

TEST_F(SaveRetriveLocalStorageTest, IntsRoundTripAndTheSecondWriteWins) {
    rt->writeObject(35, "numberOfCoins");
    EXPECT_EQ(rt->readObject("numberOfCoins"), 35);
    // Zero is a real stored value and must not be taken for the missing sentinel, -1.
    rt->writeObject(0, "numberOfCoins");
    EXPECT_EQ(rt->readObject("numberOfCoins"), 0);
    rt->writeObject(2147483647, "A2048TopScore");
    EXPECT_EQ(rt->readObject("A2048TopScore"), 2147483647);
    rt->writeObject(-2147483647 - 1, "levelNow");
    EXPECT_EQ(rt->readObject("levelNow"), -2147483647 - 1);
}

TEST_F(SaveRetriveLocalStorageTest, StickerRecordsKeepOrderAndFields) {
    ValueList stickers;
    // stamp7 comes twice and the names are unsorted, so merging by name or sorting would show. The
    // last sticker has zeros in both coordinates.
    const struct {
        const char* texture;
        int x, y;
    } placed[] = {{"stamp7", 10, 20}, {"stamp1", 640, 360}, {"stamp7", 1200, 5}, {"stamp22", 0, 0}};
    for (const auto& p : placed) {
        Value s;
        s.set("textureStamp", p.texture);
        s.set("stampX", p.x);
        s.set("stampY", p.y);
        stickers.push_back(s);
    }
    rt->writeObjectArray(stickers, "stampsLocationsAndType");

    // A second adapter reads the list back, so it has to come through the store and not from
    // anything held in rt.
    SaveRetriveLocalStorage fresh(*store);
    ValueList got = fresh.readObjectArray("stampsLocationsAndType");
    // Must stop the test on a mismatch: the loop below indexes placed by got's size and would run
    // past the array if got were longer.
    ASSERT_EQ(got.size(), std::size(placed));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]["textureStamp"].asString(), placed[i].texture) << i;
        EXPECT_EQ(got[i]["stampX"].asInt(-1), placed[i].x) << i;
        EXPECT_EQ(got[i]["stampY"].asInt(-1), placed[i].y) << i;
    }
}

TEST_F(SaveRetriveLocalStorageTest, BooleanListRoundTrips) {
    ValueList opened = {Value(false), Value(false), Value(true), Value(false)};
    rt->writeObjectArray(opened, "whichCloseGotOpend");
    EXPECT_EQ(rt->readObjectArray("whichCloseGotOpend"), opened);
}

TEST_F(SaveRetriveLocalStorageTest, DamagedOrMistypedFilesReadAsTheSentinels) {
    // In turn: an empty file, an object without its closing brace, a number stored as a string, a
    // bare list without a "value" field, and a list cut off in the middle.
    const struct {
        const char* bytes;
    } cases[] = {{""}, {"{\"value\":3"}, {"{\"value\":\"35\"}"}, {"[1,2]"}, {"{\"value\":[1,"}};
    for (const auto& c : cases) {
        // The bytes bypass the adapter and go straight into the file named after the key. The
        // temporary stream closes at the end of the statement, so the data is written out before
        // the read.
        std::ofstream(dir + "/numberOfCoins", std::ios::binary) << c.bytes;
        std::ofstream(dir + "/stampsLocationsAndType", std::ios::binary) << c.bytes;
        EXPECT_EQ(rt->readObject("numberOfCoins"), -1) << c.bytes;
        EXPECT_TRUE(rt->readObjectArray("stampsLocationsAndType").empty()) << c.bytes;
    }
    // An int key holding a list, and a list key holding an int, read as missing too.
    rt->writeObjectArray({Value(true)}, "numberOfCoins");
    EXPECT_EQ(rt->readObject("numberOfCoins"), -1);
    rt->writeObject(4, "whichCloseGotOpend");
    EXPECT_TRUE(rt->readObjectArray("whichCloseGotOpend").empty());
}

// A number the app could not have written (beyond 32 bits, or not whole) is no stored int: it
// reads as missing instead of as a wrapped or cut value.
TEST_F(SaveRetriveLocalStorageTest, NumbersOutsideThirtyTwoBitsReadAsMissing) {
    // Both sides of the limits: -2147483649 is one below the smallest int, while 2147483647 is
    // still accepted. What counts is the value and not its spelling, so 35.0 reads as 35 but 2.5
    // as missing.
    const struct {
        const char* bytes;
        int expected;
    } cases[] = {
        {"{\"value\":4294967331}", -1},  // 2^32 + 35 would wrap to 35
        {"{\"value\":-2147483649}", -1}, {"{\"value\":2.5}", -1},
        {"{\"value\":1e300}", -1},       {"{\"value\":35.0}", 35},
        {"{\"value\":2147483647}", 2147483647},
    };
    for (const auto& c : cases) {
        std::ofstream(dir + "/numberOfCoins", std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(rt->readObject("numberOfCoins"), c.expected) << c.bytes;
    }
}

}  // namespace
