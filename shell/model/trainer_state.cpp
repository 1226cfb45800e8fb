/*
 * Fills the window's elements, boxes and lines from a program's table, and says their captions
 * again when the language changes. Say stores each caption together with its phrase, and Say_Again
 * later uses that phrase to translate the caption.
 */
#include "trainer_state.h"

Trainer_State::Trainer_State(const Program_Table& table) : table_(table) {
    Say(window, {table.window_caption});
    for (const Control_Row& row : table.controls) {
        Element& element = (*this)[row.name];
        Say(element, {row.caption});
        element.back = row.back;
        element.text = row.text;
    }
    boxes.reserve(table.boxes.size());
    for (const Box_Row& row : table.boxes) {
        Element& box = boxes.emplace_back();
        Say(box, {row.caption});
        box.back = row.back;
    }
    lines.reserve(table.lines.size());
    for (const Line_Row& row : table.lines) {
        lines.push_back(row.colour);
    }
}

void Trainer_State::Say(Element& element, const Phrase& phrase) {
    element.caption = Text(phrase);
    element.phrase = phrase;
}

void Trainer_State::Say_Again(Element& element, Language language) {
    if (element.phrase.Empty()) {
        return;
    }
    // The caption may be in either language, so both are tried: "真" matches the Japanese text of
    // its phrase and becomes "true" for English. A match also proves that the caption still
    // belongs to the phrase.
    for (const Language said : {Language::Japanese, Language::English}) {
        if (element.caption == Translate(said, element.phrase)) {
            element.caption = Translate(language, element.phrase);
            return;
        }
    }
    // A caption written since without its phrase (a number, a file name, an
    // empty status line) is no longer the phrase's.
    element.phrase = {};
}

void Trainer_State::Set_Language(Language language) {
    // Must be set first, because Say_Again translates into language_.
    language_ = language;
    Say_Again();
}

void Trainer_State::Say_Again() {
    const auto say_again = [&](Element& element) { Say_Again(element, language_); };
    say_again(window);
    for (Element& element : elements_) {
        say_again(element);
    }
    for (Element& box : boxes) {
        say_again(box);
    }
}
