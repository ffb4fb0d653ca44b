// The level table: the bubble counts, prices and presents of every map, and a layout that keeps
// bubbles, the character standing on the current bubble and the presents ahead clear of each
// other and of the map's buttons on wide and on squarer screens.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/MapLayout.h"

namespace {

struct MapTable {
    int map;
    std::vector<int> prices;
    std::map<int, int> presents;  // bubble index -> coins
};

const std::vector<MapTable> kExpected = {
    {1, {6, 6, 42, 35, 40, 36, 47, 51, 39, 45}, {{1, 10}, {2, 7}, {7, 3}, {8, 9}}},
    {2, {46, 45, 44, 35, 34, 46, 50, 50, 49, 39, 39, 33}, {{2, 4}, {3, 4}, {4, 9}, {8, 6}, {11, 3}}},
    {3, {36, 51, 44, 40, 36, 35, 35, 39, 38, 46, 45, 39, 43}, {{1, 4}, {4, 12}, {5, 6}, {11, 4}, {12, 5}}},
    {4, {42, 43, 44, 50, 34, 35, 35, 39, 33, 33, 35, 37, 38, 34}, {{1, 4}, {2, 5}, {3, 9}, {6, 4}, {7, 6}, {10, 6}}},
    {5, {34, 42, 47, 49, 44, 32, 45, 36, 35, 29, 31, 48, 50, 36, 36},
     {{2, 4}, {3, 5}, {5, 13}, {7, 6}, {8, 3}, {9, 3}, {12, 5}, {14, 3}}},
    {6, {40, 42, 38, 47, 33, 32, 39, 41, 48, 41, 36, 36, 33, 43, 44, 39},
     {{1, 7}, {7, 7}, {8, 5}, {9, 3}, {13, 5}, {14, 4}}},
    {7, {38, 35, 42, 44, 45, 47, 49, 43, 41, 48, 49, 46, 40, 48, 36, 36},
     {{2, 4}, {3, 2}, {5, 6}, {9, 3}, {12, 7}, {14, 13}}},
    {8, {36, 46, 32, 37, 45, 44, 43, 39, 40, 41, 47, 43, 45, 49, 44, 47, 48},
     {{1, 2}, {4, 7}, {5, 3}, {6, 3}, {10, 2}, {12, 10}, {13, 5}}},
    {9, {36, 47, 42, 31, 32, 56, 47, 50, 51, 46, 41, 40, 39, 45, 38},
     {{1, 2}, {2, 3}, {3, 7}, {7, 5}, {8, 6}, {11, 3}, {12, 4}}},
    {10, {40, 40, 40, 36, 41, 38, 31, 49, 50, 40, 41, 43, 44, 45}, {{2, 4}, {3, 9}, {9, 2}, {11, 5}, {12, 6}}},
    {11, {40, 40, 40, 36, 39, 41, 38, 40, 32, 33, 40, 45, 44, 43, 47, 45},
     {{3, 2}, {4, 11}, {6, 5}, {7, 4}, {10, 3}, {12, 7}, {13, 3}}},
    {12, {43, 40, 41, 40, 34, 38, 33, 31, 50, 48, 47, 40, 39, 36, 36},
     {{2, 8}, {4, 2}, {5, 7}, {6, 4}, {9, 16}, {10, 3}, {11, 5}}},
    {13, {26, 26, 36, 40, 33, 38, 41, 28, 30, 31}, {{1, 4}, {6, 7}, {7, 19}, {9, 7}}},
};

std::vector<MapLayoutRow> rowsOf(int map) {
    std::vector<MapLayoutRow> out;
    for (const auto& r : kMapLayout)
        if (r.map == map) out.push_back(r);
    return out;
}

// The opening rows of map 1 are fixed by the game's design, not by this layout.
constexpr int kGivenOpeningRows = 3;
bool givenRow(int map, int index) { return map == 1 && index < kGivenOpeningRows; }

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(double w, double h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

struct Screen {
    double w, h;
};

// Where the map's buttons sit (fractions of the stage): the coin counter, the greeting-card and
// sticker shortcuts and the parents' shortcut.
struct Zone {
    const char* name;
    double x0, y0, x1, y1;
};
constexpr Zone kZones[] = {
    {"coin counter", 1 - 0.22, 0, 1, 0.14},
    {"greeting-card button", 0, 0, 0.12, 0.16},
    {"sticker button", 1 - 0.12, 0.14, 1, 0.30},
    {"parents button", 1 - 0.12, 1 - 0.20, 1, 1},
};

// The pieces the map shows at a bubble, in pixels.
struct BubbleBoxes {
    Box bubble, character, present;
};

BubbleBoxes boxesOf(const MapLayoutRow& r, Screen s) {
    const double bubbleW = 0.05968 * s.w;
    const double w = 1.2 * bubbleW, h = 1.2 * 0.93495 * bubbleW;
    const double x = r.x * s.w, y = r.y * s.h;
    BubbleBoxes b;
    b.bubble = {x, y, x + w, y + h};
    // The character stands 0.2 bubbleW left of the bubble and reaches about 1.5 bubble heights up.
    b.character = {x - 0.2 * bubbleW, y - 1.5 * h, x + 1.4 * bubbleW, y};
    const double px = x - 1.2 * bubbleW, py = y - 0.8 * 0.93495 * bubbleW;
    b.present = {px, py, px + 1.5 * bubbleW, py + 0.8 * 1.5 * bubbleW};
    return b;
}

std::string where(int map, int i) { return "map " + std::to_string(map) + " bubble " + std::to_string(i); }

}  // namespace

TEST(MapLayout, BubbleCountsPricesAndPresentsMatchTheLevelTable) {
    ASSERT_EQ(std::size(kMapLayout), 183u);
    // Rows come map by map, in order, so that a map's bubbles are one run of the table.
    for (size_t i = 1; i < std::size(kMapLayout); ++i)
        EXPECT_LE(kMapLayout[i - 1].map, kMapLayout[i].map) << "row " << i;
    for (const auto& want : kExpected) {
        const auto rows = rowsOf(want.map);
        ASSERT_EQ(rows.size(), want.prices.size()) << "map " << want.map;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].numOfCoinsTofinishLevel, want.prices[i]) << where(want.map, int(i));
            const auto p = want.presents.find(int(i));
            if (p == want.presents.end()) {
                EXPECT_NE(rows[i].suprizeType, 1) << where(want.map, int(i));
                EXPECT_EQ(rows[i].suprizeHowMany, 0) << where(want.map, int(i));
            } else {
                EXPECT_EQ(rows[i].suprizeType, 1) << where(want.map, int(i));
                EXPECT_EQ(rows[i].suprizeHowMany, p->second) << where(want.map, int(i));
            }
        }
    }
}

TEST(MapLayout, MapOneOpensWithItsGivenRows) {
    const auto rows = rowsOf(1);
    ASSERT_GE(rows.size(), 3u);
    const struct {
        double x, y;
    } given[] = {{0.03112, 0.77728}, {0.07128, 0.53967}, {0.28134, 0.6225}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(rows[i].x, given[i].x) << i;
        EXPECT_DOUBLE_EQ(rows[i].y, given[i].y) << i;
    }
}

TEST(MapLayout, BubblesCharacterAndPresentsStayClearOnWideAndSquareScreens) {
    for (Screen s : {Screen{1280, 720}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)));
        for (int map = 1; map <= 13; ++map) {
            const auto rows = rowsOf(map);
            std::vector<BubbleBoxes> boxes;
            for (const auto& r : rows) boxes.push_back(boxesOf(r, s));
            for (size_t i = 0; i < rows.size(); ++i) {
                const auto& b = boxes[i];
                const bool hasPresent = rows[i].suprizeType == 1;
                EXPECT_TRUE(b.bubble.inside(s.w, s.h)) << where(map, int(i)) << " leaves the stage";
                EXPECT_TRUE(b.character.inside(s.w, s.h)) << where(map, int(i)) << ": no room for the character";
                if (hasPresent && !givenRow(map, int(i)))
                    EXPECT_TRUE(b.present.inside(s.w, s.h)) << where(map, int(i)) << ": present leaves the stage";
                for (const auto& z : kZones) {
                    const Box zone{z.x0 * s.w, z.y0 * s.h, z.x1 * s.w, z.y1 * s.h};
                    EXPECT_FALSE(b.bubble.overlaps(zone)) << where(map, int(i)) << " under the " << z.name;
                    EXPECT_FALSE(b.character.overlaps(zone)) << where(map, int(i)) << ": character under the " << z.name;
                    if (hasPresent)
                        EXPECT_FALSE(b.present.overlaps(zone)) << where(map, int(i)) << ": present under the " << z.name;
                }
                for (size_t j = 0; j < rows.size(); ++j) {
                    if (j == i || (givenRow(map, int(i)) && givenRow(map, int(j)))) continue;
                    const auto& o = boxes[j];
                    const std::string pair = where(map, int(i)) + " and " + std::to_string(j);
                    if (j > i) EXPECT_FALSE(b.bubble.overlaps(o.bubble)) << pair << " overlap";
                    EXPECT_FALSE(b.character.overlaps(o.bubble)) << pair << ": character covers the other bubble";
                    if (!hasPresent) continue;
                    EXPECT_FALSE(b.present.overlaps(o.bubble)) << pair << ": present covers the other bubble";
                    if (j > i && rows[j].suprizeType == 1)
                        EXPECT_FALSE(b.present.overlaps(o.present)) << pair << ": presents overlap";
                    // A present shows while the child stands on an earlier bubble.
                    if (j < i) EXPECT_FALSE(b.present.overlaps(o.character)) << pair << ": character covers the present";
                }
            }
        }
    }
}

// The check above must notice a bad layout: the given rows of map 1 do break the character rule
// on a wide screen, which is why they are exempt.
TEST(MapLayout, OverlapCheckSeesTheGivenRowsCrowdEachOther) {
    const auto rows = rowsOf(1);
    const auto first = boxesOf(rows[0], {1280, 720}), second = boxesOf(rows[1], {1280, 720});
    EXPECT_TRUE(first.character.overlaps(second.bubble));
    EXPECT_FALSE(first.bubble.overlaps(second.bubble));
}
