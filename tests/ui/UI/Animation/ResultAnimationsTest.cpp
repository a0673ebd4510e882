// SPDX-License-Identifier: MIT
// The coin fly from the real coin template under a canvas, the button fade-in of the real death
// window template, and the skull's entrance, stepped on real frames with the game paused or not.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Common/Utils.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Selectable.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"
#include "ui/UI/Animation/MoneyAnimation.h"
#include "ui/UI/Animation/MoneyAnimationController.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"
#include "ui/UI/Animation/ResultScreenAnimations/SuccessScreenAnimations/DeathScreenAnimation/SkullIconAnimation.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowView.h"

namespace {

using UI::Animation::MoneyAnimation;
using UI::Animation::MoneyAnimationController;
using UI::Animation::NoThanksAnimation::AlphaAnimationController;

// Checks the result windows' animations by starting each one and then stepping a counted number of
// frames, so the assertions read as points on a timeline at 60 frames a second. The fixture starts
// the game without its own flow, then builds a scene with one canvas; each fixture test hangs its
// coins or window templates in that scene and finds the parts again by walking all its objects.
// The platform's time scale is shared state: tests set it to 0 to tell real-time animations from
// those that wait for game time.
class ResultAnimationsTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    Core::Startup::StartGame(false);  // registers the game's component types
    scene_ = &engine().CreateScene("Ui");
    canvas_ = &scene_->CreateGameObject("UiCanvas");
    canvas_->AddComponent<platform::RectTransform>();
    canvas_->AddComponent<platform::Canvas>();
  }
  // Several tests end with the time scale at 0, and a failed ASSERT can leave one early, so the
  // scale is put back here rather than in the test bodies.
  void TearDown() override {
    platform::Time::SetTimeScale(1.f);
    GameAssetsTest::TearDown();
  }

  // Collects coins in the scene's object order, skipping those inactive in the hierarchy. A coin
  // under a switched-off container is therefore not counted even if it still exists.
  std::vector<MoneyAnimation*> Coins() const {
    std::vector<MoneyAnimation*> coins;
    for (platform::GameObject* object : scene_->AllObjects())
      if (auto* coin = object->GetComponent<MoneyAnimation>(); coin && object->ActiveInHierarchy())
        coins.push_back(coin);
    return coins;
  }
  platform::GameObject& Container() {
    auto& container = scene_->CreateGameObject("Coins");
    container.AddComponent<platform::RectTransform>();
    container.GetTransform().SetParent(&canvas_->GetTransform(), false);
    return container;
  }

  platform::Scene* scene_ = nullptr;
  platform::GameObject* canvas_ = nullptr;
};

// Each coin gets the whole-number quotient and the last also takes the remainder: 10 over 4 gives
// 2 each with 2 left, so the last carries 4. With fewer units than coins, 3 over 5, all but the
// last carry 0. A count of zero or below still yields one share holding the full reward, so no
// money is lost.
TEST(CoinSharesTest, TheRestGoesToTheLastCoin) {
  struct Case {
    int reward;
    int coins;
    std::vector<int> shares;
  };
  const Case cases[] = {
      {10, 4, {2, 2, 2, 4}}, {3, 5, {0, 0, 0, 0, 3}}, {0, 3, {0, 0, 0}}, {7, 0, {7}}, {7, -2, {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reward << " over " << c.coins);
    EXPECT_EQ(MoneyAnimationController::CoinShares(c.reward, c.coins), c.shares);
  }
}

TEST_F(ResultAnimationsTest, CoinsPopOutWaitForGameTimeFlyToTheCounterAndGo) {
  MoneyAnimationController controller(nullptr);
  UI::Animation::MoneyAnimationInfo info;
  info.animationsCoinsCount = 4;
  info.delayForStartFly = 0.4f;
  info.moveAnimationInfo.duration = 0.5f;
  info.delayAfterAnimation = 0.2f;
  platform::GameObject& container = Container();
  std::vector<int> leaving;
  bool done = false;
  // The task is not awaited; the frames stepped below drive it. Its callbacks capture done and
  // leaving by reference, so these must stay alive until the flight has finished.
  platform::Forget(controller.StartCoinAnimation(
      info, 10, [&] { done = true; }, [&](int coins) { leaving.push_back(coins); }, container.GetTransform(),
      "UI/Coin"));
  // No frame has been stepped yet, so the coins must be created within the call itself, before its
  // first wait.
  ASSERT_EQ(Coins().size(), 4u);
  std::vector<int> shares;
  for (auto* coin : Coins()) shares.push_back(coin->CoinsCount());
  EXPECT_EQ(shares, (std::vector<int>{2, 2, 2, 4}));

  platform::Time::SetTimeScale(0.f);
  // 120 frames are 2 s of real time, five times the 0.4 s start delay, so a delay on the real
  // clock would have run out.
  Frames(120);
  EXPECT_TRUE(leaving.empty()) << "the start of the flight waits for game time";
  platform::Time::SetTimeScale(1.f);
  // 26 frames are 0.43 s, just past the 0.4 s delay. The leaving callback reports each coin's
  // share as it sets off.
  Frames(26);
  EXPECT_EQ(leaving, (std::vector<int>{2, 2, 2, 4}));
  // Now 58 frames, 0.97 s of game time: past the landing at about 0.9 s but short of 1.1 s, when
  // the 0.2 s closing delay ends. The next 14 frames reach 1.2 s.
  Frames(32);
  EXPECT_TRUE(Coins().empty()) << "arrived coins are gone";
  EXPECT_FALSE(done) << "the callback waits delayAfterAnimation";
  Frames(14);
  EXPECT_TRUE(done);
}

TEST_F(ResultAnimationsTest, CoinsStillFlyingWhenTheirWindowGoesAreDestroyed) {
  MoneyAnimationController controller(nullptr);
  UI::Animation::MoneyAnimationInfo info;
  info.animationsCoinsCount = 3;
  info.delayForStartFly = 0.f;
  info.moveAnimationInfo.duration = 2.f;
  platform::GameObject& container = Container();
  platform::Forget(controller.StartCoinAnimation(info, 30, {}, {}, container.GetTransform(), "UI/Coin"));
  // Half a second into a 2 s flight, so all three coins are still in the air.
  Frames(30);
  ASSERT_EQ(Coins().size(), 3u);
  container.SetActive(false);
  Frames(1);
  // Coins() ignores inactive objects, so the container has to be active again; otherwise the list
  // would be empty even with the coins left behind.
  container.SetActive(true);
  EXPECT_TRUE(Coins().empty()) << "no coin comes back frozen where it stopped";
}

// The death window's exit button fades in on real time with the game paused, is usable only
// after its fade, and a disable cuts the fade short.
TEST_F(ResultAnimationsTest, TheExitButtonFadesInOnRealTimeAndADisableCutsItShort) {
  platform::GameObject& view = platform::Templates::Instantiate("UI/Windows/ResultDeath", *scene_);
  view.GetTransform().SetParent(&canvas_->GetTransform(), false);
  platform::GameObject* exit = nullptr;
  for (platform::GameObject* object : scene_->AllObjects())
    if (object->Name() == "ExitButton") exit = object;
  ASSERT_NE(exit, nullptr);
  auto* fade = exit->GetComponent<AlphaAnimationController>();
  auto* button = exit->GetComponent<platform::Button>();
  auto* image = exit->GetComponent<platform::Image>();
  ASSERT_TRUE(fade && button && image);
  auto* window = view.GetComponent<UI::Windows::ResultWindows::ResultDeathWindowView>();
  ASSERT_NE(window, nullptr);
  window->SetViewInteractable(true);  // as after the window's show

  platform::Time::SetTimeScale(0.f);
  fade->StartAnimation();
  // Starting the fade snaps the alpha to 0 and locks the button at once, before any frame runs.
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
  EXPECT_FALSE(button->Interactable());
  Frames(90);  // 1.5 s: the delay is over
  EXPECT_LT(image->color.a, 0.1f);
  // 130 frames in, about 2.2 s, the fade is part way; the 40 after that bring it to 2.8 s and its
  // end.
  Frames(40);
  EXPECT_GT(image->color.a, 0.3f);
  EXPECT_LT(image->color.a, 0.9f);
  EXPECT_FALSE(button->Interactable()) << "not before the fade has finished";
  Frames(40);
  EXPECT_FLOAT_EQ(image->color.a, 1.f);
  EXPECT_TRUE(button->Interactable());

  // A locked view keeps the button locked when its fade ends.
  window->SetViewInteractable(false);
  fade->StartAnimation();
  // 3 s, longer than the 170 frames the first fade was given, so only the view's lock can still
  // hold the button.
  Frames(180);
  EXPECT_TRUE(fade->IsFinished());
  EXPECT_FALSE(button->Interactable());

  window->SetViewInteractable(true);
  fade->StartAnimation();
  Frames(30);
  view.SetActive(false);  // the window goes during the delay
  // Checked without stepping a frame: the disable itself must jump to the end state, full alpha
  // and a usable button, and leave no tween running under the id.
  EXPECT_FLOAT_EQ(image->color.a, 1.f);
  EXPECT_TRUE(button->Interactable()) << "interactOnEnd at once";
  EXPECT_FALSE(platform::Tween::IsTweening(fade->TweenId()));
}

TEST_F(ResultAnimationsTest, TwoFadesOnDifferentObjectsDoNotDisturbEachOther) {
  platform::GameObject& a = platform::Templates::Instantiate("UI/Windows/ResultDeath", *scene_);
  platform::GameObject& b = platform::Templates::Instantiate("UI/Windows/ResultSuccess", *scene_);
  std::vector<AlphaAnimationController*> fades;
  for (platform::GameObject* object : scene_->AllObjects())
    if (auto* fade = object->GetComponent<AlphaAnimationController>()) fades.push_back(fade);
  ASSERT_EQ(fades.size(), 2u);
  // Tweens are looked up by id, so with a shared id ending one fade could also end the other.
  EXPECT_NE(fades[0]->TweenId(), fades[1]->TweenId());
  fades[0]->StartAnimation();
  fades[1]->StartAnimation();
  fades[0]->EndAnimationImmediately();
  EXPECT_TRUE(fades[0]->IsFinished());
  EXPECT_FALSE(fades[1]->IsFinished());
  EXPECT_TRUE(platform::Tween::IsTweening(fades[1]->TweenId()));
  static_cast<void>(a);
  static_cast<void>(b);
}

// The skull pops in on real time under the paused game and rocks afterwards.
TEST_F(ResultAnimationsTest, TheSkullAnimatesAtTimeScaleZero) {
  // Set before the template is created, because the skull's entrance starts by itself and nothing
  // below triggers it.
  platform::Time::SetTimeScale(0.f);
  platform::GameObject& view = platform::Templates::Instantiate("UI/Windows/ResultDeath", *scene_);
  view.GetTransform().SetParent(&canvas_->GetTransform(), false);
  platform::GameObject* skull = nullptr;
  for (platform::GameObject* object : scene_->AllObjects())
    if (object->Name() == "SkullIcon") skull = object;
  ASSERT_NE(skull, nullptr);
  EXPECT_FLOAT_EQ(skull->GetTransform().LocalScale().x, 0.f);
  // 0.33 s, still inside the lead-in. The next 30 frames reach 0.83 s, with the pop-in nearly or
  // fully done, and the last 60 reach 1.83 s.
  Frames(20);
  EXPECT_FLOAT_EQ(skull->GetTransform().LocalScale().x, 0.f) << "0.4 s lead-in";
  Frames(30);
  EXPECT_GT(skull->GetTransform().LocalScale().x, 0.9f);
  Frames(60);
  EXPECT_GT(skull->GetComponent<platform::RectTransform>()->AnchoredPosition().y, 107.f) << "rocking and bobbing";
}

}  // namespace
