// SPDX-License-Identifier: MIT
// Drags on the interface and the horizontal pager, through real frames and the real input: when a
// touch becomes a drag and what it then no longer clicks, and how the pager follows the finger,
// settles on whole pages, steps and jumps, and reports the page on view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventSystem.h"
#include "platform/HorizontalPager.h"
#include "platform/Selectable.h"
#include "tests/platform/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using platform::PointerEventData;

/// Records the drag events it is given, with the moves they carry.
class DragRecorder : public platform::Component,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
 public:
  std::vector<std::string> events;
  void OnBeginDrag(const PointerEventData& e) override { Add("begin", e); }
  void OnDrag(const PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Add("end", e); }

 private:
  void Add(const char* what, const PointerEventData& e) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.delta.x)));
  }
};

class Drags : public CanvasTest {
 protected:
  /// Down at `from`, `steps` even moves to `to` one frame apart, up there.
  void Swipe(glm::vec2 from, glm::vec2 to, int steps = 4) {
    Down(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    Up(to);
    Frames(1);
  }
};

// A touch that moves past the threshold becomes the drag of the handler above it and clicks
// nothing; one that stays within it is a plain click and no drag.
TEST_F(Drags, ATouchThatMovesFarEnoughDragsInsteadOfClicking) {
  platform::Canvas& canvas = MakeCanvas();
  platform::RectTransform& row = MakeElement(canvas, "Row", {0, 0}, {800, 400});
  auto& drags = row.GetGameObject().AddComponent<DragRecorder>();
  platform::Image& cell = MakeImage(row, "Cell", {0, 0}, {300, 300});
  auto& button = cell.GetGameObject().AddComponent<platform::Button>();
  int clicks = 0;
  auto sub = button.onClick.SubscribeScoped([&] { ++clicks; });
  const glm::vec2 centre{540, 960};
  const float threshold = platform::EventSystem::DragThreshold();
  ASSERT_GT(threshold, 4.f);

  Swipe(centre, centre + glm::vec2(threshold - 2.f, 0.f), 2);
  EXPECT_EQ(clicks, 1) << "a wiggle within the threshold still clicks";
  EXPECT_TRUE(drags.events.empty());

  Down(centre);
  Frames(1);
  for (float x : {threshold / 2.f, 60.f, 100.f}) {
    Move(centre + glm::vec2(x, 0.f));
    Frames(1);
  }
  Up(centre + glm::vec2(100.f, 0.f));
  Frames(1);
  EXPECT_EQ(clicks, 1) << "a drag clicks nothing";
  EXPECT_EQ(drags.events, (std::vector<std::string>{"begin 60", "drag 60", "drag 40", "end 0"}))
      << "the first drag carries the whole way from the press";
}

class Pager : public Drags {
 protected:
  void SetUp() override {
    Drags::SetUp();
    platform::Canvas& canvas = MakeCanvas();
    platform::RectTransform& rect = MakeElement(canvas, "Pager", {0, 0}, {600, 400});
    platform::RectTransform& content = MakeElement(rect, "Content", {0, 0}, {100, 100});
    pager_ = &rect.GetGameObject().AddComponent<platform::HorizontalPager>();
    pager_->content = &content;
    for (int i = 0; i < 3; ++i) pages_.push_back(&MakeImage(content, "Page" + std::to_string(i), {0, 0}, {10, 10}));
    sub_ = pager_->onPageChanged.SubscribeScoped([this](int page) { changes_.push_back(page); });
    Frames(1);
  }

  /// How far the page's centre is from the pager's, in screen pixels along x.
  float OffCentre(int page) const {
    return pages_[static_cast<std::size_t>(page)]->GetRectTransform()->WorldCenter().x - 540.f;
  }

  platform::HorizontalPager* pager_ = nullptr;
  std::vector<platform::Image*> pages_;
  std::vector<int> changes_;
  platform::ScopedSubscription sub_;
};

// Let go, the row settles on the nearest page, or on the neighbour in the drag's direction once
// the drag went a fifth of a page; it holds at its ends.
TEST_F(Pager, ADragSettlesOnAWholePage) {
  EXPECT_EQ(pager_->PageCount(), 3);
  EXPECT_FLOAT_EQ(OffCentre(0), 0.f);
  EXPECT_FLOAT_EQ(OffCentre(1), 600.f);
  struct Case {
    const char* name;
    float dx;
    int page;
  };
  for (const Case& c : {Case{"a short drag left", -60.f, 0}, Case{"a fifth and more", -150.f, 1},
                        Case{"past the middle", -400.f, 2}, Case{"beyond the last page", -500.f, 2},
                        Case{"back a little", 100.f, 2}, Case{"back past the middle", 1000.f, 0}}) {
    SCOPED_TRACE(c.name);
    const glm::vec2 from = c.dx < 0.f ? glm::vec2(1000, 960) : glm::vec2(40, 960);  // on the screen throughout
    Swipe(from, from + glm::vec2(c.dx, 0.f));
    Frames(30);  // settled
    EXPECT_EQ(pager_->CurrentPage(), c.page);
    EXPECT_NEAR(OffCentre(c.page), 0.f, 0.01f);
  }
  EXPECT_EQ(changes_, (std::vector<int>{1, 2, 1, 0})) << "every page passed on the way back is reported";
}

TEST_F(Pager, StepsAndJumpsStayWithinThePagesAndDragsCanBeSwitchedOff) {
  pager_->NextPage();
  pager_->NextPage();
  pager_->NextPage();
  Frames(30);
  EXPECT_EQ(pager_->CurrentPage(), 2);
  EXPECT_NEAR(OffCentre(2), 0.f, 0.01f);
  pager_->JumpToPage(-4);
  EXPECT_EQ(pager_->CurrentPage(), 0);
  Frames(1);
  EXPECT_NEAR(OffCentre(0), 0.f, 0.01f) << "a jump does not settle";
  EXPECT_EQ(changes_, (std::vector<int>{1, 2, 0}));

  pager_->dragEnabled = false;
  Swipe({540, 960}, {140, 960});
  Frames(30);
  EXPECT_EQ(pager_->CurrentPage(), 0);
  EXPECT_NEAR(OffCentre(0), 0.f, 0.01f);

  pages_[2]->GetGameObject().SetActive(false);
  pager_->JumpToPage(5);
  EXPECT_EQ(pager_->PageCount(), 2);
  EXPECT_EQ(pager_->CurrentPage(), 1) << "an inactive page is no page";
}

}  // namespace
}  // namespace canvas_test
