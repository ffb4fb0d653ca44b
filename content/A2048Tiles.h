// The 2048 board's tiles, shared by the game and the asset baker: every value a 4 x 4 board can
// hold (2 to 131072: sixteen cells, new tiles of at most 4), the texture name of an empty cell,
// and each value's colour.
#pragma once
#include <array>
#include <cstdint>

namespace a2048 {

constexpr int kEmpty = 99;  // an empty cell, and its texture's name
constexpr int kTileCount = 17;
constexpr int kLargestTile = 131072;

struct TileLook {
    int value;
    uint32_t fill;  // 0xRRGGBB
    bool darkDigits;  // dark digits where they stand out more than white ones
};

// Neighbouring values differ in hue, so a join always changes the colour.
constexpr std::array<TileLook, kTileCount> kTiles = {{
    {2, 0xfff1cc, true},      {4, 0xffe066, true},      {8, 0xffa94d, true},     {16, 0xff6b5a, true},
    {32, 0xe03150, false},    {64, 0xff5fa2, true},     {128, 0xa55eea, false},  {256, 0x5f4bdb, false},
    {512, 0x2f8fff, true},    {1024, 0x17b6d6, true},   {2048, 0xffc21a, true},  {4096, 0x20b86a, true},
    {8192, 0x8cc63f, true},   {16384, 0xb5651d, false}, {32768, 0x2b3a8f, false}, {65536, 0xc2185b, false},
    {131072, 0x2a2140, false},
}};

constexpr uint32_t kDarkDigits = 0x2a2140, kLightDigits = 0xffffff;

}  // namespace a2048
