/*
 * Each function makes one fresh pass over the log's entries or days and changes nothing in it, so
 * a result describes the log only as it stood at the call.
 */
#include "Objects/LearningSummary.h"

#include <algorithm>

namespace learningsummary {

Sureness letter(const LearningLog& log, int number) {
    const std::string item = LearningLog::letter(number);
    int answers = 0, wrong = 0;
    for (const auto& e : log.entries()) {
        if (e.item != item) continue;
        answers += int(e.recent.size());
        wrong += int(std::count(e.recent.begin(), e.recent.end(), '0'));
    }
    if (answers == 0) return Sureness::NotMet;
    // Whole-number form of the one-in-five limit: 1 wrong of 5 gives 5 <= 5, Known; 1 of 4 gives 5
    // > 4, Learning.
    return answers >= kKnownAnswers && wrong * 5 <= answers ? Sureness::Known : Sureness::Learning;
}

std::vector<Missed> mostMissed(const LearningLog& log, size_t most) {
    std::vector<Missed> out;
    for (const auto& e : log.entries()) {
        const bool word = e.item.rfind("word/", 0) == 0;
        if ((!word && e.item.rfind("sentence/", 0) != 0) || e.wrong == 0) continue;
        const std::string shown = word ? e.item.substr(5) : e.item;
        // A word asked in several games has an entry for each, so their counts are summed here.
        auto it = std::find_if(out.begin(), out.end(), [&](const Missed& m) { return m.word == shown; });
        if (it == out.end()) out.push_back({shown, e.wrong, e.right});
        else {
            it->wrong += e.wrong;
            it->right += e.right;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Missed& a, const Missed& b) { return a.wrong > b.wrong; });
    if (out.size() > most) out.resize(most);
    return out;
}

std::vector<int> minutesPerDay(const LearningLog& log, int today, int count) {
    std::vector<int> out(size_t(std::max(count, 0)), 0);
    for (const auto& d : log.days()) {
        const int back = today - d.day;
        // Today takes the last slot; days outside the range are skipped. Seconds round to the
        // nearest minute: 89 gives 1, 90 gives 2.
        if (back >= 0 && back < count) out[size_t(count - 1 - back)] = int((d.seconds + 30) / 60);
    }
    return out;
}

}  // namespace learningsummary
