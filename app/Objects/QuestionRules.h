// The picture-word question as plain state: four entries of the dictionary with words of at most
// three letters and four different first letters, and which of them is shown as the word. The
// random source comes in from the caller.
#pragma once
#include <functional>
#include <vector>

#include "Objects/PictureWords.h"

struct QuestionRules {
    using Random = std::function<double()>;  // uniform in [0, 1)

    static constexpr int currentLevelNumberOfLetters = 3;
    static constexpr int howMayImagesNow = 4;

    explicit QuestionRules(std::vector<PictureWord> table);

    std::vector<PictureWord> imagesNow;  // positions 0 (right) to 3 (left)
    int theWord = 0;

    // A new question. Fewer than four entries only when the table has fewer initials to offer.
    void setWordAndImages(const Random& random);
    const PictureWord& shown() const { return imagesNow[size_t(theWord)]; }
    bool isRight(int position) const { return position == theWord; }
    // An entry whose picture cannot be shown is never asked again.
    void exclude(const std::string& code);
    // The candidates a question is drawn from: the words short enough.
    const std::vector<PictureWord>& candidates() const { return short_; }

private:
    std::vector<PictureWord> short_;
};
