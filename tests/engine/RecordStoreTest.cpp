// The record store: round trips, atomic replacement, the second slot that a damaged file reads
// from, files kept aside, FIFOs and planted links, refused keys and folders.
#include "engine/RecordStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    // Beside it only its second slot, with the same bytes: the temporaries were renamed away.
    EXPECT_EQ(raw(RecordStore::copyName("numberOfCoins")), R"({"value":35})");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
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

// Damaged, with no second slot to fall back on (a file put there by hand).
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
                                   std::string("nul\0key", 7), ".tmp-numberOfCoins", ".copy-numberOfCoins",
                                   ".aside-numberOfCoins.0"};
    fs::create_directory(dir + "/store", dir);  // its parent's mode, 0700
    RecordStore store(dir + "/store");
    ASSERT_EQ(store.problem(), "");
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
    EXPECT_FALSE(store.read("playedHanoi").has_value()) << "the second slot went with it";
    EXPECT_TRUE(store.remove("playedHanoi"));  // already gone is not an error
}

TEST_F(RecordStoreTest, AStrayTemporaryFromACrashIsNeitherReadNorKept) {
    {
        RecordStore store(dir);
        ASSERT_TRUE(store.write("mapNumber", Value(2)));
    }
    // Writes that died half way, by a process that is gone (named as this version and as earlier
    // ones named them), and one by a process still running (another copy of the app writing right
    // now), which must be left alone.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string strays[] = {".tmp-mapNumber." + std::to_string(gone) + ".r0123456789abcdef",
                                  ".tmp-map.Number." + std::to_string(gone) + ".r00",
                                  ".tmp-mapNumber." + std::to_string(gone)};
    const std::string live = ".tmp-levelNow." + std::to_string(getppid()) + ".r5";
    for (const auto& s : strays) putRaw(s, "{\"value\":");
    putRaw(live, "{\"value\":");
    RecordStore store(dir);
    EXPECT_EQ(store.read("mapNumber"), Value(2));
    for (const auto& s : strays) EXPECT_FALSE(fs::exists(dir + "/" + s)) << s;
    EXPECT_TRUE(fs::exists(dir + "/" + live));
    ASSERT_TRUE(store.write("mapNumber", Value(3)));
    EXPECT_EQ(store.read("mapNumber"), Value(3));
}

TEST_F(RecordStoreTest, AWriteAbandonedBeforeItsRenameReportsFalseAndKeepsTheOldValue) {
    RecordStore store(dir);
    ASSERT_TRUE(store.write("numberOfCoins", Value(40)));
    std::vector<std::string> asked;
    store.setCommitHook([&](const std::string& key) {
        asked.push_back(key);
        return false;
    });
    EXPECT_FALSE(store.write("numberOfCoins", Value(41)));
    EXPECT_EQ(asked, std::vector<std::string>{"numberOfCoins"});
    EXPECT_EQ(store.read("numberOfCoins"), Value(40));
    EXPECT_EQ(raw(RecordStore::copyName("numberOfCoins")), R"({"value":40})");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no temporary left";
    store.setCommitHook(nullptr);
    EXPECT_TRUE(store.write("numberOfCoins", Value(42)));
    EXPECT_EQ(store.read("numberOfCoins"), Value(42));
}

// Ways the key's file stops being readable after a good write. Each must read the second slot's
// value, and the next write must keep the unreadable thing aside instead of replacing it.
TEST_F(RecordStoreTest, AnUnreadableFileReadsTheSecondSlotAndIsKeptAsideWhenWritten) {
    const std::string key = "numberOfCoins";
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> damage;
        bool asRootToo;
    };
    const Case cases[] = {
        {"damaged bytes", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "{\"value\":5"; }, true},
        {"over the size cap", [](const std::string& p) {
             std::ofstream(p, std::ios::trunc) << "{\"value\":500}" << std::string(5 << 20, ' ');
         }, true},
        {"a directory", [](const std::string& p) { fs::remove(p); fs::create_directory(p); }, true},
        {"a FIFO", [](const std::string& p) { fs::remove(p); ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, true},
        {"a symbolic link to a good record", [&](const std::string& p) {
             std::ofstream(dir + "-elsewhere", std::ios::trunc) << "{\"value\":9999}";
             fs::remove(p);
             fs::create_symlink(dir + "-elsewhere", p);
         }, true},
        {"no permission to read", [](const std::string& p) { fs::permissions(p, fs::perms::none); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asRootToo && geteuid() == 0) continue;  // root reads it anyway
        fs::remove_all(dir);
        fs::create_directory(dir);
        fs::permissions(dir, fs::perms::owner_all);
        RecordStore store(dir);
        ASSERT_TRUE(store.write(key, Value(499)));
        ASSERT_TRUE(store.write(key, Value(500)));
        c.damage(dir + "/" + key);
        EXPECT_EQ(store.read(key), Value(500));
        EXPECT_EQ(RecordStore(dir).read(key), Value(500)) << "and after a restart";

        ASSERT_TRUE(store.write(key, Value(501)));
        EXPECT_EQ(store.read(key), Value(501));
        const std::string aside = dir + "/" + RecordStore::asideName(key, 0);
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "the unreadable file was kept aside";
        EXPECT_FALSE(fs::is_symlink(dir + "/" + key));
        // A second damage takes the next slot, so the first is not lost either.
        c.damage(dir + "/" + key);
        ASSERT_TRUE(store.write(key, Value(502)));
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir + "/" + RecordStore::asideName(key, 1))));
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        EXPECT_EQ(RecordStore(dir).read(key), Value(502));
        fs::remove(dir + "-elsewhere");
    }
}

TEST_F(RecordStoreTest, BothSlotsUnreadableReadAsMissingAndTheDefaultWrittenKeepsTheOldFile) {
    RecordStore store(dir);
    ASSERT_TRUE(store.write("whichCloseGotOpend", Value(ValueList{Value(true), Value(true)})));
    const std::string damaged = "{\"value\":[true,tr";
    putRaw("whichCloseGotOpend", damaged);
    putRaw(RecordStore::copyName("whichCloseGotOpend"), "");
    EXPECT_FALSE(store.read("whichCloseGotOpend").has_value());
    // The game then writes its default over "nothing": the damaged bytes survive beside it.
    ASSERT_TRUE(store.write("whichCloseGotOpend", Value(ValueList{Value(false)})));
    EXPECT_EQ(raw(RecordStore::asideName("whichCloseGotOpend", 0)), damaged);
    EXPECT_EQ(store.read("whichCloseGotOpend"), Value(ValueList{Value(false)}));
}

// A FIFO opened for reading blocks until a writer comes, which for a planted one is never: the
// read must return at once. Run in a child so that a hang shows as a failure, not a stuck test.
TEST_F(RecordStoreTest, AFifoInPlaceOfAKeyIsReadAtOnceAsUnreadable) {
    for (const std::string& name : {std::string("levelNow"), RecordStore::copyName("levelNow")})
        ASSERT_EQ(mkfifo((dir + "/" + name).c_str(), 0600), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RecordStore store(dir);
        const bool nothing = !store.read("levelNow").has_value();
        const bool written = store.write("levelNow", Value(3)) && store.read("levelNow") == Value(3);
        _exit(nothing && written ? 0 : 1);
    }
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "reading a FIFO key hung";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Links planted where the store writes: at the key, at its second slot, and at the temporary
// names earlier versions used (".tmp-KEY.PID"). Writing must replace the links, never write
// through them into the file they point at.
TEST_F(RecordStoreTest, PlantedSymbolicLinksAreNeverWrittenThrough) {
    const std::string victim = dir + "-victim";
    std::ofstream(victim) << "precious";
    for (const std::string& name : {std::string("numberOfCoins"), RecordStore::copyName("numberOfCoins"),
                                    ".tmp-numberOfCoins." + std::to_string(getpid())})
        fs::create_symlink(victim, dir + "/" + name);
    {
        RecordStore store(dir);
        EXPECT_FALSE(store.read("numberOfCoins").has_value()) << "a link is not read";
        ASSERT_TRUE(store.write("numberOfCoins", Value(35)));
        EXPECT_EQ(store.read("numberOfCoins"), Value(35));
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_FALSE(fs::is_symlink(dir + "/numberOfCoins"));
    EXPECT_FALSE(fs::is_symlink(dir + "/" + RecordStore::copyName("numberOfCoins")));
    fs::remove(victim);
}

TEST_F(RecordStoreTest, AFolderOthersCanWriteIsRefused) {
    struct Case {
        fs::perms mode;
        gid_t group;
        bool refused;
    } cases[] = {{fs::perms::owner_all, getegid(), false},
                 {fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec, getegid(), false},
                 // Writable by the user's own group (a private group where umask is 002).
                 {fs::perms::owner_all | fs::perms::group_all, getegid(), false},
                 {fs::perms::owner_all | fs::perms::group_write, getegid() + 4242, true},
                 {fs::perms::all, getegid(), true},
                 {fs::perms::all | fs::perms::sticky_bit, getegid(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        // Only root may give a folder to a group it is not in.
        if (c.group != getegid() && (geteuid() != 0 || chown(dir.c_str(), uid_t(-1), c.group) != 0)) continue;
        fs::permissions(dir, c.mode);
        RecordStore store(dir);
        if (c.refused) {
            EXPECT_EQ(store.problem(), "the data folder '" + dir + "' can be written by other users");
            EXPECT_FALSE(store.write("numberOfCoins", Value(1)));
            EXPECT_TRUE(fs::is_empty(dir));
        } else {
            EXPECT_EQ(store.problem(), "");
            EXPECT_TRUE(store.write("numberOfCoins", Value(1)));
            EXPECT_EQ(store.read("numberOfCoins"), Value(1));
        }
        fs::permissions(dir, fs::perms::owner_all);
        ASSERT_EQ(chown(dir.c_str(), uid_t(-1), getegid()), 0);
    }
    std::ofstream(dir + "/file") << "x";
    EXPECT_EQ(RecordStore::unsafeDirectory(dir + "/file"), "'" + dir + "/file' is not a folder");
    EXPECT_EQ(RecordStore(dir).problem(), "");
}

TEST_F(RecordStoreTest, AValueItsReaderRefusesReadsTheSecondSlotAndBothAreKeptAside) {
    RecordStore store(dir);
    store.setAcceptance([](const std::string& key, const Value& v) { return key != "coins" || v.asInt(-1) >= 0; });
    ASSERT_TRUE(store.write("coins", Value(500)));
    putRaw("coins", R"({"value":-5})");
    EXPECT_EQ(store.read("coins"), Value(500));
    EXPECT_EQ(RecordStore(dir).read("coins"), Value(-5)) << "a store without the rule takes it";

    // Refused in both slots: missing, and the write that follows keeps both files.
    putRaw(RecordStore::copyName("coins"), R"({"value":"500"})");
    EXPECT_FALSE(store.read("coins").has_value());
    ASSERT_TRUE(store.write("coins", Value(35)));
    EXPECT_EQ(store.read("coins"), Value(35));
    EXPECT_EQ(raw(RecordStore::asideName("coins", 0)), R"({"value":-5})");
    EXPECT_EQ(raw(RecordStore::asideName(RecordStore::copyName("coins"), 0)), R"({"value":"500"})");
}

// The order of the files' changes is the order of the calls, whichever thread commits them; a
// write still waiting reads as done, in this store and, once flushed, in any other.
TEST_F(RecordStoreTest, WritesOffTheCallingThreadKeepTheirOrderAndReadBackAtOnce) {
    RecordStore store(dir);
    std::mutex m;
    std::vector<std::string> committed;
    std::mutex gate;  // held: the store's thread waits at its first commit
    gate.lock();
    store.setCommitHook([&](const std::string& key) {
        if (key == "room") std::lock_guard wait(gate);
        std::lock_guard lock(m);
        committed.push_back(key);
        return true;
    });
    ValueList big(2000, sticker("a3", 1, 2));
    store.writeSoon("room", Value(ValueList{sticker("c1", 0, 0)}));
    EXPECT_TRUE(store.write("coins", Value(10))) << "queued behind the room";
    store.writeSoon("room", Value(big));
    store.writeSoon("room", Value(ValueList{}));  // replaces the one before: nothing between them
    EXPECT_TRUE(store.write("coins", Value(11)));
    EXPECT_EQ(store.read("coins"), Value(11));
    EXPECT_EQ(store.read("room"), Value(ValueList{}));
    gate.unlock();
    store.flush();
    EXPECT_EQ(committed, (std::vector<std::string>{"room", "coins", "room", "coins"}));
    EXPECT_EQ(RecordStore(dir).read("room"), Value(ValueList{}));
    EXPECT_EQ(RecordStore(dir).read("coins"), Value(11));

    store.setCommitHook(nullptr);
    store.writeSoon("room", Value(big));
    RecordStore::flushAll();
    EXPECT_EQ(RecordStore(dir).read("room"), Value(big));
}

TEST_F(RecordStoreTest, AStoreWaitsForItsQueuedWritesWhenItEnds) {
    {
        RecordStore store(dir);
        for (int i = 0; i < 20; ++i) store.writeSoon("room", Value(ValueList(size_t(i + 1), sticker("b2", i, i))));
        store.write("coins", Value(7));
    }
    EXPECT_EQ(RecordStore(dir).read("room")->asList().size(), 20u);
    EXPECT_EQ(RecordStore(dir).read("coins"), Value(7));
}

// A record this user may not open is a fault of the folder (found before the game starts), not
// damage to set aside. Root opens anything, so as root the check runs as another user.
TEST_F(RecordStoreTest, ARecordThisUserMayNotOpenIsFound) {
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    {
        RecordStore store(dir);
        ASSERT_TRUE(store.write("numberOfCoins", Value(5)));
        ASSERT_TRUE(store.write("levelNow", Value(2)));
    }
    putRaw(RecordStore::asideName("old", 0), "x");  // set-aside files are never read
    for (const auto& e : fs::directory_iterator(dir))
        if (root) ASSERT_EQ(chown(e.path().c_str(), kNobody, kNobody), 0);
    if (root) ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    fs::permissions(dir + "/" + RecordStore::asideName("old", 0), fs::perms::none);

    auto lockedAsUser = [&]() -> std::string {
        if (!root) return RecordStore::lockedRecord(dir);
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
            const std::string got = RecordStore::lockedRecord(dir);
            if (write(fds[1], got.data(), got.size()) < 0) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        std::string got;
        char buf[512];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return got;
    };
    EXPECT_EQ(lockedAsUser(), "");
    for (const std::string& name : std::vector<std::string>{"levelNow", RecordStore::copyName("numberOfCoins")}) {
        SCOPED_TRACE(name);
        fs::permissions(dir + "/" + name, fs::perms::owner_write);
        EXPECT_EQ(lockedAsUser(), dir + "/" + name);
        fs::permissions(dir + "/" + name, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(lockedAsUser(), "");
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
