// SPDX-License-Identifier: MIT
// Rect transform layout under a canvas: anchors, pivots and stretching in screen pixels, the
// canvas's scale at other screen sizes, and what parent changes and re-parenting keep.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "tests/platform/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using platform::Canvas;
using platform::RectTransform;
using platform::Screen;

// Compares positions and sizes for tests that place rect transforms under a canvas and work out by
// hand where they must land. The default screen is 1080 x 1920 at scale 1, so canvas units equal
// pixels unless a test changes the resolution. Elements start anchored to their parent's centre,
// and tests then change anchors, pivot, size or parent and read back both the anchored position
// and the world corners. Agreement of those two views is what most checks come down to. The
// tolerance of a thousandth of a unit absorbs float rounding in the transform chain.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }

class Layout : public CanvasTest {};

TEST_F(Layout, AnchorsPivotsAndStretchPlaceElementsInScreenPixels) {
  Canvas& canvas = MakeCanvas();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.f);
  auto* canvasRect = canvas.GetGameObject().GetComponent<RectTransform>();
  ExpectNear(canvasRect->Size(), {1080, 1920}, "canvas size");
  // The canvas's own position is its centre, so child offsets from centred anchors count from
  // (540, 960).
  ExpectNear(XY(canvas.GetTransform().Position()), {540, 960}, "canvas at the screen's centre");

  // For "top right corner" the anchor is at (1080, 1920). The offset (-10, -20) puts the pivot at
  // (1070, 1900), and with pivot (1, 1) the 100 x 50 box extends left and down to (970, 1850). For
  // "stretched with margins" the span of 1080 x 1920 plus (-100, -200) gives 980 x 1720, which
  // leaves 50 at each side and 100 at top and bottom.
  const struct {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    glm::vec2 lowerLeft, upperRight;  // screen pixels
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910}, {640, 1010}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {970, 1850}, {1070, 1900}},
      {"bottom left pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {30, 40}, {30, 40}, {130, 90}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {50, 100}, {1030, 1820}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {0, 0}, {1080, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rect = MakeElement(canvas, c.name, {0, 0}, {100, 100});
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchored);
    // Corners run from the lower left by way of the upper left and upper right to the lower right,
    // so 0 and 2 are the opposite ends of the box.
    const auto corners = rect.GetWorldCorners();
    ExpectNear(XY(corners[0]), c.lowerLeft, "lower left");
    ExpectNear(XY(corners[2]), c.upperRight, "upper right");
    ExpectNear(rect.AnchoredPosition(), c.anchored, "anchored position read back");
    // The object's world position is the pivot's place on the screen.
    ExpectNear(XY(rect.GetTransform().Position()), c.lowerLeft + (c.upperRight - c.lowerLeft) * c.pivot, "pivot");
  }
}

TEST_F(Layout, TheCanvasScalesItsReferenceResolutionToAnyScreen) {
  // Match 0 takes the ratio of the widths, 1 that of the heights, against a reference of 1080 x
  // 1920. A 1080 x 1080 screen has ratios 1 and 0.5625; halfway, the geometric blend gives 0.75
  // where a plain average would give 0.78125.
  const struct {
    int width, height;
    float match;
    float scale;
  } cases[] = {
      {1080, 1920, 0.5f, 1.f},    {540, 960, 0.5f, 0.5f},    {2160, 3840, 0.f, 2.f}, {1080, 1080, 0.f, 1.f},
      {1080, 1080, 1.f, 0.5625f}, {1080, 1080, 0.5f, 0.75f},  // the geometric blend: sqrt(1 x 0.5625)
  };
  Canvas& canvas = MakeCanvas();
  RectTransform& corner = MakeElement(canvas, "Corner", {-10, -10}, {100, 100});
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-10, -10});
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} x {}, match {}", c.width, c.height, c.match));
    canvas.matchWidthOrHeight = c.match;
    // The last three rows share one screen size, so no resize would bring in their new match;
    // without this call the scale would stay at that of the row before.
    canvas.Refresh();  // a changed match is picked up when asked (for the screen of then)
    Screen::SetResolution(c.width, c.height);
    Frames(1);  // a changed screen size by the canvas itself, in the next frame
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
    // The size in canvas units grows as the scale shrinks: 1080 x 1080 at 0.5625 is 1920 x 1920
    // units.
    ExpectNear(canvas.GetGameObject().GetComponent<RectTransform>()->Size(), glm::vec2(c.width, c.height) / c.scale,
               "canvas size in canvas units");
    // The corner element keeps its anchored position: 10 canvas units in from the top right.
    ExpectNear(corner.AnchoredPosition(), {-10, -10}, "anchored position");
    // Ten units become 10 x scale pixels: at scale 2 on 2160 x 3840 the corner is at (2140, 3820).
    ExpectNear(XY(corner.GetWorldCorners()[2]), glm::vec2(c.width, c.height) - glm::vec2(10.f * c.scale),
               "upper right on screen");
  }
}

TEST_F(Layout, ParentChangesKeepTheAnchoredPositionsOfEverythingBelow) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = MakeElement(canvas, "Panel", {0, 0}, {400, 400});
  RectTransform& child = MakeElement(panel, "Child", {0, 0}, {50, 50});
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  child.SetAnchoredPosition({25, -25});
  RectTransform& stretched = MakeElement(panel, "Stretched", {0, 0}, {0, 0});
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  stretched.SetSizeDelta({0, 0});
  // Hangs below the stretched element, so a change of the panel has to pass through two levels to
  // reach it.
  RectTransform& grandchild = MakeElement(stretched, "Grandchild", {0, 0}, {10, 10});
  grandchild.SetAnchorMin({1, 0});
  grandchild.SetAnchorMax({1, 0});
  grandchild.SetAnchoredPosition({-5, 5});

  // The panel spans (340, 760) to (740, 1160). The child's centre is 25 in from its top left
  // corner and its half size is 25, so their corners coincide.
  ExpectNear(XY(child.GetWorldCorners()[1]), {340, 1160}, "child at the panel's top left");
  // The panel grows around its centred pivot and now spans (240, 860) to (840, 1060). Anchored
  // positions must stay the same while the world positions follow the moved corners.
  panel.SetSizeDelta({600, 200});
  ExpectNear(child.AnchoredPosition(), {25, -25}, "child anchored");
  ExpectNear(XY(child.GetWorldCorners()[1]), {240, 1060}, "child follows the top left corner");
  ExpectNear(stretched.Size(), {600, 200}, "stretched child grows with the panel");
  ExpectNear(grandchild.AnchoredPosition(), {-5, 5}, "grandchild anchored");
  ExpectNear(XY(grandchild.GetWorldCorners()[3]), {840, 860}, "grandchild at the bottom right");

  // The pivot stays at the anchor, (540, 960), and the 600 x 200 box now extends up and right from
  // it, to (1140, 1160).
  panel.SetPivot({0, 0});  // the panel's rectangle moves around its new pivot
  ExpectNear(panel.AnchoredPosition(), {0, 0}, "panel anchored");
  ExpectNear(XY(panel.GetWorldCorners()[0]), {540, 960}, "panel's lower left at its pivot");
  ExpectNear(XY(child.GetWorldCorners()[1]), {540, 1160}, "child still at the panel's top left");

  panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  ExpectNear(panel.Size(), {300, 200}, "size along one axis");
  // The panel is 200 high, so a height of 50 is stored as 50 - 200 = -150. The horizontal axis is
  // not touched and keeps its delta of 0.
  stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  ExpectNear(stretched.SizeDelta(), {0, -150}, "stretched: the size beyond the anchors' span");
}

TEST_F(Layout, ReparentingKeepsTheWorldPoseAndScaleRotationAreTheTransforms) {
  Canvas& canvas = MakeCanvas();
  RectTransform& left = MakeElement(canvas, "Left", {-300, 0}, {200, 200});
  RectTransform& right = MakeElement(canvas, "Right", {300, 200}, {200, 200});
  RectTransform& coin = MakeElement(left, "Coin", {50, 50}, {20, 20});
  ExpectNear(XY(coin.GetTransform().Position()), {290, 1010}, "coin on screen");

  // With true the world position is kept and the anchored position worked out anew: the new
  // parent's centre is at (840, 1160), and (290, 1010) minus that is (-550, -150).
  coin.GetTransform().SetParent(&right.GetTransform(), true);
  ExpectNear(XY(coin.GetTransform().Position()), {290, 1010}, "coin stays where it was");
  ExpectNear(coin.AnchoredPosition(), {-550, -150}, "anchored position in the new parent");

  // Moving it by world position and by anchored position are the same thing.
  coin.GetTransform().SetPosition({840, 1160, 0});
  ExpectNear(coin.AnchoredPosition(), {0, 0}, "moved onto the new parent's centre");

  // The coin sits on the parent's pivot at this point, so scaling and turning the parent must not
  // move it.
  right.GetTransform().SetLocalScale({2, 2, 1});
  right.GetTransform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(XY(coin.GetTransform().Position()), {840, 1160}, "the pivot stays");
  // The offset (10, 0) is doubled to (20, 0) and turned by 90 degrees to (0, 20), which takes the
  // coin from (840, 1160) to (840, 1180).
  coin.SetAnchoredPosition({10, 0});
  ExpectNear(XY(coin.GetTransform().Position()), {840, 1180}, "turned and doubled by the parent");
  ExpectNear(coin.AnchoredPosition(), {10, 0}, "anchored position is in the parent's units");
}

TEST_F(Layout, AFreshElementTakesItsObjectsPositionAsItsAnchoredPosition) {
  Canvas& canvas = MakeCanvas();
  platform::GameObject& object = Scene().CreateGameObject("Placed");
  // The object is inactive while the component is added and its anchors are set, so the layout has
  // to be right before the element first wakes.
  object.SetActive(false);
  object.GetTransform().SetParent(&canvas.GetTransform(), false);
  // Local zero is the canvas's centre, (540, 960) on the screen. Moving the anchors to the lower
  // left must carry the object there with its anchored position still zero, and not turn the
  // distance into an offset of (540, 960).
  object.GetTransform().SetLocalPosition({0, 0, 0});
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  ExpectNear(rect.AnchoredPosition(), {0, 0}, "anchored at its anchor, not at the parent's centre");
  ExpectNear(XY(rect.GetTransform().Position()), {0, 0}, "at the screen's lower left");
  // Activation must not take the position over a second time, now that the anchors are no longer
  // centred.
  object.SetActive(true);
  ExpectNear(rect.AnchoredPosition(), {0, 0}, "waking changes nothing");
}

}  // namespace
}  // namespace canvas_test
