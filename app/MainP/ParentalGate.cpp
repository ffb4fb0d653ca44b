/*
 * Holds one drawn question in open_ from just before its alert is shown until the alert's callback
 * runs. That single value turns away a second request and lets answer() recognise its own alert.
 * Buttons are added in the order of the answers, so the pressed button's index is compared
 * directly with the correct one.
 */
#include "MainP/ParentalGate.h"

#include <string>

#include "MainP/AppSettings.h"

ParentalGate::ParentalGate(engine::Engine& engine) : engine_(engine) {
    engine_.answerGate = [this](bool right) { return answer(right); };
}

ParentalGate::~ParentalGate() { engine_.answerGate = {}; }

bool ParentalGate::enabled() const { return AppSettings::parentalGate(engine_.settings); }

void ParentalGate::ask(std::function<void()> then, std::function<void()> refused) {
    if (!enabled()) {
        if (then) then();
        return;
    }
    if (open_ || !engine_.alerts.supported()) {
        if (refused) refused();
        return;
    }
    open_ = ParentalGateRules::draw([this] { return engine_.random.random(); });
    engine::AlertRequest request{kTitle, open_->text, {}};
    for (int n : open_->answers) request.buttons.push_back(std::to_string(n));
    const int correct = open_->correct;
    engine_.alerts.show(request, life_.bind<int>([this, correct, then = std::move(then), refused = std::move(refused)](int k) {
        // Cleared before the callback runs, so that next() can itself ask a new question.
        open_.reset();
        const auto& next = k == correct ? then : refused;
        if (next) next();
    }));
}

bool ParentalGate::answer(bool right) {
    const engine::AlertRequest* top = engine_.alerts.top();
    if (!open_ || !top || top->title != kTitle || top->message != open_->text) return false;
    // The wrong press takes the next button round: with correct = 2 it is (2 + 1) % 3 = 0.
    const int k = right ? open_->correct : (open_->correct + 1) % 3;
    return engine_.alerts.press(k);
}
