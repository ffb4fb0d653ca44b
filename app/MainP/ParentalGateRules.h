// The grown-ups' question before anything that leaves the app: a sum of two two-digit numbers
// written out in Hebrew words, with three answers in digits. Reading the words is the test; a
// first-grader who knows digits cannot read "שלושים ושבע" yet, let alone add it. Plain code.
#pragma once
#include <array>
#include <functional>
#include <string>

class ParentalGateRules {
public:
    struct Question {
        int a = 0, b = 0;
        std::string text;                // the question, in words
        std::array<int, 3> answers{};    // as the buttons show them, left to right in logical order
        int correct = 0;                 // index of a + b in answers
    };

    // The counting (feminine) form of 1..99, as a number is read aloud when adding: "שבע",
    // "שתים עשרה", "שלושים ושש". Empty outside 1..99.
    static std::string words(int n);
    // A question drawn with rnd() (uniform in [0, 1)): both numbers 21..49, neither a round ten;
    // the two wrong answers differ from the sum by ten and by one, so guessing the "round" or
    // the "near" one does not help, and the three lie in random order.
    static Question draw(const std::function<double()>& rnd);
};
