// Names composed from letter numbers and letter codes: recordings "letters/<n>", letter pictures
// "GeneralAssets/elementsWords/image<code><index>.png", and code-to-number. The table itself is
// content/Letters.h, shared with the baker.
#pragma once
#include <string>
#include <string_view>

class HebrewLetters {
public:
    static bool validNumber(int number) { return number >= 1 && number <= 27; }
    // "A".."V" to 1..22; 0 for anything else.
    static int codeToNumber(std::string_view code);
    // 1..22 to "A".."V"; empty for the final forms and out-of-range numbers.
    static std::string codeOf(int number);
    // The letter's glyph (UTF-8), empty when out of range.
    static std::string_view glyph(int number);
    // The recording of a letter number, "letters/7"; empty when out of range.
    static std::string letterSound(int number);
    static int pictureCount(std::string_view code);  // 0 for an unknown code
    // "/GeneralAssets/elementsWords/imageA1.png"; empty when the code or index names no picture.
    static std::string pictureFile(std::string_view code, int index);
};
