// The picture dictionary as the game reads it: the table content/words.tsv, shipped in the asset
// tree as elementsWords/words.tsv. Each row names a letter code, an index from 1 within the code
// and the word its picture "elementsWords/image<code><index>.png" shows, and after the picture
// column (the baker's business, skipped here) the word fully pointed, as a beginner reads it.
#pragma once
#include <string>
#include <vector>

struct PictureWord {
    std::string code;  // "A1": the letter code and the index
    std::string word;     // UTF-8, unpointed, logical order
    std::string pointed;  // the word with its niqqud; the plain word where the table has none
    const std::string& toRead() const { return pointed.empty() ? word : pointed; }
    std::string picturePath() const { return "/GeneralAssets/elementsWords/image" + code + ".png"; }
};

// Rows that are blank or start with '#' are skipped, and so are rows too short to hold a code,
// an index and a word: a damaged row costs one picture, not the game.
std::vector<PictureWord> parsePictureWords(const std::string& tsv);

// The letters of a UTF-8 word, one string per character.
std::vector<std::string> utf8Letters(const std::string& word);
// The letters of a pointed word, each with the points that follow it ("בַּ", "ת").
std::vector<std::string> pointedLetters(const std::string& word);
