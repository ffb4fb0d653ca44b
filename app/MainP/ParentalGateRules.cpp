/*
 * Draws the two addends, writes the question from them and places the sum among two wrong answers.
 * All chance comes from the passed rnd(), so a fixed sequence of numbers gives the same question
 * again.
 */
#include "MainP/ParentalGateRules.h"

#include <algorithm>

namespace {

constexpr std::array<const char*, 10> kUnits = {"", "אחת", "שתיים", "שלוש", "ארבע", "חמש", "שש", "שבע", "שמונה", "תשע"};
constexpr std::array<const char*, 10> kTens = {"", "עשר", "עשרים", "שלושים", "ארבעים", "חמישים", "שישים", "שבעים", "שמונים", "תשעים"};

int pick(const std::function<double()>& rnd, int lo, int hi) {
    const int n = lo + int(rnd() * double(hi - lo + 1));
    // Keeps n within lo..hi even if rnd() should return exactly 1.
    return std::clamp(n, lo, hi);
}

int drawAddend(const std::function<double()>& rnd) {
    // 21..49 without 30 and 40: three tens of units minus the two round ones.
    int n = pick(rnd, 0, 26);
    n += 21;
    // The order matters, as the first step can push 39 on to 40: a draw of 18 gives 39, then 40,
    // then 41. A draw of 9 gives 30, then 31, and 26 ends at 49.
    if (n >= 30) ++n;
    if (n >= 40) ++n;
    return n;
}

}  // namespace

std::string ParentalGateRules::words(int n) {
    if (n < 1 || n > 99) return "";
    const int t = n / 10, u = n % 10;
    if (t == 0) return kUnits[size_t(u)];
    if (t == 1) {
        if (u == 0) return "עשר";
        // The teens take the short "שתים" and a feminine "עשרה".
        return std::string(u == 2 ? "שתים" : kUnits[size_t(u)]) + " עשרה";
    }
    if (u == 0) return kTens[size_t(t)];
    return std::string(kTens[size_t(t)]) + " ו" + kUnits[size_t(u)];
}

ParentalGateRules::Question ParentalGateRules::draw(const std::function<double()>& rnd) {
    Question q;
    q.a = drawAddend(rnd);
    q.b = drawAddend(rnd);
    const int sum = q.a + q.b;
    q.text = "כמה הם " + words(q.a) + " ועוד " + words(q.b) + "?";
    // For 21 + 37 = 58 the wrong answers are 57 or 59, and 48 or 68, so no two buttons ever match.
    const int near = rnd() < 0.5 ? sum - 1 : sum + 1;
    const int ten = rnd() < 0.5 ? sum - 10 : sum + 10;
    q.correct = pick(rnd, 0, 2);
    std::array<int, 2> wrong = {near, ten};
    if (rnd() < 0.5) std::swap(wrong[0], wrong[1]);
    // w moves on only at the slots that do not hold the sum.
    for (int i = 0, w = 0; i < 3; ++i) q.answers[size_t(i)] = i == q.correct ? sum : wrong[size_t(w++)];
    return q;
}
