/*
 * Converts between letter numbers and one-character codes and builds asset names from them. Bad
 * input yields 0 or an empty string, so callers must check before loading.
 */
#include "Objects/HebrewLetters.h"

#include "content/Letters.h"

int HebrewLetters::codeToNumber(std::string_view code) {
    // Only a single capital within the code range passes: "C" gives 3, while "c" and "CC" give 0.
    if (code.size() != 1 || code[0] < 'A' || code[0] >= 'A' + letters::kCodeCount) return 0;
    return code[0] - 'A' + 1;
}

std::string HebrewLetters::codeOf(int number) {
    if (number < 1 || number > letters::kCodeCount) return {};
    return std::string(1, char('A' + number - 1));
}

std::string_view HebrewLetters::glyph(int number) {
    return validNumber(number) ? letters::kGlyphs[number - 1] : std::string_view{};
}

std::string HebrewLetters::letterSound(int number) {
    return validNumber(number) ? "letters/" + std::to_string(number) : std::string{};
}

int HebrewLetters::pictureCount(std::string_view code) {
    const int n = codeToNumber(code);
    return n ? letters::kPictureCounts[n - 1] : 0;
}

std::string HebrewLetters::pictureFile(std::string_view code, int index) {
    // An unknown code counts 0 pictures, so this test refuses every index for it.
    if (index < 1 || index > pictureCount(code)) return {};
    return "/GeneralAssets/elementsWords/image" + std::string(code) + std::to_string(index) + ".png";
}
