// Find-the-monster's content: 21 monsters that look different from each other, each with its own
// noise, noises far enough apart for a child to tell, and the atlas holding every picture.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <tuple>

#include "audio/Synth.h"
#include "content/Monsters.h"
#include "monsters/MonsterSounds.h"
#include "support/TestFiles.h"

// Checks the monster table, the noise table and the picture atlas against one another, with the
// monster's number as the link: noise "monsters/5" and picture "5" belong to number 5.
// Distinctness is tested by filling sets and comparing their sizes with 21, as a set drops
// duplicates. One further test feeds the noise baker small made-up tables.
TEST(MonstersContent, TwentyOneMonstersEachLookingAndSoundingTheirOwn) {
    ASSERT_EQ(monsters::kMonsters.size(), 21u);
    std::set<std::tuple<int, int, int, int>> looks;  // body, top, eyes, mouth
    std::set<uint32_t> colours;
    for (size_t i = 0; i < monsters::kMonsters.size(); ++i) {
        const auto& m = monsters::kMonsters[i];
        EXPECT_EQ(m.number, int(i) + 1);
        EXPECT_GE(m.eyes, 1);
        EXPECT_LE(m.eyes, 3);
        // Two monsters may share three of these four features; only a full match makes the set
        // smaller.
        looks.insert({int(m.body), int(m.top), m.eyes, int(m.mouth)});
        colours.insert(m.colour);
    }
    EXPECT_EQ(looks.size(), 21u) << "two monsters share body, top, eyes and mouth";
    EXPECT_EQ(colours.size(), 21u) << "two monsters share a colour";

    std::set<std::string> noises;
    for (const auto& clip : bake::audio::parseMusic(testfiles::readFile(testfiles::sourceDir() / "content/monster_sounds.tsv")))
        noises.insert(clip.name);
    for (const auto& m : monsters::kMonsters) EXPECT_TRUE(noises.count("monsters/" + std::to_string(m.number))) << m.number;
    // Together with the lookups above, this rules out a noise that belongs to no monster.
    EXPECT_EQ(noises.size(), 21u);
}

TEST(MonstersContent, TheBakerRefusesTwoNoisesThatSoundAlike) {
    const std::string apart = "a\tonce\t60\t-20\tglass\tC7>G7:0.3\nb\tonce\t60\t-20\tbass\tC3:0.1 G3:0.1 C3:0.3\n";
    EXPECT_EQ(bake::monsters::bakeNoises(apart).size(), 2u);
    // Here both noises use glass and start on C7, differing only in the end of the glide, G7
    // against A7. The accepted pair differs in instrument and tune.
    const std::string alike = "a\tonce\t60\t-20\tglass\tC7>G7:0.3\nb\tonce\t60\t-20\tglass\tC7>A7:0.3\n";
    EXPECT_THROW(bake::monsters::bakeNoises(alike), std::runtime_error);
}

TEST(MonstersContent, TheAtlasHoldsEveryMonsterAndThePuddle) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(testfiles::readFile(testfiles::assetsDir() / "GeneralAssets/monsters/monsters1.xml").c_str()));
    std::set<std::string> names;
    for (auto s : doc.child("TextureAtlas").children("SubTexture")) names.insert(s.attribute("name").value());
    for (int n = 1; n <= 21; ++n) EXPECT_TRUE(names.count(std::to_string(n))) << n;
    EXPECT_TRUE(names.count("puddle"));
}
