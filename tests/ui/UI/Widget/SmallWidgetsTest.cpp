// SPDX-License-Identifier: MIT
// The percentage bar and the page dots on a real canvas.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Selectable.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/EngineFixture.h"
#include "tests/ui/UI/CanvasObjects.h"
#include "ui/DefaultNamespace/MaskableProgress.h"
#include "ui/QuillonCommon/Common/Ui/PageIndicator.h"

using QuillonCommon::Common::Ui::PageIndicator;
using test_support::MakeElement;

namespace {

// ---- Percentage bar ---------------------------------------------------------------------------

struct ProgressCase {
  float fraction;
  const char* label;
  // Filler width as a share of the original's width. It is not clamped as the label is: 1.2 reads
  // "100%" but gives a filler 720 wide, and -0.25 reads "0%" with a width of -150.
  float fillerWidthFactor;
};

class MaskableProgressTest : public test_support::EngineTest, public testing::WithParamInterface<ProgressCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::RectTransform& canvas = test_support::MakeCanvas(engine());
    // Inactive until the three references are set, because the widget reads the width of Original
    // when it is enabled. Activating it earlier would leave nothing to measure.
    platform::RectTransform& root = MakeElement(engine(), "Progress", &canvas, {}, false);
    original = &MakeElement(engine(), "Original", &root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {600.f, 40.f}});
    // Both anchors lie on the left edge of the original, so the filler's size is its own width and
    // does not include a stretched part of the parent.
    filler = &MakeElement(engine(), "Filler", original, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 40.f}});
    label = &MakeElement(engine(), "Label", &root).GetGameObject().AddComponent<platform::Text>();
    progress = &root.GetGameObject().AddComponent<MaskableProgress>();
    progress->Original = original;
    progress->Filler = filler;
    progress->ScoreLabel = label;
    root.GetGameObject().SetActive(true);
  }

  platform::RectTransform* original = nullptr;
  platform::RectTransform* filler = nullptr;
  platform::Text* label = nullptr;
  MaskableProgress* progress = nullptr;
};

}  // namespace

TEST_P(MaskableProgressTest, ShowsThePercentageWithAtMostOneDecimalAndStretchesTheFiller) {
  // Checked before any drawing, so the width can only come from enabling the widget. DrawProgress
  // then scales the filler by it.
  EXPECT_FLOAT_EQ(progress->width, 600.f) << "read when enabled";
  progress->DrawProgress(GetParam().fraction);
  EXPECT_EQ(label->text, GetParam().label);
  EXPECT_NEAR(filler->Size().x, 600.f * GetParam().fillerWidthFactor, 1e-3f);
  EXPECT_FLOAT_EQ(filler->Size().y, 40.f);
}

// Covers a value with one decimal, whole percentages that drop the decimal, both sides of the 0 to
// 1 range, and 0.9999, whose 99.99% rounds up to 100 and so also loses its decimal.
INSTANTIATE_TEST_SUITE_P(Fractions, MaskableProgressTest,
                         testing::Values(ProgressCase{0.456f, "45.6%", 0.456f}, ProgressCase{1.2f, "100%", 1.2f},
                                         ProgressCase{0.5f, "50%", 0.5f}, ProgressCase{0.f, "0%", 0.f},
                                         ProgressCase{-0.25f, "0%", -0.25f}, ProgressCase{0.9999f, "100%", 0.9999f}));

// Calls the static formatter without an engine. 12.345 keeps one decimal as "12.3%", 9.95 rounds
// up to a whole "10%", and a value that is not a number reads as "0%" instead of reaching the
// screen.
TEST(MaskableProgressFormat, RoundsHalvesAwayFromZeroAndRefusesNonNumbers) {
  EXPECT_EQ(MaskableProgress::FormatPercentage(0.12345f), "12.3%");
  EXPECT_EQ(MaskableProgress::FormatPercentage(0.0995f), "10%");
  EXPECT_EQ(MaskableProgress::FormatPercentage(std::numeric_limits<float>::quiet_NaN()), "0%");
}

// ---- Page dots ---------------------------------------------------------------------------------

namespace {

class PageIndicatorTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Core::Startup::RegisterSceneTypes();  // the dots are copies of the template dot
    platform::RectTransform& canvas = test_support::MakeCanvas(engine());
    platform::RectTransform& row = MakeElement(engine(), "Pages", &canvas, {}, false);
    group = &row.GetGameObject().AddComponent<platform::ToggleGroup>();
    // Lets the group stand with no dot on, which is the state the tests expect after pages are
    // added and before one is selected.
    group->allowSwitchOff = true;
    platform::RectTransform& dot =
        MakeElement(engine(), "Dot", &row, {{0.5f, 0.5f}, {0.5f, 0.5f}, {40.f, 40.f}, {-50.f, 10.f}}, false);
    dot.GetGameObject().AddComponent<platform::Image>();
    // The template stays inactive, so the indicator has to switch on each copy it makes. Its
    // offset of (-50, 10) makes it visible in the test whether a copy kept the template's place.
    dotTemplate = &dot.GetGameObject().AddComponent<platform::Toggle>();
    indicator = &row.GetGameObject().AddComponent<PageIndicator>();
    indicator->toggle = dotTemplate;
    row.GetGameObject().SetActive(true);
  }

  /// The pages in use that are on.
  std::vector<int> OnPages() const {
    // Looks only at the first Count() dots. Indicators() also holds dots kept from earlier pages,
    // so its size can be larger: after a clear and three new pages it is 4 while Count() is 3.
    std::vector<int> on;
    for (int i = 0; i < indicator->Count(); ++i)
      if (indicator->Indicators()[static_cast<std::size_t>(i)]->IsOn()) on.push_back(i);
    return on;
  }

  platform::ToggleGroup* group = nullptr;
  platform::Toggle* dotTemplate = nullptr;
  PageIndicator* indicator = nullptr;
};

}  // namespace

TEST_F(PageIndicatorTest, PagesAreDotsUnderTheIndicatorInItsGroupAndAClearKeepsThemForReuse) {
  for (int i = 0; i < 4; ++i) indicator->AddPage();
  ASSERT_EQ(indicator->Indicators().size(), 4u);
  for (const auto& dot : indicator->Indicators()) {
    ASSERT_TRUE(dot.IsValid());
    // The template itself must never serve as a page, or clearing the row would change the source
    // of later copies.
    EXPECT_NE(dot.Get(), dotTemplate);
    EXPECT_EQ(dot->GetTransform().Parent(), &indicator->GetTransform());
    const auto* rect = dot->GetComponent<platform::RectTransform>();
    EXPECT_NEAR(rect->AnchoredPosition().x, -50.f, 1e-3f) << "where the template dot is";
    EXPECT_NEAR(rect->AnchoredPosition().y, 10.f, 1e-3f);
    EXPECT_TRUE(dot->GetGameObject().ActiveSelf());
    EXPECT_EQ(dot->Group(), group);
  }
  indicator->SelectPage(2);
  EXPECT_EQ(OnPages(), std::vector<int>{2});

  // A copy of the list, so the same dots can be followed through the clear and compared by
  // identity with the ones handed out afterwards.
  const std::vector<platform::Ref<platform::Toggle>> firstDots = indicator->Indicators();
  indicator->Clear();
  EXPECT_EQ(indicator->Count(), 0);
  // The selected page falls back to 0 even though there are no pages, so 0 alone does not mean
  // that a dot is on. The last check of this test shows the same with three pages in use.
  EXPECT_EQ(indicator->SelectedPage(), 0);
  for (const auto& dot : firstDots) {
    EXPECT_FALSE(dot->IsOn());
    EXPECT_EQ(dot->Group(), nullptr);
    EXPECT_FALSE(dot->GetGameObject().ActiveSelf());
  }

  // One page fewer than before, so that reuse in order and a leftover dot can both be seen.
  for (int i = 0; i < 3; ++i) indicator->AddPage();
  ASSERT_EQ(indicator->Indicators().size(), 4u) << "the pool is reused, nothing new is made";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(indicator->Indicators()[i].Get(), firstDots[i].Get());
    EXPECT_TRUE(firstDots[i]->GetGameObject().ActiveSelf());
    EXPECT_EQ(firstDots[i]->Group(), group);
  }
  EXPECT_FALSE(firstDots[3]->GetGameObject().ActiveSelf()) << "the fourth dot stays hidden";
  EXPECT_TRUE(OnPages().empty());
}

TEST_F(PageIndicatorTest, SelectingMovesTheOneDotThatIsOnAndPagesOutsideTheRowAreIgnored) {
  for (int i = 0; i < 3; ++i) indicator->AddPage();
  indicator->SelectPage(1);
  // Moving back to a lower page shows that the dot selected before is switched off, whichever side
  // it lies on.
  indicator->SelectPage(0);
  EXPECT_EQ(OnPages(), std::vector<int>{0});
  EXPECT_EQ(indicator->SelectedPage(), 0);

  // Starts after the valid selections, so the count at the end covers only what the four ignored
  // ones write.
  platform::ScopedLogCapture log;
  // With three pages the valid range is 0 to 2. 3 and -1 are the nearest values outside it, and 7
  // and -3 lie further away.
  for (int outside : {3, 7, -1, -3}) {
    indicator->SelectPage(outside);
    EXPECT_EQ(indicator->SelectedPage(), 0) << outside;
    EXPECT_EQ(OnPages(), std::vector<int>{0}) << outside;
  }
  EXPECT_EQ(log.Texts().size(), 4u) << "each ignored page is logged";
}

TEST_F(PageIndicatorTest, ADotDestroyedFromOutsideIsMadeAgain) {
  for (int i = 0; i < 2; ++i) indicator->AddPage();
  platform::Destroy(indicator->Indicators()[0]->GetGameObject());
  // Gives the destruction a frame to take effect, so the pool holds a dead reference in slot 0
  // when it is cleared.
  Frames(1);
  // Clear has to pass over the dead dot. The next AddPage then reaches slot 0 first and must
  // replace it, where a live dot would have been reused.
  indicator->Clear();
  indicator->AddPage();
  ASSERT_EQ(indicator->Count(), 1);
  ASSERT_TRUE(indicator->Indicators()[0].IsValid());
  indicator->SelectPage(0);
  EXPECT_EQ(OnPages(), std::vector<int>{0});
}
