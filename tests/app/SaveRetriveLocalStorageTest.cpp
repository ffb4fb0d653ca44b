// The app's storage adapter: its sentinels and the shapes of the keys the game stores.
#include "Objects/SaveRetriveLocalStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Objects/StoredKeys.h"

namespace fs = std::filesystem;
using engine::Value;
using engine::ValueList;

namespace {

// Runs the storage adapter against real files in a temporary directory made for each test. Values
// go in through the adapter, through the record store beneath it, or as raw bytes put straight
// into the file named after the key, and they come back through the adapter's int and list
// readers. Those readers answer -1 or an empty list when nothing usable is stored. The fixture
// makes the directory, then the store, then the adapter, because each is built from the one
// before.
class SaveRetriveLocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/otipele-rt-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        store = std::make_unique<engine::RecordStore>(dir);
        rt = std::make_unique<SaveRetriveLocalStorage>(*store);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string dir;
    std::unique_ptr<engine::RecordStore> store;
    // Declared after store, so it is destroyed before the store it was built from.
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
    // Zero is a real amount and has to stay distinct from -1, the answer for no value.
    rt->writeObject(0, "numberOfCoins");
    EXPECT_EQ(rt->readObject("numberOfCoins"), 0);
    // A key with no rule of its own takes any 32-bit number.
    rt->writeObject(2147483647, "someRecord");
    EXPECT_EQ(rt->readObject("someRecord"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be spelled as one negated int literal.
    rt->writeObject(-2147483647 - 1, "someRecord");
    EXPECT_EQ(rt->readObject("someRecord"), -2147483647 - 1);
}

TEST_F(SaveRetriveLocalStorageTest, StickerRecordsKeepOrderAndFields) {
    ValueList stickers;
    // stamp7 appears twice and one sticker sits at 0,0, so records may not be merged by texture
    // and a zero coordinate has to count as present.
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

    // A second adapter on the same store, so the list cannot come from anything rt remembers.
    SaveRetriveLocalStorage fresh(*store);
    ValueList got = fresh.readObjectArray("stampsLocationsAndType");
    // Stops the test on a wrong size, because the loop below indexes placed with the same i.
    ASSERT_EQ(got.size(), std::size(placed));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]["textureStamp"].asString(), placed[i].texture) << i;
        // The fallback -1 is no coordinate used here, so a lost field cannot pass for the sticker
        // at 0.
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
    // In turn: an empty file, an object cut short, a number stored as text, a list where the
    // record object belongs, and a list cut short. The text "35" must not be turned into the
    // number 35.
    const struct {
        const char* bytes;
    } cases[] = {{""}, {"{\"value\":3"}, {"{\"value\":\"35\"}"}, {"[1,2]"}, {"{\"value\":[1,"}};
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the reads below. The store has written neither key yet, so there is no
        // earlier good value to fall back on.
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
    // What counts is the value and not its spelling: 35.0 is whole and reads as 35, while 2.5 is
    // refused and not cut to 2. 2147483647 is the largest number still accepted.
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

// A value that parses but its reader cannot use: the reader gets the second slot's value, and the
// next write keeps the refused file aside instead of replacing both slots.
TEST_F(SaveRetriveLocalStorageTest, ARefusedValueReadsTheSecondSlotAndIsKeptAsideWhenWritten) {
    Value sticker;
    sticker.set("textureStamp", "a3");
    sticker.set("stampX", 10);
    sticker.set("stampY", 20);
    struct Case {
        std::string key;
        Value good, next;                 // the stored value, and the one written after the damage
        std::vector<std::string> refused;  // file contents, each parsing as a record
    };
    // Being refused depends on the key, not only on the type. A 0 is refused for mapNumber and
    // whichCharacter, though numberOfCoins may hold it, and the four-entry lists are refused with
    // three or five entries. Each good and next value has to pass its own key's rule, or the case
    // would fail for the wrong reason.
    const std::vector<Case> cases = {
        {"numberOfCoins", Value(500), Value(420),
         {R"({"value":"500"})", R"({"value":null})", R"({"value":5.5})", R"({"value":-5})", R"({"value":[500]})"}},
        {"levelNow", Value(3), Value(4), {R"({"value":-5})", R"({"value":"3"})", R"({"value":1.5})"}},
        {"mapNumber", Value(4), Value(5), {R"({"value":-5})", R"({"value":0})", R"({"value":14})", R"({"value":"4"})"}},
        {"totallevel", Value(30), Value(44), {R"({"value":-1})", R"({"value":{}})"}},
        {"whichCharacter", Value(3), Value(6), {R"({"value":0})", R"({"value":9})", R"({"value":true})"}},
        {"whichCloseGotOpend", Value(ValueList{Value(false), Value(true), Value(false), Value(false)}),
         Value(ValueList{Value(true), Value(true), Value(false), Value(false)}),
         {R"({"value":{"0":true}})", R"({"value":[1,0,0,0]})", R"({"value":4})",
          R"({"value":[true,true,true,true,true]})"}},
        {storedkeys::kCharacterCoins, Value(ValueList{Value(0), Value(6), Value(0), Value(0)}),
         Value(ValueList{Value(0), Value(7), Value(0), Value(0)}),
         {R"({"value":[0,401,0,0]})", R"({"value":[0,-1,0,0]})", R"({"value":[1,2,3]})", R"({"value":"6"})"}},
        {"stampsLocationsAndType", Value(ValueList{sticker}), Value(ValueList{sticker, sticker}),
         {R"({"value":{"textureStamp":"a3","stampX":10,"stampY":20}})", R"({"value":5})", R"({"value":"a3"})"}},
        {"pegSolitareHighScore", Value(5), Value(4), {R"({"value":0})", R"({"value":33})"}},
        {"A2048TopScore", Value(256), Value(512), {R"({"value":1234})", R"({"value":1})", R"({"value":0})"}},
        {"playedHanoi", Value(99), Value(99), {R"({"value":5})"}},
        {"slidePuzzlePlayes", Value(99), Value(99), {R"({"value":1})"}},
        {"volumeFirstTime", Value(1), Value(1), {R"({"value":2})"}},
    };
    // Goes past the adapter to the store itself. A key with nothing usable gives a default Value
    // to compare, so an empty result is not dereferenced.
    auto read = [&](const std::string& key) -> Value {
        if (auto v = store->read(key)) return *v;
        return Value();
    };
    // A file that cannot be opened gives an empty string, which matches none of the refused
    // contents.
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& c : cases) {
        for (const auto& bytes : c.refused) {
            SCOPED_TRACE(c.key + " = " + bytes);
            // Each content starts from nothing, so a slot or an aside file left by the previous
            // one cannot satisfy the checks.
            fs::remove_all(dir);
            store = std::make_unique<engine::RecordStore>(dir);
            rt = std::make_unique<SaveRetriveLocalStorage>(*store);
            // This single write has to leave the good value somewhere besides the file named after
            // the key, because the next line overwrites that file and the value is still expected
            // back.
            ASSERT_TRUE(store->write(c.key, c.good));
            std::ofstream(dir + "/" + c.key, std::ios::binary | std::ios::trunc) << bytes;

            SaveRetriveLocalStorage fresh(*store);
            EXPECT_EQ(read(c.key), c.good) << "the second slot was not read";
            // The type of the good value picks the reader: 500 goes through readObject, a list
            // through readObjectArray.
            if (c.good.isInt()) EXPECT_EQ(fresh.readObject(c.key), c.good.asInt());
            else EXPECT_EQ(fresh.readObjectArray(c.key), c.good.asList());

            ASSERT_TRUE(store->write(c.key, c.next));
            EXPECT_EQ(read(c.key), c.next);
            // For numberOfCoins with -5 on disk: 500 is read, 420 is written and read back, and
            // the aside file still holds the bytes with -5 unchanged.
            EXPECT_EQ(slurp(dir + "/" + engine::RecordStore::asideName(c.key, 0)), bytes) << "the refused file is gone";
        }
    }
}

}  // namespace
