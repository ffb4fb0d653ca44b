/*
 * Fills a fixed row of letter images that is built once and reused for each word. createWord hides
 * the whole row, splits the word into pointed letters and dresses one slot per letter through the
 * picture lookup handed to the constructor.
 */
#include "Objects/breakingBreaksWordElement.h"

#include "Objects/PictureWords.h"

namespace {
constexpr float kLetterRatio = 2.04166f;  // height / width
}

breakingBreaksWordElement::breakingBreaksWordElement(Pictures pictures, float letterW)
    : letterW(letterW), pictures_(std::move(pictures)) {
    name = "wordElement";
    touchable = false;
    for (int j = 0; j < kSlots; ++j) {
        auto* s = add<engine::Image>(pictures_("א"));
        s->setSize(letterW, kLetterRatio * letterW);
        // Slot 0 stands at 9 letter widths and slot 7 at 2, so the letters begin well to the right
        // of this node's own x.
        s->x = float(9 - j) * letterW;
        s->visible = false;
        slots.push_back(s);
    }
}

void breakingBreaksWordElement::createWord(const std::string& word) {
    for (auto* s : slots) s->visible = false;
    const auto letters = pointedLetters(word);
    for (size_t j = 0; j < letters.size() && j < slots.size(); ++j) {
        auto* s = slots[j];
        // A pointed letter has a picture of its own; one the atlas lacks shows the bare letter.
        engine::TextureRegion picture = pictures_(letters[j]);
        if (!picture) picture = pictures_(utf8Letters(letters[j]).front());
        s->setTexture(picture);
        s->setSize(letterW, kLetterRatio * letterW);
        s->name = letters[j];
        s->visible = true;
    }
}
