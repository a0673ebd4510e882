// SPDX-License-Identifier: MIT
// The loading scene's bar during the real start-up.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/EngineFixture.h"
#include "test_support/GameAssetsFixture.h"
#include "ui/UI/Widget/LoadingBarWidget.h"

using UI::Widget::LoadingBarWidget;

namespace {

class LoadingSceneBarTest : public test_support::GameAssetsTest {};

}  // namespace

// The real start-up: the loading scene's bar fills on its canvas (drawn over everything), and
// the scene goes only once the fill has reached 1.
TEST_F(LoadingSceneBarTest, TheLoadingSceneGoesOnlyOnceItsBarIsFull) {
  Core::Startup::StartGame();
  const auto loadingBar = []() -> LoadingBarWidget* {
    platform::Scene* scene = platform::SceneManager::GetSceneByName("Loading");
    return scene ? scene->FindObjectOfType<LoadingBarWidget>() : nullptr;
  };
  ASSERT_TRUE(engine().RunUntil([&] { return loadingBar() != nullptr; }, 300, test_support::kFrame));

  LoadingBarWidget* bar = loadingBar();
  ASSERT_NE(bar->loadingFillImage.Get(), nullptr);
  ASSERT_NE(bar->rtrHandle.Get(), nullptr);
  auto* canvas = platform::Canvas::Of(*bar);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 100);

  // Watched each frame until the scene goes, and at the moment the bar reports itself full.
  bool handleFollowed = true;
  float fillWhenFull = -1.f;
  int filled = 0;
  bar->OnProgressBarFilled.Subscribe([&] {
    ++filled;
    fillWhenFull = bar->loadingFillImage->FillAmount();
  });
  ASSERT_TRUE(engine().RunUntil(
      [&] {
        LoadingBarWidget* current = loadingBar();
        if (!current) return true;
        handleFollowed = handleFollowed &&
                         current->rtrHandle->AnchorMin().x == current->loadingFillImage->FillAmount() &&
                         current->rtrHandle->AnchorMax().x == current->loadingFillImage->FillAmount();
        return false;
      },
      1200, test_support::kFrame));
  EXPECT_EQ(filled, 1);
  EXPECT_FLOAT_EQ(fillWhenFull, 1.f);
  EXPECT_TRUE(handleFollowed);
  EXPECT_NE(platform::SceneManager::GetSceneByName("Ui"), nullptr);
}
