// SPDX-License-Identifier: MIT
// The interface's components in a template file: built with the file's values and references,
// laid out under the canvas, copied with every value, and bad values logged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/BuiltInComponents.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Selectable.h"
#include "platform/Templates.h"
#include "tests/platform/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using platform::Button;
using platform::CanvasGroup;
using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::Toggle;
using platform::ToggleGroup;
using ::testing::HasSubstr;

// Objects form a flat list and are joined into a tree by "parent" ids. A "$ref" gives an object's
// id and, if needed, which of its components is meant. The toggle refers to "tabCheck", which is
// listed after it, so references cannot be resolved while the list is still being read in order.
constexpr const char* kWindow = R"({
  "objects": [
    {"id": "canvas", "name": "UiCanvas",
     "components": [
       {"$type": "Platform.RectTransform"},
       {"$type": "Platform.Canvas", "referenceResolution": [540, 960], "matchWidthOrHeight": 1, "sortingOrder": 10}]},
    {"id": "window", "name": "Settings", "parent": "canvas",
     "components": [
       {"$type": "Platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"$type": "Platform.CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": true,
        "ignoreParentGroups": true},
       {"$type": "Platform.Image", "color": [0, 0, 0, 0.6]}]},
    {"id": "close", "name": "CloseButton", "parent": "window",
     "components": [
       {"$type": "Platform.RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
        "sizeDelta": [60, 40], "anchoredPosition": [-10, -20]},
       {"$type": "Platform.Image", "sprite": "UI/Close.sprite.json", "type": "Filled", "fillMethod": "Radial360",
        "fillOrigin": 2, "fillAmount": 0.75, "fillClockwise": false, "preserveAspect": true},
       {"$type": "Platform.Button", "interactable": false, "targetGraphic": {"$ref": "close", "component": "Platform.Image"}}]},
    {"id": "label", "name": "Title", "parent": "close",
     "components": [
       {"$type": "Platform.RectTransform"},
       {"$type": "Platform.Text", "text": "<color=#FF0000>Hi</color> <size=20>there</size>", "fontSize": 32,
        "alignment": "UpperRight", "richText": true, "raycastTarget": false, "color": [1, 1, 0, 1]}]},
    {"id": "tabs", "name": "Tabs", "parent": "window",
     "components": [{"$type": "Platform.RectTransform"}, {"$type": "Platform.ToggleGroup", "allowSwitchOff": true}]},
    {"id": "tab", "name": "SoundTab", "parent": "tabs", "position": [5, 6, 0],
     "components": [
       {"$type": "Platform.RectTransform"},
       {"$type": "Platform.Image"},
       {"$type": "Platform.Toggle", "isOn": true, "graphic": {"$ref": "tabCheck"}, "group": {"$ref": "tabs"}}]},
    {"id": "tabCheck", "name": "Check", "parent": "tab",
     "components": [{"$type": "Platform.RectTransform"}, {"$type": "Platform.Image"}]}
  ]})";

class Components : public CanvasTest {
 protected:
  void SetUp() override {
    // The base class comes first: it starts the engine and points the assets root at the temporary
    // folder. The component types are registered before any template is built, because the file
    // names them by "$type".
    CanvasTest::SetUp();
    platform::RegisterBuiltInComponents();
    WriteAsset("UI/Close.sprite.json", R"({"size": [16, 16], "shape": "cross"})");
    // Templates are asked for without folder or ending, so this file is loaded as "UI/Window".
    WriteAsset("Resources/UI/Window.prefab.json", kWindow);
  }

  template <class T>
  static T& Get(GameObject& root, const std::string& path) {
    // An empty path means the root itself. Find takes a path that starts below the root, so the
    // root's own name is never part of it.
    platform::Transform* t = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    T* c = t->GetGameObject().GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }

  // Every value the file gave, checked on a tree built from it (or copied from one).
  void ExpectFileValues(GameObject& root) {
    auto& canvas = Get<platform::Canvas>(root, "");
    EXPECT_EQ(canvas.referenceResolution, glm::vec2(540, 960));
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight, 1.f);
    EXPECT_EQ(canvas.sortingOrder, 10);
    // Width and height agree on this screen, 1080 / 540 and 1920 / 960 both being 2, so the scale
    // is 2 whichever one is matched.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.f) << "1920 pixels over 960 units";

    auto& group = Get<CanvasGroup>(root, "Settings");
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FALSE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(group.ignoreParentGroups);
    EXPECT_EQ(Get<Image>(root, "Settings").color, platform::Color(0, 0, 0, 0.6f));

    auto& closeRect = Get<RectTransform>(root, "Settings/CloseButton");
    EXPECT_EQ(closeRect.AnchorMin(), glm::vec2(1, 1));
    EXPECT_EQ(closeRect.Pivot(), glm::vec2(1, 1));
    EXPECT_EQ(closeRect.SizeDelta(), glm::vec2(60, 40));
    EXPECT_EQ(closeRect.AnchoredPosition(), glm::vec2(-10, -20));
    const auto corners = closeRect.GetWorldCorners();
    // Anchor and pivot are both the parent's top right corner, at (1080, 1920) pixels. The offset
    // of (-10, -20) units doubles to (-20, -40), which puts this corner at (1060, 1880).
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(1060, 1880)) << "10 and 20 units of 2 pixels in from the corner";

    auto& close = Get<Image>(root, "Settings/CloseButton");
    // ASSERT leaves this function before the null sprite would be dereferenced below; the calling
    // test still goes on.
    ASSERT_NE(close.sprite, nullptr);
    EXPECT_EQ(platform::Sprites::PathOf(*close.sprite), "UI/Close.sprite.json");
    EXPECT_EQ(close.type, Image::Type::Filled);
    EXPECT_EQ(close.fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(close.fillOrigin, 2);
    EXPECT_FLOAT_EQ(close.FillAmount(), 0.75f);
    EXPECT_FALSE(close.fillClockwise);
    EXPECT_TRUE(close.preserveAspect);
    auto& button = Get<Button>(root, "Settings/CloseButton");
    EXPECT_FALSE(button.Interactable());
    // The reference must lead to the very Image in this tree. Because the function also runs on
    // copies, the check fails if a copy still points at its original.
    EXPECT_EQ(button.targetGraphic.Get(), &close);

    auto& title = Get<Text>(root, "Settings/CloseButton/Title");
    // The colour and size tags are markup and do not count as text, so only "Hi there" remains.
    EXPECT_EQ(title.PlainText(), "Hi there");
    EXPECT_EQ(title.fontSize, 32);
    EXPECT_EQ(title.alignment, Text::Alignment::UpperRight);
    EXPECT_FALSE(title.raycastTarget);
    EXPECT_EQ(title.color, platform::Color(1, 1, 0, 1));

    auto& tabs = Get<ToggleGroup>(root, "Settings/Tabs");
    auto& tab = Get<Toggle>(root, "Settings/Tabs/SoundTab");
    EXPECT_TRUE(tabs.allowSwitchOff);
    EXPECT_TRUE(tab.IsOn());
    // The file names just the object "tabs"; the ToggleGroup on it is picked to suit the member's
    // type. The group must in turn list the toggle, so the link is checked from both ends.
    EXPECT_EQ(tab.Group(), &tabs);
    ASSERT_EQ(tabs.Toggles().size(), 1u);
    EXPECT_EQ(tab.graphic.Get(), &Get<Image>(root, "Settings/Tabs/SoundTab/Check"));
    // SoundTab gives "position": [5, 6, 0] and no "anchoredPosition"; x and y are carried over
    // into the latter.
    EXPECT_EQ(Get<RectTransform>(root, "Settings/Tabs/SoundTab").AnchoredPosition(), glm::vec2(5, 6))
        << "a file's position is the anchored position";
  }
};

TEST_F(Components, ATemplateBuildsEveryCanvasComponentAndACopyKeepsThem) {
  GameObject& root = platform::Templates::Instantiate("UI/Window", Scene());
  ExpectFileValues(root);
  // Built and woken: a touch on the close button finds it (its label lets the touch through).
  EXPECT_EQ(platform::EventSystem::Raycast({1030, 1860}), &Get<Image>(root, "Settings/CloseButton"));

  GameObject& copy = platform::Templates::Instantiate(root);
  ExpectFileValues(copy);
  EXPECT_EQ(Get<Toggle>(copy, "Settings/Tabs/SoundTab").Group(), &Get<ToggleGroup>(copy, "Settings/Tabs"))
      << "references inside the tree point into the copy";
  // Equal values alone would also pass if both names led to one object, so the two toggles must
  // have different addresses.
  EXPECT_NE(&Get<Toggle>(copy, "Settings/Tabs/SoundTab"), &Get<Toggle>(root, "Settings/Tabs/SoundTab"));
}

TEST_F(Components, BadValuesAreLoggedAndSafeOnesUsed) {
  // Each bad value meets one of two fates. Amounts beyond their range are clamped: fillAmount 3
  // becomes 1 and alpha -2 becomes 0. Values that cannot be used give way to a default: fillOrigin
  // 9 becomes 0 and fontSize -4 becomes 40.
  WriteAsset("Resources/UI/Bad.prefab.json", R"({
    "objects": [
      {"id": "root", "name": "Bad",
       "components": [
         {"$type": "Platform.RectTransform", "sizeDelta": [1e30, 5], "pivot": [2e6, 0]},
         {"$type": "Platform.Image", "sprite": "UI/Missing.png", "fillAmount": 3, "fillOrigin": 9},
         {"$type": "Platform.CanvasGroup", "alpha": -2}]},
      {"id": "text", "name": "Text", "parent": "root",
       "components": [{"$type": "Platform.RectTransform"}, {"$type": "Platform.Text", "fontSize": -4}]}
    ]})");
  // The capture has to exist before the template is built, because the complaints are logged
  // during that call.
  platform::ScopedLogCapture log(true);
  GameObject& root = platform::Templates::Instantiate("UI/Bad", Scene());
  auto& rect = Get<RectTransform>(root, "");
  // One bad number discards the whole pair: the 5 beside 1e30 is valid, yet the size becomes (100,
  // 100). The pivot likewise loses its valid 0.
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(100, 100));
  EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.5f));
  auto& image = Get<Image>(root, "");
  // A missing sprite file leaves the pointer null, but the Image is still built and its other
  // members are still read.
  EXPECT_EQ(image.sprite, nullptr);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.f);
  EXPECT_EQ(image.fillOrigin, 0);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>(root, "").alpha, 0.f);
  EXPECT_EQ(Get<Text>(root, "Text").fontSize, 40);
  // The lines are joined so that each name may turn up in any message, in any order; the wording
  // around it is not fixed here.
  std::string all;
  for (const auto& line : log.Lines()) all += line.text + "\n";
  for (const char* says : {"sizeDelta", "pivot", "UI/Missing.png", "fillAmount", "fillOrigin", "alpha", "fontSize"})
    EXPECT_THAT(all, HasSubstr(says));
}

}  // namespace
}  // namespace canvas_test
