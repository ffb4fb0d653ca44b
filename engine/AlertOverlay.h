// The windowed AlertService: a modal alert drawn by the engine on the stage's overlay, in the
// look of a light platform alert (dimmed backdrop, white rounded card, bold title, message, a row
// of text buttons with separators). Text goes through SystemText, so Hebrew is shaped and laid
// out right to left; for right-to-left texts the buttons run from the right, in reading order.
// While an alert is open its backdrop takes every touch before the scene. The choice reaches the
// app through the MainQueue. Owned by the WindowedPlatform; main thread only. Built before the
// Engine and attached to it right after.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Services.h"

namespace engine {

class Engine;
class Node;
class TextCache;

class AlertOverlay : public AlertService {
public:
    // measure, when given, sizes the card to the wrapped message; otherwise it is estimated.
    void attach(Engine& engine, TextCache* measure = nullptr) {
        engine_ = &engine;
        measure_ = measure;
    }
    bool supported() const override { return true; }
    void show(const AlertRequest& alert, std::function<void(int)> onButton) override;
    const AlertRequest* top() const override { return open_.empty() ? nullptr : &open_.back().request; }
    bool press(int k) override;
    bool dismiss() override;

    // The button cells of the topmost alert, in the order of its buttons (tests tap them).
    std::vector<Node*> buttonNodes() const;
    static bool rightToLeft(const AlertRequest& a);
    // The alert's look on a W x H stage, without any touch handling (the headless screenshots
    // draw open alerts with it). cells, when given, receives the button cells in button order.
    static std::unique_ptr<Node> makeView(const AlertRequest& alert, float W, float H, TextCache* measure,
                                          std::vector<Node*>* cells = nullptr);

private:
    struct Open {
        AlertRequest request;
        std::function<void(int)> onButton;
        Node* view;
        std::vector<Node*> buttons;
    };
    void choose(Node* view, int k);
    static float textHeight(TextCache* measure, const std::string& text, float size, bool bold, float boxW);

    Engine* engine_ = nullptr;
    TextCache* measure_ = nullptr;
    std::vector<Open> open_;  // bottom to top
};

}  // namespace engine
