// The leaf node kinds: picture, button, solid quad, bitmap-font text fitted to its box,
// system-font text (shaped, right-to-left aware) and vector shapes. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

// A texture or atlas region. `blend = false` draws it opaque (backgrounds that cover the stage).
class Image : public Node {
public:
    explicit Image(TextureRegion texture);
    void setTexture(TextureRegion texture);  // keeps scale; size follows the new picture
    const TextureRegion& texture() const { return texture_; }
    Color color;        // tint multiplied into the picture
    bool blend = true;
    const char* kind() const override { return "image"; }
    std::string textureName() const override { return texture_.name; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;

protected:
    Rect contentRect() const override;

private:
    TextureRegion texture_;
};

// A picture that reports a tap: a touch that begins on it and ends inside it. While pressed it
// shows itself slightly smaller, as a finger expects.
class Button : public Image {
public:
    Button(TextureRegion up, std::function<void()> onTap = {});
    std::function<void()> onTap;
    bool enabled = true;
    const char* kind() const override { return "button"; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;
    bool pressed() const { return pressed_; }

protected:
    void handleTouch(const TouchEvent& e) override;

private:
    bool pressed_ = false;
    int touchId_ = -1;  // the finger that pressed it; other fingers neither press nor tap
};

class Quad : public Node {
public:
    Quad(float w, float h, Color c = {});
    Color color;
    bool blend = true;
    void resize(float w, float h) { w_ = w; h_ = h; }
    const char* kind() const override { return "quad"; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;

protected:
    Rect contentRect() const override { return {0, 0, w_, h_}; }

private:
    float w_, h_;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// What both kinds of text share: the words, their size and colour, and the box they are aligned
// in, which is the node's content rectangle.
class TextBox : public Node {
public:
    std::string text;
    float fontSize;
    Color color;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    void resizeBox(float w, float h) { w_ = w; h_ = h; }
    std::string textValue() const override { return text; }

protected:
    TextBox(float boxW, float boxH, std::string text, float fontSize, Color color)
        : text(std::move(text)), fontSize(fontSize), color(color), w_(boxW), h_(boxH) {}
    Rect contentRect() const override { return {0, 0, w_, h_}; }
    float w_, h_;
};

// Text in a registered bitmap font, laid out left to right at the font's nominal size (or
// `fontSize` if set) and scaled down, never up, to fit its box. Hebrew for these fields is stored
// in display order (reversed) by the caller. The box is the node's content rectangle.
class BitmapText : public TextBox {
public:
    BitmapText(const class FontRegistry& fonts, float boxW, float boxH, std::string text, std::string face,
               float fontSize = -1, Color color = {});
    std::string face;
    const char* kind() const override { return "text"; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;

private:
    const FontRegistry& fonts_;
};

// Text in a TrueType system font ("Verdana" maps to DejaVu Sans), shaped with HarfBuzz and laid
// out by the Unicode bidirectional rules, so Hebrew is given in logical order. Wraps at the box.
class SystemText : public TextBox {
public:
    SystemText(float boxW, float boxH, std::string text, float fontSize, Color color = {},
               std::string fontName = "Verdana");
    std::string fontName;
    bool bold = false;
    const char* kind() const override { return "systemtext"; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;
};

// Vector drawing: thick lines, rectangle outlines, filled rectangles and circles, in local space.
class Shape : public Node {
public:
    void clear() { items_.clear(); }
    void line(Point a, Point b, float thickness, Color c);
    void rectOutline(Rect r, float thickness, Color c);
    void fillRect(Rect r, Color c);
    void fillCircle(Point centre, float radius, Color c);
    const char* kind() const override { return "shape"; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;

    struct Item {
        enum Kind { Line, RectOutline, FillRect, Circle } kind;
        Point a, b;
        float size;
        Color color;
    };
    const std::vector<Item>& items() const { return items_; }

protected:
    Rect contentRect() const override;

private:
    std::vector<Item> items_;
};

}  // namespace engine
