// What the progress page says, from the learning log: how sure the child is of each letter, the
// words missed most, and the minutes in front on each of the last days. Plain functions.
#pragma once
#include <string>
#include <vector>

#include "Objects/LearningLog.h"

namespace learningsummary {

enum class Sureness { NotMet, Learning, Known };

// From the last answers of the letter in every game: known when at least kKnownAnswers of them
// are there and no more than one in five is wrong; learning when any are there.
constexpr int kKnownAnswers = 4;
Sureness letter(const LearningLog& log, int number);

struct Missed {
    std::string word;
    long long wrong = 0, right = 0;
};
// The words (and sentences, by their number) answered wrongly at least once, most wrong first.
std::vector<Missed> mostMissed(const LearningLog& log, size_t most);

// Minutes in front on each of the `count` days up to today, oldest first.
std::vector<int> minutesPerDay(const LearningLog& log, int today, int count);

}  // namespace learningsummary
