// The word window's rules without nodes: the pool of words for a level, the two draw formulas,
// the scramble of a word's letters over its tiles, and judging each tapped letter. Letters are
// UTF-8 strings of one character each; random draws come in from outside.
#pragma once
#include <functional>
#include <string>
#include <vector>

class MazeWordsRules {
public:
    using RandomSource = std::function<double()>;  // uniform in [0, 1)

    static constexpr int kStartLevel = 2, kColumns = 6;

    // Word numbers with exactly `level` or `level` - 1 letters, in list order, but `except`.
    static std::vector<int> poolFor(int level, const std::vector<std::string>& words, int except = -1);
    // The first word of a visit: entry round(r n - 1), where -1 means the last; removed.
    static int drawFirst(std::vector<int>& pool, double r);
    // Every later word: entry round(r (n - 1)); removed.
    static int drawLater(std::vector<int>& pool, double r);

    // A word's letters, one character each.
    static std::vector<std::string> lettersOf(const std::string& word);
    // placed[k] is the index of the letter shown by tile k. Every letter but the last leaves its
    // own place; the last keeps its own only when that is the place left over.
    static std::vector<int> scramble(int letterCount, const RandomSource& random);

    // The current word and how far it is built.
    void setWord(int number, const std::string& word);
    // A tile showing `letter` has landed in the next target: right letters fill the row from
    // the right, wrong ones count as failed.
    bool tap(const std::string& letter);
    bool finished() const { return placeOfTheWord == int(letters.size()); }

    int wordNum = -1;
    std::string theWord;
    std::vector<std::string> letters;
    int placeOfTheWord = 0;
    int failed = 0;
};
