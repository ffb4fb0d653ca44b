// The rules behind the parents' dialogs: the published version read from the document, the
// text comparison of versions, and the promotion draw.
#include "MainP/DialogRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"

namespace {

TEST(DialogRules, VersionComparisonDecidesTheUpgradeOffer) {
    struct Case {
        const char* published;
        const char* own;
        bool offer;
    } cases[] = {
        {"1.0.6", "1.0.5", true},
        {"1.0.5", "1.0.5", false},
        {"1.0.10", "1.0.9", false},  // text order: '1' < '9'
        {"1.0.9", "1.0.10", true},
        {"1.10.0", "1.9.0", false},
        {"2.0.0", "1.9.9", true},
        {"1.0.4", "1.0.5", false},
        {"1.0.5.1", "1.0.5", true},   // the longer text with the other as its beginning is greater
        {"1.0", "1.0.5", false},      // a beginning of the other is smaller
        {"", "1.0.5", false},
        {"1.0.5", "", true},
        {"1.0.5a", "1.0.5", true},
        {"1.0.5 ", "1.0.5", true},
        {"\xd7\x90", "9", true},      // compared by character code: a Hebrew letter's bytes are above digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogRules::publishedIsNewer(c.published, c.own), c.offer) << c.published << " vs " << c.own;
}

TEST(DialogRules, PublishedVersionIsTheDocumentsTextForm) {
    struct Case {
        const char* body;
        std::optional<std::string> version;
    } cases[] = {
        {R"("1.0.6")", "1.0.6"},
        {R"(  "1.0.6"  )", "1.0.6"},
        {"2", "2"},
        {"1.5", "1.5"},
        {"-3", "-3"},
        {R"("")", ""},
        {"", std::nullopt},
        {"1.0.6", std::nullopt},  // not one JSON value
        {"<html>404</html>", std::nullopt},
        {R"({"version":"1.0.6"})", std::nullopt},
        {R"(["1.0.6"])", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {R"("1.0.6" "1.0.7")", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogRules::publishedVersion(c.body), c.version) << c.body;
}

TEST(DialogRules, AJsonNumberComparesByItsDecimalForm) {
    // A document holding the number 2 offers an upgrade over 1.0.5; 1 does not ("1" is a beginning).
    EXPECT_TRUE(DialogRules::publishedIsNewer(*DialogRules::publishedVersion("2"), "1.0.5"));
    EXPECT_FALSE(DialogRules::publishedIsNewer(*DialogRules::publishedVersion("1"), "1.0.5"));
    EXPECT_TRUE(DialogRules::publishedIsNewer(*DialogRules::publishedVersion("1.1"), "1.0.5"));
}

TEST(DialogRules, PromotionDrawUsesTheThresholds) {
    struct Case {
        std::vector<double> draws;
        Sibling promoted;
        size_t used;
    } cases[] = {
        {{0.0}, Sibling::Memory, 1},
        {{0.3299}, Sibling::Memory, 1},
        {{0.33, 0.0}, Sibling::Thinking, 2},
        {{0.9, 0.4999}, Sibling::Thinking, 2},
        {{0.5, 0.5}, Sibling::Toddler, 2},
        {{0.99, 0.99}, Sibling::Toddler, 2},
    };
    for (const auto& c : cases) {
        size_t i = 0;
        Sibling got = DialogRules::drawPromotion([&] { return c.draws.at(i++); });
        EXPECT_EQ(got, c.promoted) << c.draws[0];
        EXPECT_EQ(i, c.used) << "draws taken for " << c.draws[0];
    }
}

TEST(DialogRules, PromotionShareIsAboutAThirdEachAndNeverTheWordSquare) {
    engine::Random random(12345);
    int count[kSiblingCount] = {};
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++count[int(DialogRules::drawPromotion([&] { return random.random(); }))];
    EXPECT_NEAR(count[int(Sibling::Memory)] / double(n), 0.33, 0.01);
    EXPECT_NEAR(count[int(Sibling::Thinking)] / double(n), 0.335, 0.01);
    EXPECT_NEAR(count[int(Sibling::Toddler)] / double(n), 0.335, 0.01);
    EXPECT_EQ(count[int(Sibling::WordSquare)], 0);
}

}  // namespace
