/*
 * Picks a word for a level, mixes its letters over the tiles and tracks how far the player has
 * rebuilt it. Each draw removes the number it returns, so the same pool does not yield a word
 * twice. setWord comes before tap: it resets the progress and splits the word into the letters
 * that tap compares in order.
 */
#include "managers/MazeWordsRules.h"

#include <cmath>

namespace {
int roundHalfUp(double x) { return int(std::floor(x + 0.5)); }

int take(std::vector<int>& pool, int i) {
    const int n = pool.at(size_t(i));
    pool.erase(pool.begin() + i);
    return n;
}
}  // namespace

std::vector<std::string> MazeWordsRules::lettersOf(const std::string& word) {
    std::vector<std::string> out;
    for (size_t i = 0; i < word.size();) {
        const unsigned char c = word[i];
        // The lead byte gives the length: the Hebrew letter 0xD7 0x90 starts with the bits 110, so
        // it takes 2 bytes.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<int> MazeWordsRules::poolFor(int level, const std::vector<std::string>& words, int except) {
    std::vector<int> pool;
    for (size_t i = 0; i < words.size(); ++i) {
        const int len = int(lettersOf(words[i]).size());
        if ((len == level || len == level - 1) && int(i) != except) pool.push_back(int(i));
    }
    return pool;
}

int MazeWordsRules::drawFirst(std::vector<int>& pool, double r) {
    if (pool.empty()) return -1;
    const int n = int(pool.size());
    // With n = 4, r = 0.1 gives -0.6, which rounds to -1 and so picks entry 3; r = 0.5 gives entry
    // 1.
    int i = roundHalfUp(r * n - 1);
    if (i < 0) i = n - 1;
    return take(pool, i);
}

int MazeWordsRules::drawLater(std::vector<int>& pool, double r) {
    if (pool.empty()) return -1;
    return take(pool, roundHalfUp(r * (int(pool.size()) - 1)));
}

std::vector<int> MazeWordsRules::scramble(int L, const RandomSource& random) {
    std::vector<int> placed(size_t(L), -1);
    for (int i = 0; i < L; ++i) {
        // While an earlier letter is being placed at least two places are free, so one besides its
        // own remains.
        if (i < L - 1 || placed[size_t(L - 1)] != -1) {
            int j;
            // With a sound random source this ends at once; the bound only guards a broken one.
            int tries = 0;
            do {
                j = roundHalfUp(random() * L);
                if (++tries > 10000)
                    for (j = 0; j < L && (j == i || placed[size_t(j)] != -1); ++j) {
                    }
            } while (j >= L || j == i || placed[size_t(j)] != -1);
            placed[size_t(j)] = i;
        } else {
            placed[size_t(i)] = i;
        }
    }
    return placed;
}

void MazeWordsRules::setWord(int number, const std::string& word) {
    wordNum = number;
    theWord = word;
    letters = lettersOf(word);
    placeOfTheWord = 0;
    failed = 0;
}

bool MazeWordsRules::tap(const std::string& letter) {
    // Checked first, because the index below would otherwise run past the last letter.
    if (finished()) return false;
    if (letter == letters[size_t(placeOfTheWord)]) {
        ++placeOfTheWord;
        return true;
    }
    ++failed;
    return false;
}
