/*
 * Keeps the words short enough to ask and draws each question from a copy of them, so a question
 * uses up no candidates. Only exclude() shrinks the lasting list.
 */
#include "Objects/QuestionRules.h"

#include <algorithm>

QuestionRules::QuestionRules(std::vector<PictureWord> table) {
    for (auto& e : table)
        if (utf8Letters(e.word).size() <= size_t(currentLevelNumberOfLetters)) short_.push_back(std::move(e));
}

void QuestionRules::setWordAndImages(const Random& random) {
    imagesNow.clear();
    auto left = short_;
    for (int k = 0; k < howMayImagesNow && !left.empty(); ++k) {
        const size_t pick = size_t(random() * double(left.size()));
        imagesNow.push_back(left[pick]);
        left.erase(left.begin() + long(pick));
        const std::string initial = utf8Letters(imagesNow.back().word).front();
        // This removes the rest with the same initial, so the next pick must differ. Words must
        // not be empty, or front() has nothing to return.
        std::erase_if(left, [&](const PictureWord& e) { return utf8Letters(e.word).front() == initial; });
    }
    // With three pictures a draw of 0.9 gives int(3.6) = 3, which is cut to 2, the last valid
    // position.
    theWord = imagesNow.empty() ? 0 : std::min(int(random() * howMayImagesNow), int(imagesNow.size()) - 1);
}

void QuestionRules::exclude(const std::string& code) {
    std::erase_if(short_, [&](const PictureWord& e) { return e.code == code; });
}
