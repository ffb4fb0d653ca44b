// The command line: every option, its checks and the one-line reasons.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

// A folder holding a settings file, a script, a FIFO and a file no one may read.
struct InputFiles {
    // Path without a trailing slash; the four path methods below add their own. It has to be set
    // before they are used, as they build on it at each call.
    std::string dir;
    InputFiles() {
        // A writable array, because mkdtemp overwrites the six X in place. The unique name keeps
        // tests that run side by side out of each other's files.
        char tmpl[] = "/tmp/otipele-options-XXXXXX";
        dir = ::mkdtemp(tmpl);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test parses the path.
        std::ofstream(config()) << "{}";
        std::ofstream(script()) << "quit\n";
        ::mkfifo(fifo().c_str(), 0600);
        // Written before its mode is cleared: with mode 0 an ordinary user could no longer open it
        // for writing.
        std::ofstream(locked()) << "{}";
        ::chmod(locked().c_str(), 0);
    }
    // Removing the locked file needs rights on the folder, not on the file, so mode 0 does not
    // hinder the clean-up.
    ~InputFiles() { std::filesystem::remove_all(dir); }
    std::string config() const { return dir + "/c.json"; }
    std::string script() const { return dir + "/s.txt"; }
    std::string fifo() const { return dir + "/fifo"; }
    std::string locked() const { return dir + "/locked.json"; }
};

// Runs the parser as main would. The arguments are taken by value because argv needs writable
// strings that live through the call; they die on return, so whatever o keeps must be a copy.
bool parse(std::vector<std::string> args, engine::Options& o, std::string& error) {
    // The program name fills argv[0], so {} becomes an argc of 1. It goes in before the pointers
    // are gathered, since inserting moves the strings and would leave earlier pointers dangling.
    args.insert(args.begin(), "otipele");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::parseOptions(int(argv.size()), argv.data(), o, error);
}

TEST(Options, DefaultsWithoutArguments) {
    engine::Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.platform, "android");
    // -1 stands for "not given": a negative count on the command line is refused, so the two
    // cannot be confused.
    EXPECT_EQ(o.monkey, -1);
    EXPECT_TRUE(o.script.empty());
}

TEST(Options, HelpStopsReadingAndIsReportedAsAsked) {
    engine::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--help", "--bogus"}, o, error)) << "nothing after --help is read";
    EXPECT_TRUE(o.help);
    ASSERT_TRUE(parse({"-h"}, o, error));
    EXPECT_TRUE(o.help);
    // The same object still holds help = true from the parse before, so a successful parse has to
    // start from the defaults rather than add to what it finds.
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.help);
}

TEST(Options, LaunchesWithoutSeedDealDifferently) {
    // A fixed default would show every child the same first board and presents at each start.
    engine::Options first, second;
    std::string error;
    ASSERT_TRUE(parse({}, first, error)) << error;
    ASSERT_TRUE(parse({}, second, error)) << error;
    EXPECT_NE(first.seed, second.seed);
    ASSERT_TRUE(parse({"--seed", "1"}, second, error)) << error;
    EXPECT_EQ(second.seed, 1u);
}

TEST(Options, EveryOptionIsRead) {
    const InputFiles files;
    engine::Options o;
    std::string error;
    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds. The settings file must be
    // a real one because it is checked during parsing; the two folders are plain names that
    // nothing here creates.
    ASSERT_TRUE(parse({"--headless", "--size", "800x600", "--seed", "18446744073709551615", "--data", "/d",
                       "--assets", "/a", "--config", files.config(), "--platform", "ios", "--fullscreen", "--script",
                       "-"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.configFile, files.config());
    EXPECT_EQ(o.platform, "ios");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.script, "-");

    // A second parse, because --monkey and --script exclude each other.
    engine::Options m;
    ASSERT_TRUE(parse({"--headless", "--monkey", "250"}, m, error)) << error;
    EXPECT_EQ(m.monkey, 250);
}

TEST(Options, BadCommandLinesGiveOneLineReasons) {
    const InputFiles files;
    // Root reads a file whatever its mode; the unreadable case needs an ordinary user.
    const bool canReadLocked = ::access(files.locked().c_str(), R_OK) == 0;
    struct Case {
        std::vector<std::string> args;
        std::string reason;  // the start of the expected reason
    };
    // The size rows fall on both sides of the allowed range: 10x10 is too small, 100000x600 too
    // large. The 20-digit seed exceeds 2^64 - 1 and must be refused, not wrapped, as must -1.
    // Opening a FIFO for reading waits for a writer, so its kind has to be found out without such
    // an open.
    const std::vector<Case> cases = {
        {{"--headless"}, "--headless needs --script or --monkey"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "800"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "800x"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "x600"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "-800x600"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "100000x600"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "800x600x2"}, "--size expects WIDTHxHEIGHT"},
        {{"--seed", "abc"}, "--seed expects a whole number"},
        {{"--seed", "-1"}, "--seed expects a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed expects a whole number"},
        {{"--seed"}, "--seed needs a value"},
        {{"--screen", "-1"}, "--screen expects a screen id"},
        {{"--screen", "two"}, "--screen expects a screen id"},
        {{"--monkey", "ten"}, "--monkey expects a number of events"},
        {{"--monkey", "-5"}, "--monkey expects a number of events"},
        {{"--platform", "windows"}, "--platform expects android or ios"},
        {{"--script"}, "--script needs a value"},
        {{"--data", ""}, "--data needs a value"},
        {{"--script", "a.txt", "--monkey", "5"}, "--script and --monkey cannot be used together"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"script.txt"}, "unknown option 'script.txt'"},
        // Only a regular file that can be read is a script or a settings file.
        {{"--headless", "--script", files.dir}, "--script expects a regular file"},
        {{"--headless", "--script", "/dev/zero"}, "--script expects a regular file"},
        {{"--headless", "--script", files.fifo()}, "--script expects a regular file"},
        {{"--headless", "--script", files.dir + "/none.txt"}, "--script cannot read"},
        {{"--config", files.fifo()}, "--config expects a regular file"},
        {{"--config", "-"}, "--config cannot read"},
        {{"--config", files.dir}, "--config expects a regular file"},
        {{"--config", files.dir + "/none.json"}, "--config cannot read"},
        {{"--config", files.locked()}, canReadLocked ? "" : "--config cannot read"},
    };
    for (const auto& c : cases) {
        // Empty just for the locked file when this process can read it; an empty reason would
        // match any error text.
        if (c.reason.empty()) continue;
        engine::Options o;
        o.width = 4242;  // a failed parse leaves the options as they were
        std::string error;
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(parse(c.args, o, error)) << joined;
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // is a "starts with" test that leaves the rest of the message free.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << joined << "-> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << joined;
        // 4242 is neither the default 1280 nor a width in the table, so both a reset and a
        // half-applied --size would show.
        EXPECT_EQ(o.width, 4242) << joined;
    }
}

TEST(Options, AReadableScriptAndSettingsFileAreTaken) {
    const InputFiles files;
    engine::Options o;
    std::string error;
    EXPECT_TRUE(parse({"--headless", "--script", files.script(), "--config", files.config()}, o, error)) << error;
    EXPECT_TRUE(parse({"--headless", "--script", "-"}, o, error)) << error;
}

TEST(Options, LastValueWins) {
    engine::Options o;
    std::string error;
    // With the first value kept, the results would be 3 and ios.
    ASSERT_TRUE(parse({"--seed", "3", "--seed", "9", "--platform", "ios", "--platform", "android"}, o, error));
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.platform, "android");
}

}  // namespace
