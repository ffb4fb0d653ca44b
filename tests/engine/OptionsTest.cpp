// The command line: every option, its checks and the one-line reasons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

bool parse(std::vector<std::string> args, engine::Options& o, std::string& error) {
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
    engine::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--size", "800x600", "--seed", "18446744073709551615", "--data", "/d",
                       "--assets", "/a", "--config", "/c.json", "--platform", "ios", "--fullscreen", "--script",
                       "-"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.configFile, "/c.json");
    EXPECT_EQ(o.platform, "ios");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.script, "-");

    engine::Options m;
    ASSERT_TRUE(parse({"--headless", "--monkey", "250"}, m, error)) << error;
    EXPECT_EQ(m.monkey, 250);
}

TEST(Options, BadCommandLinesGiveOneLineReasons) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;  // the start of the expected reason
    };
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
    };
    for (const auto& c : cases) {
        engine::Options o;
        o.width = 4242;  // a failed parse leaves the options as they were
        std::string error;
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(parse(c.args, o, error)) << joined;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << joined << "-> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << joined;
        EXPECT_EQ(o.width, 4242) << joined;
    }
}

TEST(Options, LastValueWins) {
    engine::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--seed", "3", "--seed", "9", "--platform", "ios", "--platform", "android"}, o, error));
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.platform, "android");
}

}  // namespace
