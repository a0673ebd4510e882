// SPDX-License-Identifier: MIT
// The safe-area panel on a real canvas: fitted to the screen's safe area edge by edge, to a
// notched phone's when asked, again whenever the safe area changes, and never to a screen
// without a size.
#include <gtest/gtest.h>

#include <limits>

#include <glm/vec4.hpp>

#include "platform/Screen.h"
#include "test_support/EngineFixture.h"
#include "tests/ui/UI/CanvasObjects.h"
#include "ui/UI/Service/SafeArea.h"

using UI::Service::SafeArea;

namespace {

constexpr float kW = 1080.f;
constexpr float kH = 1920.f;
// A phone's notch and its home bar: 80 px off the bottom, 104 px off the top, 30 px each side.
constexpr glm::vec4 kNotched{30.f, 80.f, kW - 60.f, kH - 184.f};

struct FitCase {
  const char* name;
  glm::vec4 safeArea;  // zero size: the whole screen
  SafeArea::Edges edges;
  glm::vec2 anchorMin;
  glm::vec2 anchorMax;
};

class SafeAreaTest : public test_support::EngineTest, public testing::WithParamInterface<FitCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Screen::Reset();
    canvas = &test_support::MakeCanvas(engine());
  }
  void TearDown() override {
    platform::Screen::Reset();
    EngineTest::TearDown();
  }

  /// A stretched panel with a SafeArea, which fits it as it wakes.
  SafeArea& MakeSafeArea(SafeArea::Edges edges, bool notchedInEditor = false) {
    platform::RectTransform& rect =
        test_support::MakeElement(engine(), "SafeArea", canvas, test_support::kStretch, false);
    auto& area = rect.GetGameObject().AddComponent<SafeArea>();
    area.panel = &rect;
    area.isRunInEditor = notchedInEditor;
    area.confirmXmin = edges.xMin;
    area.confirmXmax = edges.xMax;
    area.confirmYmin = edges.yMin;
    area.confirmYmax = edges.yMax;
    rect.GetGameObject().SetActive(true);
    panel = &rect;
    return area;
  }

  void ExpectAnchors(glm::vec2 min, glm::vec2 max) const {
    EXPECT_NEAR(panel->AnchorMin().x, min.x, 1e-5f);
    EXPECT_NEAR(panel->AnchorMin().y, min.y, 1e-5f);
    EXPECT_NEAR(panel->AnchorMax().x, max.x, 1e-5f);
    EXPECT_NEAR(panel->AnchorMax().y, max.y, 1e-5f);
  }

  platform::RectTransform* canvas = nullptr;
  platform::RectTransform* panel = nullptr;
};

constexpr SafeArea::Edges kAll{true, true, true, true};

}  // namespace

TEST_P(SafeAreaTest, FitsTheAllowedEdgesToTheScreensSafeArea) {
  platform::Screen::SetSafeArea(GetParam().safeArea);
  MakeSafeArea(GetParam().edges);
  ExpectAnchors(GetParam().anchorMin, GetParam().anchorMax);
  // The panel's rectangle is the safe area, in screen pixels.
  const auto corners = panel->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, GetParam().anchorMin.x * kW, 1e-2f);
  EXPECT_NEAR(corners[0].y, GetParam().anchorMin.y * kH, 1e-2f);
  EXPECT_NEAR(corners[2].x, GetParam().anchorMax.x * kW, 1e-2f);
  EXPECT_NEAR(corners[2].y, GetParam().anchorMax.y * kH, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SafeAreaTest,
    testing::Values(FitCase{"WholeScreen", glm::vec4(0.f), kAll, {0.f, 0.f}, {1.f, 1.f}},
                    FitCase{"Notched", kNotched, kAll, {30.f / kW, 80.f / kH}, {1050.f / kW, 1816.f / kH}},
                    FitCase{"NotchedTopOnly", kNotched, {false, false, false, true}, {0.f, 0.f}, {1.f, 1816.f / kH}},
                    FitCase{
                        "NotchedSidesOnly", kNotched, {true, true, false, false}, {30.f / kW, 0.f}, {1050.f / kW, 1.f}},
                    FitCase{"NotchedNoEdges", kNotched, {false, false, false, false}, {0.f, 0.f}, {1.f, 1.f}}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST_F(SafeAreaTest, ShowsANotchedPhoneOnAnyScreenWhenAsked) {
  SafeArea& area = MakeSafeArea(kAll, true);
  const glm::vec4 portrait = SafeArea::NSA_iPhoneX.portrait;
  ExpectAnchors({0.f, portrait.y}, {1.f, portrait.y + portrait.w});
  EXPECT_NEAR(area.LastSafeArea().y, portrait.y * kH, 1e-3f);
}

TEST_F(SafeAreaTest, RefitsInTheFrameTheSafeAreaChanges) {
  SafeArea& area = MakeSafeArea(kAll);
  ExpectAnchors({0.f, 0.f}, {1.f, 1.f});

  platform::Screen::SetSafeArea(kNotched);
  Frames(1);
  ExpectAnchors({30.f / kW, 80.f / kH}, {1050.f / kW, 1816.f / kH});
  EXPECT_EQ(area.LastSafeArea(), kNotched);

  // Turned to landscape: the whole screen again, on the new size.
  platform::Screen::SetSafeArea(glm::vec4(0.f));
  platform::Screen::SetResolution(1920, 1080);
  Frames(1);
  ExpectAnchors({0.f, 0.f}, {1.f, 1.f});
  EXPECT_EQ(area.LastSafeArea(), glm::vec4(0.f, 0.f, 1920.f, 1080.f));
}

TEST(SafeAreaFit, AScreenWithoutASizeHasNothingToFitTo) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  for (const glm::vec2 screen :
       {glm::vec2(0.f, 0.f), glm::vec2(0.f, kH), glm::vec2(kW, 0.f), glm::vec2(-kW, kH), glm::vec2(kNaN, kH)})
    EXPECT_FALSE(SafeArea::FitAnchors(kNotched, screen, kAll).has_value()) << screen.x << " x " << screen.y;

  const auto fitted = SafeArea::FitAnchors(kNotched, {kW, kH}, kAll);
  ASSERT_TRUE(fitted.has_value());
  EXPECT_FLOAT_EQ(fitted->max.y, 1816.f / kH);
}
