// A wrong answer is seen and heard, and the question can be heard again: in the sentence
// builder, the monsters, the brick breaker's question board and the football, each answered
// wrong by touch on the headless platform, with what shakes, what is heard after it in order,
// and what a tap on the game's "hear it again" sign says.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Objects/questionBoard.h"
#include "engine/Tween.h"
#include "states/BreakingBreaks.h"
#include "states/Monsters.h"
#include "states/Sentences.h"
#include "states/readLetters.h"
#include "support/BricksQuestion.h"
#include "support/HeadlessGame.h"

namespace {

struct Play {
    HeadlessGame h;
    std::vector<std::string> heard;
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            auto p = h.engine().audio.takePlayed();
            heard.insert(heard.end(), p.begin(), p.end());
        }
    }
    template <class S>
    S* screen() {
        return dynamic_cast<S*>(h.game().current_state);
    }
    void touch(int id, engine::TouchPhase phase, engine::Point p) { h.engine().stage.touch(id, phase, p); }
    // The topmost visible node of that name under the screen, or nullptr.
    engine::Node* named(const std::string& name) {
        std::function<engine::Node*(engine::Node&)> find = [&](engine::Node& n) -> engine::Node* {
            for (int i = n.numChildren() - 1; i >= 0; --i)
                if (auto* c = n.childAt(i); c->visible)
                    if (auto* hit = c->name == name ? c : find(*c)) return hit;
            return nullptr;
        };
        return find(*dynamic_cast<engine::Node*>(h.game().current_state));
    }
};

// `names` appear in `heard` in this order (other sounds may come between).
bool inOrder(const std::vector<std::string>& heard, const std::vector<std::string>& names) {
    auto at = heard.begin();
    for (const auto& n : names) {
        at = std::find(at, heard.end(), n);
        if (at == heard.end()) return false;
        ++at;
    }
    return true;
}

// --- the games, each brought to a question and answered wrong -------------------------------

bool sentenceDealt(Play& p) { return p.screen<Sentences>() && p.screen<Sentences>()->dealt(); }

engine::Node* sentenceWrong(Play& p) {
    auto* s = p.screen<Sentences>();
    const float W = float(p.h.game().stageW), H = float(p.h.game().stageH);
    const float off = 0.1f * SentencesRules::wordPlaceSize(W);
    const std::string n = std::to_string(s->rules.imageSetNumber);
    // The first word on the left, the last on the right: two words in a wrong place.
    const std::pair<std::string, int> lay[] = {{n + "A", 1}, {n + "B", 2}, {n + "C", 3}};
    for (const auto& [word, place] : lay)
        for (int k = 0; k < 3; ++k)
            if (s->card(k)->name == word) {
                const engine::Point from{s->card(k)->x, s->card(k)->y}, to = SentencesRules::placeCentre(place, W, H);
                p.touch(2, engine::TouchPhase::Began, from);
                p.frames(1);
                p.touch(2, engine::TouchPhase::Moved, {to.x + off, to.y});
                p.frames(1);
                p.touch(2, engine::TouchPhase::Ended, {to.x + off, to.y});
                p.frames(1);
            }
    p.h.tap(*p.named("checkButton"));
    p.h.until([&] { return s->rules.howManyFailedLocate == 1; }, 600);
    for (int k = 0; k < 3; ++k)
        if (s->card(k)->name == n + "C") return s->card(k);
    return nullptr;
}

bool monstersAsk(Play& p) {
    auto* m = p.screen<Monsters>();
    return m && m->allowTouch && !m->theOne.empty();
}

engine::Node* monsterWrong(Play& p) {
    for (auto* m : p.screen<Monsters>()->monstersArray)
        if (m->visible && m->name != p.screen<Monsters>()->theOne) {
            p.h.tap(*m);
            return m;
        }
    return nullptr;
}

bool questionOpen(Play& p) {
    auto* bb = p.screen<BreakingBreaks>();
    if (!bb || !bb->questionB || !bb->questionB->ready()) return false;
    if (!bb->questionB->visible) {
        aimAtQuestion(bb->rules);
        return false;
    }
    return true;
}

engine::Node* pictureWrong(Play& p) {
    auto* q = p.screen<BreakingBreaks>()->questionB;
    auto* wrong = q->imagesShown[size_t((q->rules.theWord + 1) % 4)];
    p.h.tap(*wrong);
    return wrong;
}

bool ballOnTheSpot(Play& p) {
    auto* f = p.screen<readLetters>();
    return f && f->ready() && f->rules().allowTouch && f->ball()->visible;
}

engine::Node* kickOut(Play& p) {
    auto& r = p.screen<readLetters>()->rules();
    const engine::Point down{r.g.kickX, r.g.kickY}, up{r.g.kickX + 150, r.g.kickY - 100};
    p.touch(1, engine::TouchPhase::Began, down);
    p.frames(1);
    p.touch(1, engine::TouchPhase::Moved, up);
    p.frames(1);
    p.touch(1, engine::TouchPhase::Ended, up);
    p.h.until([&] { return !r.ballIsRolling; }, 300);
    return nullptr;  // the ball's stop is what is seen
}

}  // namespace

TEST(WrongAnswerSigns, AWrongAnswerShowsOnWhatWasTappedAndTheQuestionCanBeHeardAgain) {
    struct Case {
        const char* game;
        int screen;
        std::function<bool(Play&)> ready;
        std::function<engine::Node*(Play&)> answerWrong;  // what shakes, nullptr for nothing
        std::function<std::vector<std::string>(Play&)> heardAfter;
        double listen;           // seconds to listen after the answer
        const char* askAgain;    // the node that says the question again, "" for none
        std::function<std::string(Play&)> saysAgain;
    };
    const Case cases[] = {
        {"sentences", Game::SENTENCES, sentenceDealt, sentenceWrong,
         [](Play&) { return std::vector<std::string>{"Tryagain"}; }, 0.5, "speaker",
         [](Play&) { return std::string("sentences/instructions"); }},
        {"monsters", Game::MONSTERS, monstersAsk, monsterWrong,
         [](Play& p) {
             return std::vector<std::string>{"Tryagain", "monsters/" + p.screen<Monsters>()->theOne};
         },
         2.0, "trumpet", [](Play& p) { return "monsters/" + p.screen<Monsters>()->theOne; }},
        {"question board", Game::BREAKINGBREAKS, questionOpen, pictureWrong,
         [](Play&) { return std::vector<std::string>{"Tryagain"}; }, 0.5, "questionSpeaker",
         [](Play&) { return std::string("breakingBreaks/Blocks2"); }},
        {"football, first miss with the target lit", Game::READlETTERS, ballOnTheSpot, kickOut,
         [](Play&) { return std::vector<std::string>{"footBall/miss"}; }, 0.3, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        Play p;
        ASSERT_TRUE(p.h.startedOnTheMap());
        p.h.game().changeState(c.screen);
        ASSERT_TRUE(p.h.until([&] { return c.ready(p); }, 60 * 30));
        p.frames(1);
        p.heard.clear();

        engine::Node* tapped = c.answerWrong(p);
        p.frames(3);
        auto& tweens = p.h.engine().tweens;
        if (tapped) {
            EXPECT_TRUE(tweens.isTweening(*tapped)) << "it shakes";
            EXPECT_LT(tapped->alpha, 1.0f) << "and dims";
        }
        const auto wanted = c.heardAfter(p);
        p.frames(int(c.listen * 60));
        EXPECT_TRUE(inOrder(p.heard, wanted)) << "heard " << testing::PrintToString(p.heard);
        if (tapped) {
            EXPECT_FALSE(tweens.isTweening(*tapped)) << "a short sign";
            EXPECT_FLOAT_EQ(tapped->alpha, 1.0f);
        }

        if (!*c.askAgain) continue;
        auto* sign = p.named(c.askAgain);
        ASSERT_NE(sign, nullptr);
        const std::string again = c.saysAgain(p);
        p.heard.clear();
        p.h.tap(*sign);
        p.frames(3);
        EXPECT_TRUE(inOrder(p.heard, {again})) << "heard " << testing::PrintToString(p.heard);
    }
}
