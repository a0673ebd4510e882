// SPDX-License-Identifier: MIT
// The consent windows' two controls on a canvas of their own, tapped through the real input
// and event system: the sliding switch (its ends measured from its track, the state of its
// template reported once on its first frame, a tap flipping it while usable) and the label that
// opens the link under the finger through the link opener.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sdk.h"
#include "platform/Sprites.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"
#include "test_support/UiFixture.h"
#include "ui/GDPR/ClickableLink.h"
#include "ui/GDPR/CustomToggle.h"

namespace {

// Places single controls on a bare canvas and drives them with queued touches. Element builds the
// objects, TapAt queues a finger's frames and runs the engine through them, and OpenedLinks reads
// back what the link opener recorded. A tap therefore has its full effect by the time TapAt
// returns.
class ConsentControlsTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Sdk::Reset();
    // The fixture shares this source with the input system, so touches pushed later in a test are
    // still picked up.
    touches_ = std::make_shared<test_support::QueuedTouchSource>();
    platform::Input::SetTouchSource(touches_);
    auto& canvasObject = engine().ActiveScene().CreateGameObject("Canvas");
    canvasObject.AddComponent<platform::RectTransform>();
    canvas_ = &canvasObject.AddComponent<platform::Canvas>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    platform::Sdk::Reset();
  }

  // The position is relative to the anchor: {0, 300} and {0, -300} put the two switches of the
  // first test above and below the middle, where they do not overlap.
  platform::RectTransform& Element(platform::Component& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    auto& object = engine().ActiveScene().CreateGameObject(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }

  // Down and up need a frame each to count as a tap. The third frame lets what the tap set off
  // take place.
  void TapAt(glm::vec2 point) {
    touches_->PushFrame({{platform::InputEventKind::FingerDown, 0, point}});
    touches_->PushFrame({{platform::InputEventKind::FingerUp, 0, point}});
    Frames(3);
  }
  void TapOn(const platform::RectTransform& rect) { TapAt(glm::vec2(rect.WorldCenter())); }

  static std::vector<std::string> OpenedLinks() {
    std::vector<std::string> links;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) {
      // Parsing with exceptions off turns a malformed line into a discarded value, which is_object
      // then skips.
      auto call = nlohmann::json::parse(line, nullptr, false);
      // An entry is the url, a blank and the opener's result, so refused links are listed as well,
      // as in "javascript:alert(1) refused".
      if (call.is_object() && call["service"] == "urlOpener")
        links.push_back(call["args"]["url"].get<std::string>() + " " + call["args"]["result"].get<std::string>());
    }
    return links;
  }

  platform::Canvas* canvas_ = nullptr;
  std::shared_ptr<test_support::QueuedTouchSource> touches_;
};

// Runs once for a template that is off and once for one that is on, since a switch that merely
// reported a fixed state would pass one of the two.
TEST_F(ConsentControlsTest, TheSwitchSlidesBetweenTheEndsOfItsTrackAndReportsItsTemplateStateOnce) {
  for (const bool authored : {false, true}) {
    SCOPED_TRACE(authored ? "authored on" : "authored off");
    // A 200 x 80 track: the knob's centre goes 60 to either side of the middle, at its height.
    platform::RectTransform& track = Element(*canvas_, "Switch", {0.f, 300.f * (authored ? 1.f : -1.f)}, {200.f, 80.f});
    auto& trackImage = track.GetGameObject().AddComponent<platform::Image>();
    platform::RectTransform& knobRect = Element(track, "Knob", {0.f, 4.f}, {64.f, 64.f});
    auto& knob = knobRect.GetGameObject().AddComponent<platform::Image>();
    // A touch on the knob then falls through to the track, which carries the toggle.
    knob.raycastTarget = false;
    auto onSprite = platform::Sprites::Load("Resources/UI/GDPR/ToggleOn.sprite.json");
    auto offSprite = platform::Sprites::Load("Resources/UI/GDPR/ToggleOff.sprite.json");
    // The two sprites must differ, or the background checks below could not tell on from off.
    ASSERT_TRUE(onSprite && offSprite && onSprite != offSprite);
    // Kept inactive until its fields are set: the ends are measured when the object is enabled,
    // and that needs the knob and the track image in place.
    track.GetGameObject().SetActive(false);
    auto& toggle = track.GetGameObject().AddComponent<GDPR::CustomToggle>();
    toggle.checkMark = &knob;
    toggle.background = &trackImage;
    toggle.enabledSprite = onSprite;
    toggle.disabledSprite = offSprite;
    toggle.isOn = authored;
    std::vector<bool> raised;
    auto subscription = toggle.onValueChanged.SubscribeScoped([&](bool on) { raised.push_back(on); });

    track.GetGameObject().SetActive(true);  // enabled: the ends are measured
    // 60 is half the track's width less half its height, 100 - 40. Going by the knob's width would
    // give 100 - 32 = 68.
    EXPECT_FLOAT_EQ(toggle.targetPosition, 60.f);
    // Only x changes between the ends; the 4 is the height at which the knob was placed.
    EXPECT_EQ(toggle.enabledPosition, glm::vec2(60.f, 4.f));
    EXPECT_EQ(toggle.disabledPosition, glm::vec2(-60.f, 4.f));
    EXPECT_TRUE(raised.empty()) << "nothing before its first frame";
    Frames(1);
    EXPECT_EQ(raised, std::vector<bool>{authored}) << "its template state, once";
    EXPECT_EQ(knobRect.AnchoredPosition(), authored ? toggle.enabledPosition : toggle.disabledPosition);
    EXPECT_EQ(trackImage.sprite, authored ? onSprite : offSprite);
    // Further frames must not report the state again.
    Frames(5);
    EXPECT_EQ(raised.size(), 1u);

    TapOn(track);
    EXPECT_EQ(raised, (std::vector<bool>{authored, !authored}));
    EXPECT_EQ(toggle.IsOn(), !authored);
    EXPECT_EQ(knobRect.AnchoredPosition(), authored ? toggle.disabledPosition : toggle.enabledPosition);
    EXPECT_EQ(trackImage.sprite, authored ? offSprite : onSprite);

    toggle.SetInteractable(false);
    TapOn(track);
    EXPECT_EQ(raised.size(), 2u) << "a switch that is not usable ignores taps";
    // The toggle already holds this value, so the third event comes from a set that changes
    // nothing. It also shows that a switch closed to taps can still be set by code.
    toggle.SetIsOn(!authored);
    EXPECT_EQ(raised.size(), 3u) << "setting raises, changed or not";
  }
}

// Taps are aimed at the boxes of the label's own layout, so the test does not depend on font
// measures.
TEST_F(ConsentControlsTest, ALinkLabelOpensTheLinkUnderTheFingerAndNothingBesideIt) {
  platform::RectTransform& rect = Element(*canvas_, "Links", {0.f, 0.f}, {800.f, 400.f});
  auto& label = rect.GetGameObject().AddComponent<platform::Text>();
  label.alignment = platform::TextAlignment::UpperLeft;
  label.fontSize = 40;
  label.text = GDPR::GdprLinksSettings::ConvertToText(
      {{"First partner", "https://first.example/privacy"}, {"Second partner", "https://second.example/privacy"}});
  auto& link = rect.GetGameObject().AddComponent<GDPR::ClickableLink>();
  link.linkLabel = &label;
  Frames(1);

  ASSERT_FALSE(label.LinkAt({0.f, 0.f}));  // lays the label out
  const platform::TextLayout& layout = label.LayoutCache().Current();
  ASSERT_EQ(layout.linkBoxes.size(), 2u);
  // Link boxes are measured from the label's lower left corner. Adding that corner gives the
  // screen point, as this canvas applies no scale.
  const glm::vec2 lowerLeft(rect.GetWorldCorners()[0]);
  auto centreOf = [&](const platform::TextLinkBox& box) { return lowerLeft + (box.min + box.max) * 0.5f; };
  // The second link is tapped first, so the recorded order must follow the taps and not the order
  // in the text.
  TapAt(centreOf(layout.linkBoxes[1]));
  TapAt(centreOf(layout.linkBoxes[0]));
  TapAt(lowerLeft + glm::vec2(780.f, 20.f));  // the label, below and beside its lines
  EXPECT_EQ(OpenedLinks(), (std::vector<std::string>{"https://second.example/privacy recorded",
                                                     "https://first.example/privacy recorded"}));

  // A link the opener does not accept is refused there, and no other link is opened in its place.
  label.text = "<link=\"javascript:alert(1)\">Bad</link>";
  // The text has changed, so the label must be laid out again before its boxes are read; the
  // earlier boxes belong to the partner links.
  ASSERT_FALSE(label.LinkAt({0.f, 0.f}));
  const platform::TextLayout& bad = label.LayoutCache().Current();
  ASSERT_EQ(bad.linkBoxes.size(), 1u);
  TapAt(centreOf(bad.linkBoxes[0]));
  // Two links from before plus this one: a refused link is recorded too, so the count rises
  // although nothing opens.
  EXPECT_EQ(OpenedLinks().size(), 3u);
  EXPECT_EQ(OpenedLinks().back(), "javascript:alert(1) refused");
}

}  // namespace
