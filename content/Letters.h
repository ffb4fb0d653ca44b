// The Hebrew letter set, shared by the game and the asset baker: letter numbers 1 to 27 (the 22
// letters in alphabet order, then the five final forms), the letter codes "A" to "V" of the 22
// letters, and how many letter pictures each code has.
#pragma once
#include <array>
#include <string_view>

namespace letters {

constexpr int kLetterCount = 27;  // letter numbers 1..27
constexpr int kCodeCount = 22;    // codes "A".."V", numbers 1..22

// The glyph of each letter number (index = number - 1). The final forms take 23 to 27 in the
// order a teacher lists them: ך ם ן ף ץ. Recordings and atlas letters follow this table.
constexpr std::array<std::string_view, kLetterCount> kGlyphs = {
    "א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט", "י", "כ", "ל", "מ", "נ",
    "ס", "ע", "פ", "צ", "ק", "ר", "ש", "ת", "ך", "ם", "ן", "ף", "ץ"};

// For a final form (23..27), the number of the letter it is the end form of.
constexpr std::array<int, 5> kFinalOf = {11, 13, 14, 17, 18};

// Letter pictures per code, in code order ("A" first), 205 in all.
constexpr std::array<int, kCodeCount> kPictureCounts = {16, 10, 9,  12, 4,  6, 4,  16, 6, 6,  12,
                                                        5,  14, 7, 13, 13, 12, 6, 7, 7, 10, 10};

constexpr int kPictureTotal = [] {
    int n = 0;
    for (int c : kPictureCounts) n += c;
    return n;
}();
static_assert(kPictureTotal == 205);

}  // namespace letters
