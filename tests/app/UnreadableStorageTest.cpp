// A child's stored values whose files cannot be read at start-up: the balance comes from the
// second slot, and a default is never written over a file that could not be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MainP/Game.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/RecordStore.h"
#include "support/HeadlessGame.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(UnreadableStorage, ACoinFileThatCannotBeReadIsNeitherTakenForMissingNorOverwritten) {
    HeadlessGame first;
    ASSERT_TRUE(first.until([&] { return first.game().home != nullptr; }));
    first.game().rt->writeObject(500, "numberOfCoins");
    const std::string coins = first.dataDir() + "/numberOfCoins";

    // Over the size cap: the balance comes from the second slot.
    std::ofstream(coins, std::ios::trunc) << "{\"value\":500}" << std::string(5 << 20, ' ');
    {
        HeadlessGame g(first.dataDir());
        ASSERT_TRUE(g.until([&] { return g.game().home != nullptr; }));
        EXPECT_EQ(g.game().ledger.numberOfCoins(), 500);
        EXPECT_EQ(g.game().rt->readObject("numberOfCoins"), 500);
    }

    // Both slots damaged: the game starts with the default, and the damaged file it replaced is
    // still there for anyone to recover.
    const std::string damaged = "{\"value\":50";
    std::ofstream(coins, std::ios::trunc) << damaged;
    std::ofstream(first.dataDir() + "/" + engine::RecordStore::copyName("numberOfCoins"), std::ios::trunc) << "x";
    {
        HeadlessGame g(first.dataDir());
        ASSERT_TRUE(g.until([&] { return g.game().home != nullptr; }));
        EXPECT_EQ(g.game().ledger.numberOfCoins(), 35);
    }
    EXPECT_EQ(slurp(coins), "{\"value\":35}");
    bool kept = false;
    for (const auto& e : fs::directory_iterator(first.dataDir()))
        kept = kept || slurp(e.path().string()) == damaged;
    EXPECT_TRUE(kept) << "the damaged coin file was written over";
}
