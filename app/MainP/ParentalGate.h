// The question a grown-up answers before the app sends anyone out of it (a store page, a sibling
// app, the share sheet, rating): drawn with the alert service, three answers as its buttons.
// The right answer runs what was asked for; a wrong one, or closing it, runs nothing. Off when the
// setting "parentalGate" says so. Owned by ExitFlow; main thread only.
#pragma once
#include <functional>
#include <optional>

#include "MainP/ParentalGateRules.h"
#include "engine/Engine.h"

class ParentalGate {
public:
    static constexpr const char* kTitle = "שאלה להורים";

    explicit ParentalGate(engine::Engine& engine);
    ~ParentalGate();

    // Runs then() after a right answer, or at once when the gate is off; refused() after a wrong
    // one or none. Without an alert service the question cannot be asked, so it is refused; so is
    // a request while a question is open (that one is modal over it).
    void ask(std::function<void()> then, std::function<void()> refused = {});

    bool enabled() const;
    bool open() const { return open_.has_value(); }
    const ParentalGateRules::Question* question() const { return open_ ? &*open_ : nullptr; }
    // Answers the open question rightly or wrongly (the automation's `gate pass|fail`); false when
    // no question of this gate is the topmost alert.
    bool answer(bool right);

private:
    engine::Engine& engine_;
    std::optional<ParentalGateRules::Question> open_;
    engine::Lifetime life_;
};
