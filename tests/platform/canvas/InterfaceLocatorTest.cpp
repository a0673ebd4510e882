// SPDX-License-Identifier: MIT
// Interface elements found by name or path, and touch scripts' `tapui` taps delivered through the
// real event system: a button's onClick fires for a tap at its centre, paths match ancestors with
// gaps, and a target that is inactive or not interactable is logged and tapped nowhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InterfaceLocator.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Selectable.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

// Builds small canvas trees in the engine's scenes, then either asks InterfaceLocator for a path
// directly or plays a touch script whose `tapui` line has to resolve the same kind of path.
// Buttons made by the helper add to a shared counter list in creation order, so a test reads a
// click by the index of its button. Script frame numbers are absolute values of Time::FrameCount,
// and touches show up in Input while frames run. A frame is run after building, so that the canvas
// has laid out its children before positions are read or taps are played.
class InterfaceLocatorTest : public test_support::EngineTest {
 protected:
  // An element under `parent` (a root when null), placed by its anchored position and size.
  static GameObject& Element(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 position = {0, 0},
                             glm::vec2 size = {100, 100}) {
    GameObject& o = scene.CreateGameObject(name);
    if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
  }
  // An element stretched over its parent.
  static GameObject& Stretched(Scene& scene, const std::string& name, GameObject& parent) {
    // The zero size matters: once the anchors are apart, the size delta is what is added to the
    // anchors' span, so zero fills the parent exactly.
    GameObject& o = Element(scene, name, &parent, {0, 0}, {0, 0});
    auto* rt = o.GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    return o;
  }
  // The canvas object is a root and gets no size here; the layout for the screen comes with the
  // next frame a test runs.
  static GameObject& MakeCanvas(Scene& scene, const std::string& name) {
    GameObject& o = scene.CreateGameObject(name);
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>();
    return o;
  }
  // A button (an image that takes touches) that counts its clicks.
  Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, glm::vec2 position,
                     glm::vec2 size = {200, 80}) {
    GameObject& o = Element(scene, name, &parent, position, size);
    auto& image = o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    button.targetGraphic = &image;
    clicks_.emplace_back(0);
    const std::size_t index = clicks_.size() - 1;
    // The handler captures an index and not a reference to the counter, because a later
    // emplace_back may move the vector's elements and leave a reference dangling.
    subscriptions_.push_back(button.onClick.SubscribeScoped([this, index] { ++clicks_[index]; }));
    return button;
  }

  // Installs a new script in place of the one before. The source is shared with Input and also
  // kept here, so a test can ask afterwards whether the script has finished. Frame numbers in the
  // text are not relative to this call, so a script played late in a test has to add
  // Time::FrameCount().
  void Play(const std::string& script) {
    source_ = std::make_shared<TouchScriptSource>(TouchScript::Parse(script));
    Input::SetTouchSource(source_);
  }
  // The path of what a lookup finds, or "" for nothing.
  static std::string Found(std::string_view path) {
    // The reason for a failed lookup is dropped here; the tests that care about it read it from
    // the log.
    std::string whyNot;
    const RectTransform* rt = InterfaceLocator::FindTappable(path, whyNot);
    return rt ? InterfaceLocator::PathOf(rt->GetGameObject()) : "";
  }

  // The subscriptions are dropped before the base class tears the engine down, while their
  // buttons' side of the connection has not been through that teardown. The named target resolver
  // is static state, so it is reset here and does not carry over into the next test.
  void TearDown() override {
    subscriptions_.clear();
    TouchScriptSource::SetNamedTargetResolver(nullptr);
    EngineTest::TearDown();
  }

  // One counter for each MakeButton call, in call order: the first button made is index 0.
  std::vector<int> clicks_;
  // Holds the click handlers for the length of the test.
  std::vector<ScopedSubscription> subscriptions_;
  std::shared_ptr<TouchScriptSource> source_;
};

}  // namespace

TEST_F(InterfaceLocatorTest, TapUiClicksTheNamedButtonAtItsCentreThroughTheEventSystem) {
  Scene& scene = engine().ActiveScene();
  GameObject& canvas = MakeCanvas(scene, "UiCanvas");
  GameObject& views = Stretched(scene, "Views", canvas);
  GameObject& window = Stretched(scene, "ResultSuccess", views);
  GameObject& panel = Stretched(scene, "Panel", window);
  MakeButton(scene, "ExitButton", panel, {-300, -300});
  Button& claim = MakeButton(scene, "ClaimButton", panel, {100, -300});
  Frames(1);  // the canvas lays itself out for the screen
  // The panels fill the 1080 x 1920 canvas, so the button's anchor is (540, 960) and its offset of
  // (100, -300) gives (640, 660).
  const glm::vec3 centre = claim.GetGameObject().GetComponent<RectTransform>()->WorldCenter();
  EXPECT_EQ(glm::vec2(centre), glm::vec2(640.f, 660.f));  // 1080 x 1920 screen, scale 1

  // A plain tap by finger 1 in the same frame shows that the named tap is delivered beside
  // ordinary ones. Its point (5, 5) is well away from both buttons, so it must add no click.
  Play("frame 5 tapui 0 ResultSuccess/ClaimButton\nframe 5 tap 1 5 5\n");
  // Stops at the first frame that has a touch, which lets the next check prove that the script's
  // frame 5 is the engine's frame 5.
  ASSERT_TRUE(engine().RunUntil([] { return Input::TouchCount() > 0; }, 10, test_support::kFrame));
  EXPECT_EQ(Time::FrameCount(), 5);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640.f, 660.f));
  EXPECT_EQ(clicks_, (std::vector<int>{0, 0}));  // a click is the up
  Frames(2);
  // Index 0 is ExitButton and must stay at zero: it shares the panel and the height with the
  // target, so a tap resolved to the wrong button would count there.
  EXPECT_EQ(clicks_, (std::vector<int>{0, 1}));
  EXPECT_TRUE(source_->Finished());
}

TEST_F(InterfaceLocatorTest, PathsNameAncestorsInOrderWithGapsAndTheFirstInLoadOrderWins) {
  Scene& first = engine().ActiveScene();
  GameObject& canvas = MakeCanvas(first, "UiCanvas");
  GameObject& views = Stretched(first, "Views", canvas);
  GameObject& success = Stretched(first, "ResultSuccess", views);
  GameObject& successPanel = Stretched(first, "Panel", success);
  MakeButton(first, "ClaimButton", successPanel, {0, 0});
  GameObject& death = Stretched(first, "ResultDeath", views);
  MakeButton(first, "ExitButton", Stretched(first, "Panel", death), {0, 0});
  GameObject& shop = Stretched(first, "Shop", views);
  MakeButton(first, "ClaimButton", shop, {0, 0});
  // A later scene's canvas with another ClaimButton.
  Scene& later = engine().CreateScene("Later");
  // The same object name now exists three times: under ResultSuccess, under Shop and in this later
  // scene. The bare name therefore tests the order of the search, and longer paths test how it is
  // narrowed.
  MakeButton(later, "ClaimButton", MakeCanvas(later, "OtherCanvas"), {0, 0});
  // Not an interface element: no RectTransform.
  first.CreateGameObject("Loose").GetTransform().SetParent(&canvas.GetTransform());
  Frames(1);

  // The last name must equal the element's own name in full, so "Claim" finds nothing. The names
  // before it must occur among the ancestors in root to leaf order, with others allowed between.
  // "Panel/ResultSuccess/ClaimButton" fails because Panel lies below ResultSuccess, and
  // "ResultDeath/ClaimButton" because that window holds just an ExitButton.
  const struct {
    const char* path;
    const char* found;
  } cases[] = {
      {"ClaimButton", "UiCanvas/Views/ResultSuccess/Panel/ClaimButton"},
      {"ResultSuccess/ClaimButton", "UiCanvas/Views/ResultSuccess/Panel/ClaimButton"},
      {"UiCanvas/ResultSuccess/Panel/ClaimButton", "UiCanvas/Views/ResultSuccess/Panel/ClaimButton"},
      {"UiCanvas/Views/ResultSuccess/Panel/ClaimButton", "UiCanvas/Views/ResultSuccess/Panel/ClaimButton"},
      {"Shop/ClaimButton", "UiCanvas/Views/Shop/ClaimButton"},
      {"OtherCanvas/ClaimButton", "OtherCanvas/ClaimButton"},
      {"ResultDeath/Panel/ExitButton", "UiCanvas/Views/ResultDeath/Panel/ExitButton"},
      {"Panel/ResultSuccess/ClaimButton", ""},  // ancestors out of order
      {"ResultDeath/ClaimButton", ""},
      {"ClaimButton/Panel", ""},
      {"Claim", ""},
      {"Loose", ""},
      {"ResultSuccess", "UiCanvas/Views/ResultSuccess"},  // any element, not only controls
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Comparing full paths tells apart elements that share a name, which a check for non-null
    // would not.
    EXPECT_EQ(Found(c.path), c.found);
  }

  // The first that can be tapped: with the first scene's buttons switched off, the later ones.
  success.SetActive(false);
  // The button under ResultSuccess is itself still switched on; its inactive ancestor is enough to
  // have it passed over.
  EXPECT_EQ(Found("ClaimButton"), "UiCanvas/Views/Shop/ClaimButton");
  shop.SetActive(false);
  EXPECT_EQ(Found("ClaimButton"), "OtherCanvas/ClaimButton");
  // A path that matches just an inactive element gives null, even though other active ClaimButtons
  // exist: the ancestor names are not relaxed to find one.
  EXPECT_EQ(InterfaceLocator::FindActive("ResultSuccess/ClaimButton"), nullptr);
  ASSERT_NE(InterfaceLocator::FindActive("ClaimButton"), nullptr);
  EXPECT_EQ(InterfaceLocator::PathOf(*InterfaceLocator::FindActive("ClaimButton")), "OtherCanvas/ClaimButton");
}

TEST_F(InterfaceLocatorTest, AnInactiveOrNonInteractableTargetIsLoggedAndNothingIsTapped) {
  Scene& scene = engine().ActiveScene();
  GameObject& canvas = MakeCanvas(scene, "UiCanvas");
  GameObject& window = Stretched(scene, "Settings", canvas);
  GameObject& panel = Stretched(scene, "Panel", window);
  Button& close = MakeButton(scene, "CloseButton", panel, {0, 0});
  // The group sits on the window, two levels above the button, so its cases test a state inherited
  // from an ancestor.
  auto& group = window.AddComponent<CanvasGroup>();
  Frames(1);

  // In each row, set(true) brings in one obstacle and set(false) removes it again, so the cases do
  // not add up. The last column is a part of the logged reason; the first two rows also pin the
  // full path of the element that was found.
  const struct {
    const char* name;
    std::function<void(bool off)> set;
    const char* why;
  } cases[] = {
      {"window inactive", [&](bool off) { window.SetActive(!off); }, "UiCanvas/Settings/Panel/CloseButton is inactive"},
      {"button not interactable", [&](bool off) { close.SetInteractable(!off); },
       "UiCanvas/Settings/Panel/CloseButton is set not interactable"},
      {"button switched off", [&](bool off) { close.SetEnabled(!off); }, "has its control switched off"},
      {"group not interactable", [&](bool off) { group.interactable = !off; },
       "is under a canvas group that switches interaction off"},
      {"group blocks no raycasts", [&](bool off) { group.blocksRaycasts = !off; },
       "is under a canvas group that lets touches through"},
      {"canvas switched off", [&](bool off) { canvas.GetComponent<Canvas>()->SetEnabled(!off); },
       "is under a canvas that is switched off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(true);
    // A fresh capture for each case keeps a warning logged by an earlier one from satisfying the
    // checks below.
    ScopedLogCapture log(true);
    // Two frames ahead leaves one frame before the tap is due. The four frames of the loop then
    // cover the time before it, the frame itself and two after it, in which a late touch would
    // show.
    Play(fmt::format("frame {} tapui 0 Settings/CloseButton\n", Time::FrameCount() + 2));
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      EXPECT_EQ(Input::TouchCount(), 0);
      EXPECT_FALSE(Input::GetMouseButton(0));
    }
    // The counter is not reset between cases, so this also covers the cases already run.
    EXPECT_EQ(clicks_[0], 0);
    // The text ends at the opening bracket because the reason that follows differs from case to
    // case and is checked on its own.
    const std::string line =
        "touch script line 1: tapui Settings/CloseButton: no active, interactable interface "
        "object of that name (";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << fmt::format("{}", fmt::join(log.Texts(), "\n"));
    EXPECT_TRUE(log.Contains(c.why)) << fmt::format("{}", fmt::join(log.Texts(), "\n"));
    // A target that cannot be tapped does not hold the script up; it still runs to its end.
    EXPECT_TRUE(source_->Finished());
    c.set(false);
  }

  // Switched back on, it is tapped; a name nothing has says so.
  ScopedLogCapture log(true);
  // The two lines are two frames apart, so the first tap can go down and up before the missing
  // name is looked up. Five frames cover both.
  Play(fmt::format("frame {} tapui 0 Settings/CloseButton\nframe {} tapui 0 Settings/HelpButton\n",
                   Time::FrameCount() + 1, Time::FrameCount() + 3));
  Frames(5);
  // Exactly one click in the whole test: the obstacles gave none, and removing them made the
  // button tappable again.
  EXPECT_EQ(clicks_[0], 1);
  EXPECT_TRUE(
      log.Contains("tapui Settings/HelpButton: no active, interactable interface object of that name (none "
                   "in the loaded scenes)"))
      << fmt::format("{}", fmt::join(log.Texts(), "\n"));
}
