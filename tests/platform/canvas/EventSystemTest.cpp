// SPDX-License-Identifier: MIT
// The event system through real frames: which target a touch hits (the topmost, through canvas
// groups, invisible targets, scaled and turned elements), the clicks it makes, toggles in a
// group, the pointer-over-interface answer that the game's input asks, and the link of a label
// under a tap.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Selectable.h"
#include "platform/TextLayout.h"
#include "tests/platform/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using platform::Button;
using platform::Canvas;
using platform::CanvasGroup;
using platform::EventSystem;
using platform::Graphic;
using platform::Image;
using platform::Input;
using platform::PointerEventData;
using platform::Toggle;
using platform::ToggleGroup;

/// A touch target that draws nothing.
class Invisible : public Graphic {
 public:
  // Only the drawing answer is overridden, so raycastTarget keeps its default and the element can
  // still be hit.
  bool DrawsAnything() const override { return false; }
};

/// Records the pointer events it is given.
class Recorder : public platform::Component,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler,
                 public platform::IPointerClickHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Add("click", e); }

 private:
  void Add(const char* what, const PointerEventData& e) {
    // The entry names the object under the pointer, not the one that handles the event: a press on
    // an icon inside a button reads "down AIcon" although the button's recorder got it.
    events.push_back(std::string(what) + " " + (e.pointerEnter ? e.pointerEnter->Name() : "-"));
  }
};

// Gives a miss a name of its own, so a failed comparison prints "none" instead of needing a null
// check.
std::string NameOf(const Graphic* g) { return g ? g->GetGameObject().Name() : "none"; }

class Events : public CanvasTest {};

TEST_F(Events, TheTopmostTargetWinsAcrossSiblingsChildrenAndCanvases) {
  // With the screen centre at (540, 960), Back spans x 240 to 840, Front 540 to 740, FrontChild
  // 665 to 715 and Popup 290 to 390. The point at x 340 therefore lies in both Back and Popup, and
  // only the sorting order decides it.
  Canvas& low = MakeCanvas("Low", 0);
  Canvas& high = MakeCanvas("High", 5);
  Image& back = MakeImage(low, "Back", {0, 0}, {600, 600});
  Image& front = MakeImage(low, "Front", {100, 0}, {200, 200});
  Image& frontChild = MakeImage(front, "FrontChild", {50, 0}, {50, 50});
  Image& popup = MakeImage(high, "Popup", {-200, 0}, {100, 100});
  // The high canvas is older in the list but sorts on top; a later sibling draws over.
  (void)back;
  (void)popup;
  const struct {
    glm::vec2 at;
    const char* topmost;
  } cases[] = {
      {{500, 960}, "Back"},  {{640, 960}, "Front"}, {{690, 960}, "FrontChild"},
      {{340, 960}, "Popup"}, {{100, 100}, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(EventSystem::Raycast(c.at)), c.topmost) << c.at.x;

  std::vector<std::string> all;
  // The list runs from the topmost target down, and Popup is missing because x 690 is outside it.
  for (Graphic* g : EventSystem::RaycastAll({690, 960})) all.push_back(NameOf(g));
  EXPECT_EQ(all, (std::vector<std::string>{"FrontChild", "Front", "Back"}));

  // Sibling order is draw order: the back image moved last now covers the front one.
  back.GetTransform().SetAsLastSibling();
  EXPECT_EQ(NameOf(EventSystem::Raycast({690, 960})), "Back");
  // A lower sorting order puts the popup's canvas under the other.
  high.sortingOrder = -1;
  EXPECT_EQ(NameOf(EventSystem::Raycast({340, 960})), "Back");
  // Switched off: gone from the tests.
  back.GetGameObject().SetActive(false);
  EXPECT_EQ(NameOf(EventSystem::Raycast({690, 960})), "FrontChild");
  // Only the graphic component is switched off here, whereas Back lost its whole object; either is
  // enough to leave the tests.
  frontChild.SetEnabled(false);
  EXPECT_EQ(NameOf(EventSystem::Raycast({690, 960})), "Front");
  low.SetEnabled(false);
  EXPECT_EQ(NameOf(EventSystem::Raycast({690, 960})), "none");
}

TEST_F(Events, CanvasGroupsAndRaycastTargetDecideWhatTouchesSee) {
  Canvas& canvas = MakeCanvas();
  Image& game = MakeImage(canvas, "Game", {0, 0}, {1080, 1920});
  platform::RectTransform& window = MakeElement(canvas, "Window", {0, 0}, {800, 800});
  auto& group = window.GetGameObject().AddComponent<CanvasGroup>();
  Image& panel = MakeImage(window, "Panel", {0, 0}, {800, 800});
  Image& label = MakeImage(panel, "Label", {0, 0}, {100, 100});
  // Catcher covers y 1560 to 1760, above the window's top edge at 1360, so only the full-screen
  // Game image lies under it.
  auto& catcher = MakeElement(canvas, "Catcher", {0, 700}, {200, 200}).GetGameObject().AddComponent<Invisible>();
  (void)game;

  EXPECT_EQ(NameOf(EventSystem::Raycast({540, 960})), "Label");
  label.raycastTarget = false;  // a label that lets the tap through to what is under it
  EXPECT_EQ(NameOf(EventSystem::Raycast({540, 960})), "Panel");

  group.blocksRaycasts = false;
  EXPECT_EQ(NameOf(EventSystem::Raycast({540, 960})), "Game") << "the whole window lets touches through";
  // The inner group keeps its default settings, so the outer group's blocksRaycasts is the only
  // thing that can hide the panel here.
  auto& inner = panel.GetGameObject().AddComponent<CanvasGroup>();
  EXPECT_EQ(NameOf(EventSystem::Raycast({540, 960})), "Game") << "a group below does not undo one above";
  inner.ignoreParentGroups = true;
  EXPECT_EQ(NameOf(EventSystem::Raycast({540, 960})), "Panel") << "unless it ignores its parents";
  group.blocksRaycasts = true;
  group.alpha = 0.f;
  EXPECT_EQ(NameOf(EventSystem::Raycast({540, 960})), "Panel") << "an invisible group still takes touches";
  EXPECT_FLOAT_EQ(panel.EffectiveAlpha(), 1.f) << "ignoring its parents";
  // Once the inner group listens to its parents again, the outer alpha of 0 multiplies into the
  // panel's.
  inner.ignoreParentGroups = false;
  EXPECT_FLOAT_EQ(panel.EffectiveAlpha(), 0.f);

  // A graphic that draws nothing is a touch target like any other.
  EXPECT_FALSE(catcher.DrawsAnything());
  EXPECT_EQ(NameOf(EventSystem::Raycast({540, 1660})), "Catcher");
}

TEST_F(Events, ScaledAndTurnedElementsAreHitIn2D) {
  Canvas& canvas = MakeCanvas();
  // Unscaled, the image covers x 490 to 590 and y 935 to 985. Doubled it reaches x 640 and y 1010,
  // and turned by 90 degrees it covers x 515 to 565 and y 910 to 1010; the points in the table lie
  // just inside or outside these edges.
  Image& image = MakeImage(canvas, "Image", {0, 0}, {100, 50});
  platform::Transform& t = image.GetTransform();
  const struct {
    const char* name;
    glm::vec3 scale;
    glm::vec3 euler;
    glm::vec2 at;
    bool hit;
  } cases[] = {
      {"inside", {1, 1, 1}, {0, 0, 0}, {580, 960}, true},
      {"outside", {1, 1, 1}, {0, 0, 0}, {600, 960}, false},
      {"doubled reaches further", {2, 2, 1}, {0, 0, 0}, {630, 960}, true},
      {"zero z scale still answers", {1, 1, 0}, {0, 0, 0}, {580, 960}, true},
      {"zero z scale, doubled", {2, 2, 0}, {0, 0, 0}, {630, 1000}, true},
      {"zero x scale covers nothing", {0, 1, 1}, {0, 0, 0}, {540, 960}, false},
      {"zero y scale covers nothing", {1, 0, 1}, {0, 0, 0}, {540, 960}, false},
      {"negative scale mirrors", {-1, 1, 1}, {0, 0, 0}, {500, 960}, true},
      {"turned a quarter: tall", {1, 1, 1}, {0, 0, 90}, {540, 1005}, true},
      {"turned a quarter: narrow", {1, 1, 1}, {0, 0, 90}, {580, 960}, false},
  };
  for (const auto& c : cases) {
    // Scale and rotation are both set for each case, so nothing carries over from the row before.
    t.SetLocalScale(c.scale);
    t.SetLocalEulerAngles(c.euler);
    EXPECT_EQ(EventSystem::Raycast(c.at) == &image, c.hit) << c.name;
  }
  // Under a parent scaled to zero on z (a window's pop-in that scales all three axes).
  t.SetLocalScale({1, 1, 1});
  // The pose must be plain again before the reparenting, or the last row's quarter turn would
  // still shape the area tested below.
  t.SetLocalEulerAngles({0, 0, 0});
  auto& pop = MakeElement(canvas, "Pop", {0, 0}, {10, 10});
  t.SetParent(&pop.GetTransform(), true);
  // At half size the image covers x 515 to 565, so 560 hits and 580, inside the unscaled image,
  // misses. The zero z scale must not stop the hit test from answering.
  pop.GetTransform().SetLocalScale({0.5f, 0.5f, 0.f});
  EXPECT_EQ(EventSystem::Raycast({560, 960}), &image);
  EXPECT_EQ(EventSystem::Raycast({580, 960}), nullptr);
}

TEST_F(Events, AClickNeedsDownAndUpOnTheSameClickHandler) {
  Canvas& canvas = MakeCanvas();
  Image& a = MakeImage(canvas, "A", {-200, 0}, {200, 200});
  Image& b = MakeImage(canvas, "B", {200, 0}, {200, 200});
  Image& aIcon = MakeImage(a, "AIcon", {0, 0}, {50, 50});  // a child without handlers of its own
  auto& ra = a.GetGameObject().AddComponent<Recorder>();
  auto& rb = b.GetGameObject().AddComponent<Recorder>();
  (void)aIcon;
  // A covers x 240 to 440 and B 640 to 840. The first point also lies on AIcon, so every press on
  // A starts on a child and has to find the handler on its parent.
  const glm::vec2 onA{340, 960}, onB{740, 960}, nowhere{540, 100};

  Tap(onA);
  EXPECT_EQ(ra.events, (std::vector<std::string>{"down AIcon", "up AIcon", "click AIcon"}));
  ra.events.clear();

  // A frame runs after each step so that the event system sees the press, the move and the lift as
  // separate states.
  Down(onA);
  Frames(1);
  Move(onB);
  Frames(1);
  Up(onB);
  Frames(1);
  // The up goes to the object that took the press, and it still names AIcon although the finger
  // was over B.
  EXPECT_EQ(ra.events, (std::vector<std::string>{"down AIcon", "up AIcon"})) << "lifted over another button";
  EXPECT_TRUE(rb.events.empty()) << "B never saw the press";
  ra.events.clear();

  Down(onA);
  Frames(1);
  Move(nowhere);
  Frames(1);
  Move(onA);
  Frames(1);
  Up(onA);
  Frames(1);
  // Leaving the button does not spoil the press; what counts is where the finger is lifted.
  EXPECT_EQ(ra.events, (std::vector<std::string>{"down AIcon", "up AIcon", "click AIcon"})) << "came back";
  ra.events.clear();

  Down(onA);
  Frames(1);
  Cancel(onA);
  Frames(1);
  EXPECT_EQ(ra.events, (std::vector<std::string>{"down AIcon", "up AIcon"})) << "a canceled touch makes no click";
  ra.events.clear();

  // Two fingers at once, each with its own press.
  Down(onA, 0);
  Down(onB, 1);
  Frames(1);
  // B is lifted first, out of the order of the presses, so a press state shared by both fingers
  // would send an event to the wrong button.
  Up(onB, 1);
  Frames(1);
  Up(onA, 0);
  Frames(1);
  EXPECT_EQ(ra.events, (std::vector<std::string>{"down AIcon", "up AIcon", "click AIcon"}));
  EXPECT_EQ(rb.events, (std::vector<std::string>{"down B", "up B", "click B"}));
}

TEST_F(Events, ButtonsClickOnlyWhileUsable) {
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage(canvas, "PlayButton", {0, 0}, {300, 120});
  auto& button = image.GetGameObject().AddComponent<Button>();
  button.targetGraphic = &image;
  int clicks = 0;
  // The counter is captured by reference and lives as long as the test, so later subscribers and
  // taps all add to the same number.
  button.onClick.Subscribe([&] { ++clicks; });
  const glm::vec2 on{540, 960};

  Tap(on);
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(false);
  Tap(on);
  EXPECT_EQ(clicks, 1) << "not interactable";
  EXPECT_EQ(EventSystem::Raycast(on), &image) << "still takes the touch, so nothing under it gets it";
  // Interaction is restored before the group is tried, so that the group alone can explain the
  // next missing click.
  button.SetInteractable(true);

  auto& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  Tap(on);
  EXPECT_EQ(clicks, 1) << "a canvas group above switched interaction off";
  group.interactable = true;

  // Switched off between down and up: no click.
  Down(on);
  Frames(1);
  button.SetInteractable(false);
  Up(on);
  Frames(1);
  // Switching it back on after the lift must not bring the lost click back; the count stays at 1.
  button.SetInteractable(true);
  EXPECT_EQ(clicks, 1);

  // A click handler that throws is logged and the frame goes on.
  button.onClick.Subscribe([] { throw std::runtime_error("boom"); });
  platform::ScopedLogCapture log(true);
  // The counting subscriber still runs, which takes the count to 2, and the exception must not
  // leave Tap or the test would end here.
  Tap(on);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Events, TogglesInAGroupKeepOneOn) {
  Canvas& canvas = MakeCanvas();
  auto& groupRect = MakeElement(canvas, "Group", {0, 0}, {900, 200});
  auto& group = groupRect.GetGameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Image& image = MakeImage(groupRect, "Toggle" + std::to_string(i), {-300.f + 300.f * i, 0}, {200, 200});
    Image& check = MakeImage(image, "Check" + std::to_string(i), {0, 0}, {50, 50});
    auto& toggle = image.GetGameObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    // The start state is set without notification and the recorder is subscribed last, so changes
    // stays empty until the first tap.
    toggle.SetIsOnWithoutNotify(i == 0);
    toggle.SetGroup(&group);
    toggle.onValueChanged.Subscribe(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(&toggle);
  }
  // Matches the placement above: offsets -300, 0 and 300 from the centre at 540 give x 240, 540
  // and 840.
  auto at = [](int i) { return glm::vec2(240.f + 300.f * i, 960.f); };
  // One digit for each toggle in order, so "010" means that only the middle one is on.
  auto states = [&] {
    std::string s;
    for (Toggle* t : toggles) s += t->IsOn() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(states(), "100");
  // The check mark's object is active exactly while its toggle is on, and that holds for the
  // silent start state too.
  EXPECT_TRUE(toggles[0]->graphic->GetGameObject().ActiveSelf());
  EXPECT_FALSE(toggles[1]->graphic->GetGameObject().ActiveSelf());

  Tap(at(1));
  EXPECT_EQ(states(), "010");
  // The order matters to listeners: the old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "1 on"}));
  EXPECT_TRUE(toggles[1]->graphic->GetGameObject().ActiveSelf());
  EXPECT_FALSE(toggles[0]->graphic->GetGameObject().ActiveSelf());

  changes.clear();
  Tap(at(1));
  EXPECT_EQ(states(), "010") << "the last one on stays on";
  EXPECT_TRUE(changes.empty());

  group.allowSwitchOff = true;
  Tap(at(1));
  EXPECT_EQ(states(), "000");
  EXPECT_EQ(changes, (std::vector<std::string>{"1 off"}));

  // A toggle outside a group just flips; one that leaves the group no longer switches others.
  toggles[2]->SetGroup(nullptr);
  // Toggle 0 is switched on inside the group and toggle 2 outside it; were toggle 2 still a
  // member, the tap would switch toggle 0 off and give "001".
  toggles[0]->SetIsOn(true);
  Tap(at(2));
  EXPECT_EQ(states(), "101");
  platform::Destroy(toggles[0]->GetGameObject());
  Frames(1);
  // The pointer to the destroyed toggle is dropped from the vector, as states() would read through
  // it.
  toggles.erase(toggles.begin());
  EXPECT_EQ(group.Toggles().size(), 1u) << "a destroyed toggle leaves its group";
  // Toggle 2 is still on, but it left the group; the one remaining member, toggle 1, is off.
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(Events, PointerOverAnswersTheGamesInputForEachFinger) {
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage(canvas, "SettingsButton", {400, 800}, {200, 200});
  auto& button = image.GetGameObject().AddComponent<Button>();
  // The button's click hides it, as a window's button that closes the window.
  button.onClick.Subscribe([&] { image.GetGameObject().SetActive(false); });
  // The button covers x 840 to 1040 and y 1660 to 1860, so the first point is its centre and the
  // second lies on no target.
  const glm::vec2 on{940, 1760}, off{540, 960};

  EXPECT_FALSE(Input::IsPointerOverInterface(0)) << "no finger";
  Down(on, 0);
  Down(off, 1);
  Frames(1);
  EXPECT_TRUE(Input::IsPointerOverInterface(0));
  EXPECT_FALSE(Input::IsPointerOverInterface(1));
  EXPECT_FALSE(Input::IsPointerOverInterface(2)) << "a finger that is not touching";
  Up(on, 0);
  Up(off, 1);
  Frames(1);
  EXPECT_FALSE(image.GetGameObject().ActiveSelf()) << "clicked";
  // The button is already hidden here, so the answer has to come from what the touch was over, not
  // from a new hit test. It lasts for the frame of the lift and is gone one frame later.
  EXPECT_TRUE(Input::IsPointerOverInterface(0)) << "the touch that clicked ended over the interface";
  Frames(1);
  EXPECT_FALSE(Input::IsPointerOverInterface(0));

  // The mouse (finger 0 of a script also drives it) asks what is under it now.
  image.GetGameObject().SetActive(true);
  touches_->Push(platform::InputEventKind::MouseMove, 0, on);
  Frames(1);
  // Finger id -1 asks for the mouse, which needs no press to be over something.
  EXPECT_TRUE(Input::IsPointerOverInterface(-1));
  touches_->Push(platform::InputEventKind::MouseMove, 0, off);
  Frames(1);
  EXPECT_FALSE(Input::IsPointerOverInterface(-1));
}

/// Records the link of its label under each click ("-" for none).
class LinkProbe : public platform::Component, public platform::IPointerClickHandler {
 public:
  std::vector<std::string> links;
  void OnPointerClick(const PointerEventData& e) override {
    // Needs a Text on the same object, because the result of GetComponent is used without a check.
    // The position is passed on in screen space, and LinkAt does the conversion to the label's own
    // space.
    const auto link = GetGameObject().GetComponent<platform::Text>()->LinkAt(e.position);
    links.push_back(link ? *link : "-");
  }
};

TEST_F(Events, ATapOnALabelTellsTheLinkUnderTheFingerAsTheLabelIsLaidOut) {
  Canvas& canvas = MakeCanvas();
  // A scaled parent: the label's own space is not the screen's.
  platform::RectTransform& panel = MakeElement(canvas, "Panel", {0.f, 0.f}, {500.f, 300.f});
  panel.GetTransform().SetLocalScale({2.f, 2.f, 1.f});
  platform::RectTransform& rect = MakeElement(panel, "Label", {0.f, 0.f}, {400.f, 200.f});
  auto& text = rect.GetGameObject().AddComponent<platform::Text>();
  // Text starting at the upper left keeps the lower right corner empty for the last tap.
  text.alignment = platform::TextAlignment::UpperLeft;
  text.text = "<link=\"https://a.example/\">Alpha</link> \n<link=\"https://b.example/\">Beta</link> \nplain";
  auto& probe = rect.GetGameObject().AddComponent<LinkProbe>();
  Frames(1);

  ASSERT_FALSE(text.LinkAt({0.f, 0.f}));  // lays the text out
  const platform::TextLayout& layout = text.LayoutCache().Current();
  // Alpha, Beta and plain give 5 + 4 + 5 quads; tags, spaces and line breaks give none. That makes
  // the glyph indices 0 to 4, 5 to 8 and 9 to 13.
  ASSERT_EQ(layout.quads.size(), 14u);
  const glm::vec3 lowerLeft = rect.GetWorldCorners()[0];
  // Turns a glyph index into a screen point. The quads are measured in label units from the rect's
  // lower left corner, so the centre is doubled for the panel's scale and added to that corner's
  // world position.
  auto onScreen = [&](std::size_t glyph) {
    const glm::vec2 centre = (layout.quads[glyph].min + layout.quads[glyph].max) * 0.5f;
    return glm::vec2(lowerLeft) + centre * 2.f;
  };
  Tap(onScreen(2));                                               // 'p' of Alpha
  Tap(onScreen(7));                                               // 't' of Beta
  Tap(onScreen(11));                                              // 'a' of plain
  // The label covers 800 x 400 pixels around (540, 960), so the point (920, 780) is still inside
  // it: the click arrives, but there is no glyph under it.
  Tap(glm::vec2(rect.WorldCenter()) + glm::vec2(380.f, -180.f));  // the label's empty corner
  EXPECT_EQ(probe.links, (std::vector<std::string>{"https://a.example/", "https://b.example/", "-", "-"}));

  text.richText = false;
  // The argument is worked out before LinkAt runs, so the point is still taken from the layout
  // that had links.
  EXPECT_FALSE(text.LinkAt(onScreen(2))) << "without rich text the tags are plain letters";
}

}  // namespace
}  // namespace canvas_test
