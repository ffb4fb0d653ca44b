// Node geometry: transforms, bounds in the parent's space, setWidth/setHeight under scale and
// rotation, child order, and what drawing collects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Nodes.h"
#include "engine/RenderContext.h"

using namespace engine;

namespace {

TextureRegion picture(float w, float h) {
    return TextureRegion::whole(std::make_shared<Texture>(int(w), int(h)), "pic");
}

}  // namespace

TEST(Node, TransformIsTranslateRotateScaleAroundThePivot) {
    Node n;
    n.x = 100;
    n.y = 50;
    n.pivotX = 10;
    n.pivotY = 20;
    n.scaleX = 2;
    n.scaleY = 3;
    n.rotation = degrees(90);
    // The pivot lands on (x, y) whatever the scale and rotation: (10, 20) minus the pivot is (0,
    // 0), which neither can move.
    Point pivot = n.localTransform().apply({10, 20});
    EXPECT_NEAR(pivot.x, 100, 1e-4);
    EXPECT_NEAR(pivot.y, 50, 1e-4);
    // One unit right of the pivot, scaled by 2 and turned a quarter clockwise: 2 down.
    Point p = n.localTransform().apply({11, 20});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 52, 1e-4);
    // One unit below the pivot becomes 3 with scaleY, and a quarter turn clockwise points down to
    // the left: 100 - 3 = 97. Rotating before scaling would stretch by 2 instead and give 98.
    Point q = n.localTransform().apply({10, 21});
    EXPECT_NEAR(q.x, 97, 1e-4);
    EXPECT_NEAR(q.y, 50, 1e-4);
}

TEST(Node, StageCoordinatesGoThroughEveryAncestor) {
    Node root;
    Node* a = root.add<Node>();
    a->x = 10;
    a->setScale(2);
    Node* b = a->add<Node>();
    b->x = 5;
    b->rotation = degrees(180);
    // From the inside out: the half turn makes (1, 0) into (-1, 0), b's offset makes it 4, a's
    // scale 8 and a's offset 18.
    Point s = b->localToStage({1, 0});
    EXPECT_NEAR(s.x, 10 + 2 * (5 - 1), 1e-4);
    Point back = b->stageToLocal(s);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(Node, BoundsAreInTheParentsSpace) {
    struct Case {
        const char* what;
        float scaleX, scaleY, rotationDeg, pivotX, pivotY;
        // A quarter turn about the top left corner swings the 40 of height to the left, so x runs
        // from 200 - 40 = 160 and the size becomes 40 x 100. The flip covers 100 to 200, yet the
        // width stays positive. A pivot of (50, 20) moves the corner to (150, 80).
        Rect expected;
    };
    // A 100 x 40 picture placed at (200, 100).
    const Case cases[] = {
        {"plain", 1, 1, 0, 0, 0, {200, 100, 100, 40}},
        {"scaled", 0.5f, 2, 0, 0, 0, {200, 100, 50, 80}},
        {"pivot in the middle", 1, 1, 0, 50, 20, {150, 80, 100, 40}},
        {"quarter turn", 1, 1, 90, 0, 0, {160, 100, 40, 100}},
        {"flipped", -1, 1, 0, 0, 0, {100, 100, 100, 40}},
    };
    for (const Case& c : cases) {
        Image img(picture(100, 40));
        img.x = 200;
        img.y = 100;
        img.scaleX = c.scaleX;
        img.scaleY = c.scaleY;
        img.rotation = degrees(c.rotationDeg);
        img.pivotX = c.pivotX;
        img.pivotY = c.pivotY;
        Rect b = img.bounds();
        EXPECT_NEAR(b.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(b.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(b.w, c.expected.w, 1e-3) << c.what;
        EXPECT_NEAR(b.h, c.expected.h, 1e-3) << c.what;
    }
}

TEST(Node, SetWidthAndHeightReachTheirTargetUnderScaleAndRotation) {
    for (float deg : {0.0f, 30.0f, 45.0f, 120.0f}) {
        Image wide(picture(100, 40));
        wide.rotation = degrees(deg);
        wide.scaleY = 1.5f;
        // The width is that of the upright box around the turned picture, so both scales feed into
        // it. At 30 degrees it is 86.6 * scaleX + 30; reaching 150 takes a scaleX of about 1.39,
        // while simply multiplying by 150 / 116.6 would stop near 141.
        wide.setWidth(150);
        EXPECT_NEAR(wide.width(), 150, 1e-2) << deg;
        Image tall(picture(100, 40));
        tall.rotation = degrees(deg);
        // At 120 degrees the picture's width alone accounts for 86.6 of the height, so 90 is only
        // just within reach by changing scaleY. A target below 86.6 could not be met that way.
        tall.setHeight(90);
        EXPECT_NEAR(tall.height(), 90, 1e-2) << deg;
        EXPECT_FLOAT_EQ(tall.scaleX, 1) << deg;
    }
    Image flipped(picture(100, 40));
    flipped.scaleX = -1;
    flipped.setWidth(50);
    EXPECT_FLOAT_EQ(flipped.scaleX, -0.5f);  // keeps its mirror image
    EXPECT_FLOAT_EQ(flipped.width(), 50);
}

TEST(Node, ContainerBoundsCoverTheChildrenAndSetWidthScalesThemAll) {
    Node box;
    Quad* q1 = static_cast<Quad*>(box.add<Quad>(10, 10));
    Quad* q2 = static_cast<Quad*>(box.add<Quad>(10, 10));
    q1->x = 20;
    q2->x = 50;
    q2->y = 30;
    // The quads cover 20 to 30 and 50 to 60 across, 0 to 10 and 30 to 40 down. The box is their
    // union, 20 to 60 by 0 to 40, and does not stretch to take in the container's own origin.
    Rect lb = box.localBounds();
    EXPECT_FLOAT_EQ(lb.x, 20);
    EXPECT_FLOAT_EQ(lb.w, 40);
    EXPECT_FLOAT_EQ(lb.h, 40);
    box.setWidth(80);
    EXPECT_FLOAT_EQ(box.scaleX, 2);
    EXPECT_FLOAT_EQ(box.width(), 80);
    // Scaling works from the container's origin, so the gap before the first child doubles as
    // well, from 20 to 40.
    EXPECT_FLOAT_EQ(box.bounds().x, 40);

    Node empty;
    empty.x = 7;
    EXPECT_FLOAT_EQ(empty.width(), 0);
    // An empty container has width 0, so no factor can reach 100. The scale must stay at 1 rather
    // than come from a division by zero.
    empty.setWidth(100);  // nothing to scale
    EXPECT_FLOAT_EQ(empty.scaleX, 1);
}

TEST(Node, TrimmedPicturesMeasureUntrimmed) {
    TextureRegion r = picture(64, 64);
    r.region = {10, 10, 20, 30};
    // The 20 x 30 region is what the texture stores, the frame the full 40 x 50 picture. The
    // negative offsets mean that the stored part begins 5 right and 3 down inside it.
    r.frame = Rect{-5, -3, 40, 50};
    Image img(r);
    EXPECT_FLOAT_EQ(img.width(), 40);
    EXPECT_FLOAT_EQ(img.height(), 50);
    RenderContext ctx;
    img.draw(ctx, img.localTransform(), 1);
    ASSERT_EQ(ctx.batches().size(), 1u);
    // The picture is drawn inside its frame, at the trim offset.
    EXPECT_FLOAT_EQ(ctx.batches()[0].vertices[0].pos.x, 5);
    EXPECT_FLOAT_EQ(ctx.batches()[0].vertices[0].pos.y, 3);
    // The right edge is 5 + 20 = 25: the region is drawn at its own size, not stretched to the
    // frame's 40.
    EXPECT_FLOAT_EQ(ctx.batches()[0].vertices[2].pos.x, 25);
}

TEST(Node, ChildOrderOperations) {
    Node p;
    Node* a = p.add<Node>();
    Node* b = p.add<Node>();
    Node* c = p.add<Node>();
    a->name = "a";
    p.moveToTop(a);
    EXPECT_EQ(p.childAt(2), a);
    // The order was a, b, c, then b, c, a after moveToTop; now it is c, b, a. The highest index is
    // the top because later children are drawn over earlier ones.
    p.setChildIndex(c, 0);
    EXPECT_EQ(p.childAt(0), c);
    EXPECT_EQ(p.childIndex(b), 1);
    EXPECT_EQ(p.childByName("a"), a);
    // removeChild hands ownership to the caller. The node lives on in taken, which is why b can
    // still be used below and be added again.
    auto taken = p.removeChild(b);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(p.removeChild(b), nullptr);
    p.addChildAt(std::move(taken), 0);
    EXPECT_EQ(p.childAt(0), b);
    p.removeChildren();
    EXPECT_EQ(p.numChildren(), 0);
}

TEST(Node, DrawingSkipsHiddenNodesAndMultipliesAlpha) {
    Node root;
    root.alpha = 0.5f;
    Node* group = root.add<Node>();
    group->alpha = 0.5f;
    Quad* shown = static_cast<Quad*>(group->add<Quad>(10, 10, Color::rgb(0xff0000)));
    Quad* hidden = static_cast<Quad*>(group->add<Quad>(10, 10, Color::rgb(0x00ff00)));
    hidden->visible = false;
    (void)shown;
    RenderContext ctx;
    // draw takes the transform and alpha with the node's own already included, so the caller
    // passes root's. Root's 0.5 times the group's 0.5 is 0.25, and 255 * 0.25 rounds to 64;
    // applying root's alpha once more inside draw would give 32.
    root.draw(ctx, root.localTransform(), root.alpha);
    const auto batches = ctx.batches();
    ASSERT_EQ(batches.size(), 1u);
    const auto& batch = batches[0];
    // Four vertices are one quad, so the hidden one added nothing. Red stays at 255 below because
    // the fade is carried by alpha alone and not multiplied into the colour.
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.vertices[0].color.r, 255);
    EXPECT_EQ(batch.vertices[0].color.a, 64);
    EXPECT_TRUE(batch.blend);
}

TEST(Node, ConsecutiveItemsOfOneTextureShareABatch) {
    auto tex = std::make_shared<Texture>(64, 64);
    Node root;
    for (int i = 0; i < 5; ++i) root.add<Image>(TextureRegion::whole(tex));
    root.add<Quad>(5, 5);
    // This image has the texture of the first five but cannot join their batch: the quad between
    // them has to be drawn first, or overlapping items would come out in the wrong order.
    root.add<Image>(TextureRegion::whole(tex));
    Image* opaque = static_cast<Image*>(root.add<Image>(TextureRegion::whole(tex)));
    opaque->blend = false;
    Image* opaqueButFaded = static_cast<Image*>(root.add<Image>(TextureRegion::whole(tex)));
    opaqueButFaded->blend = false;
    opaqueButFaded->alpha = 0.3f;
    RenderContext ctx;
    root.draw(ctx, root.localTransform(), 1);
    ASSERT_EQ(ctx.batches().size(), 5u);
    // Five images at two triangles each make 5 * 6 = 30 indices.
    EXPECT_EQ(ctx.batches()[0].indices.size(), 30u);
    EXPECT_EQ(ctx.batches()[1].texture, nullptr);
    EXPECT_FALSE(ctx.batches()[3].blend);
    EXPECT_TRUE(ctx.batches()[4].blend);  // see-through cannot be opaque
}

TEST(Node, ShapesMeasureTheirStrokes) {
    Shape s;
    // The stroke straddles the edge, 2 on each side, so this covers 8 to 112 across and 8 to 62
    // down. The line adds 1 above and below y = 0 but nothing beyond its ends, which is why the
    // left edge is 0 and the top is -1.
    s.rectOutline({10, 10, 100, 50}, 4, Color::rgb(0));
    s.line({0, 0}, {20, 0}, 2, Color::rgb(0));
    Rect lb = s.localBounds();
    EXPECT_FLOAT_EQ(lb.x, 0);
    EXPECT_FLOAT_EQ(lb.y, -1);
    EXPECT_FLOAT_EQ(lb.right(), 112);
    EXPECT_FLOAT_EQ(lb.bottom(), 62);
}
