// SPDX-License-Identifier: MIT
// The result windows over the real window system, the real view templates and the real project
// services (profile, wallet, analytics, level table, audio, haptics), with the ads entry asking
// the scripted ad-mediation stand-in. The views sit under a canvas of a scene of their own, and
// the finger taps them through the event system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Canvas.h"
#include "platform/DiContainer.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/ProjectContext.h"
#include "platform/RectTransform.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "services/ads/Ads/Service/AdsInstaller.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Animation/MoneyAnimationController.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowController.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowController.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowModel.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"
#include "ui/UI/Windows/WindowsController/Commands/Factories/WindowCommandFactories.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"
#include "ui/UI/Windows/WindowsController/WindowsViewContainer.h"

namespace result_test {

using UI::Windows::ResultWindows::ResultDeathWindowController;
using UI::Windows::ResultWindows::ResultScreenWindowModel;
using UI::Windows::ResultWindows::ResultSuccessWindowController;
using UI::Windows::WindowsController::WindowsController;

// Starts the real game project and layers a second container over it with the window commands,
// factories, controllers and models, so a test drives real windows with real services. A test sets
// the level table and the ad script, fires kills or deaths on the project's bus for the model to
// count, then shows a window with Open and taps it. Results are read back from labels, coins, sent
// analytics events and the three recorded signals. SetUp creates the canvas before anything
// resolves a view, and TearDown releases things in the reverse direction, from subscriptions
// through the container to the engine.
class ResultWindowsTest : public test_support::UiGameTest {
 protected:
  using SentEvent = Analytics::SentEvent;
  void SetUp() override {
    UiGameTest::SetUp();
    project_ = &Core::Startup::StartGame(false);
    // Pairs the full type name of each view with the path of its template. The list is complete
    // before Initialize is called on it, so a new window needs its row here rather than later in a
    // test.
    views_.appViews = {{"UI.Windows.ResultWindows.ResultSuccessWindowView", "UI/Windows/ResultSuccess"},
                       {"UI.Windows.ResultWindows.ResultDeathWindowView", "UI/Windows/ResultDeath"},
                       {"UI.Windows.LevelSkinItemWindow.LevelSkinItemWindowView", "UI/Windows/LevelSkinItem"},
                       {"UI.Windows.SkinProgressWindow.SkinProgressWindowView", "UI/Windows/SkinProgress"},
                       {"UI.Windows.ShopWindow.ShopWindowView", "UI/Windows/Shop"}};
    views_.Initialize();
    platform::GameObject& canvas = engine().CreateScene("Ui").CreateGameObject("UiCanvas");
    canvas.AddComponent<platform::RectTransform>();
    canvas.AddComponent<platform::Canvas>();
    root_ = platform::Ref<platform::RectTransform>(canvas.GetComponent<platform::RectTransform>());

    using namespace UI::Windows::WindowsController::Commands;
    using namespace UI::Windows::WindowsController::Commands::Factories;
    // Built on the project's container, so the window objects can take the profile, the bus and
    // the analytics from there while their own bindings live and die with this one.
    container_ = std::make_unique<platform::DiContainer>(&project_->Container(), project_);
    auto& c = *container_;
    c.Bind<HideWindowCommandFactory>().AsSingle();
    c.Bind<HideModalWindowCommandFactory>().AsSingle();
    c.Bind<ShowWindowCommandFactory>().AsSingle();
    c.Bind<ShowModalWindowCommandFactory>().AsSingle();
    c.Bind<UI::Windows::Factories::WindowControllersFactory>().AsSingle();
    // Needs a hand-written factory because the view list and the canvas root are members of the
    // fixture. The lambda reads both when the factory is first resolved, which is why root_ is set
    // further up.
    c.Bind<UI::Windows::Factories::WindowViewsFactory>().AsSingle().FromMethod([this](platform::DiContainer& dc) {
      return std::make_unique<UI::Windows::Factories::WindowViewsFactory>(dc, views_, root_);
    });
    c.Bind<ShowWindowCommandProvider>().AsSingle();
    c.Bind<HideWindowCommandProvider>().AsSingle();
    c.Bind<ShowModalWindowCommandProvider>().AsSingle();
    c.Bind<HideModalWindowCommandProvider>().AsSingle();
    c.Bind<WindowsController>().AsSingle();
    c.Install<Ads::Service::AdsInstaller>();
    c.Bind<Ads::Service::AdsPlayableController>().AsSingle();
    c.BindInterfacesAndSelfTo<ResultScreenWindowModel>().AsSingle();
    c.Bind<UI::Windows::ShopWindow::ShopWindowModel>().AsSingle();
    c.BindInterfacesAndSelfTo<UI::Animation::MoneyAnimationController>().AsSingle();
    c.Bind<UI::Windows::SkinProgressWindow::SkinProgressWindowModel>().AsSingle();
    c.Bind<UI::Windows::LevelSkinItemWindow::LevelSkinItemWindowModel>().AsSingle();
    // These two Initialize calls are made by hand: this container is filled and resolved directly,
    // with no installer run around it. The model's call is paired with Dispose in TearDown.
    c.Resolve<Ads::Service::AdsPlayableController>().Initialize();
    model_ = &c.Resolve<ResultScreenWindowModel>();
    model_->Initialize();
    // The home window: the shop stand-in stands for the main screen here.
    Win().SetHomeWindow<UI::Windows::ShopWindow::ShopWindowController>();
    // The three handlers write into members of the fixture through this, so they must end before
    // the fixture does; TearDown clears them first.
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::LoadLevelSignal>(
        [this](const Signals::LoadLevelSignal& s) { loadedLevels_.push_back(s.LevelIndex); }));
    subscriptions_.push_back(
        Bus().SubscribeScoped<Signals::RevivePlayerSignal>([this](const Signals::RevivePlayerSignal&) { ++revives_; }));
    subscriptions_.push_back(Bus().SubscribeScoped<Signals::SetTimePauseSignal>(
        [this](const Signals::SetTimePauseSignal& s) { pauses_.push_back(s.IsPaused); }));
  }
  void TearDown() override {
    // Subscriptions go first so that nothing sent during the teardown is recorded. The model is
    // disposed while the container still owns it, and the container goes before the base class
    // takes down the project beneath it.
    subscriptions_.clear();
    // The pointer is still null when SetUp stopped early, since TearDown runs even then.
    if (model_) model_->Dispose();
    container_.reset();
    // The time scale is global state and a death test leaves it at 0, which would freeze the
    // scaled time of the next test.
    platform::Time::SetTimeScale(1.f);
    UiGameTest::TearDown();
  }

  // Wraps the fragment into a whole settings text: {"rewarded": "failed"} becomes {"ads":
  // {"rewarded": "failed"}}. A test may call it again halfway to change how later requests are
  // answered.
  void ScriptAds(const std::string& ads) {
    platform::Sdk::ConfigureAds(platform::SdkSettings::Parse(R"({"ads": )" + ads + "}", "test").ads);
  }
  platform::SignalBus& Bus() { return project_->Container().Resolve<platform::SignalBus>(); }
  WindowsController& Win() { return container_->Resolve<WindowsController>(); }
  Analytics::GameAnalytics& Analytics() { return project_->Container().Resolve<Analytics::GameAnalytics>(); }
  ResultSuccessWindowController* Success() { return Win().Find<ResultSuccessWindowController>(); }
  ResultDeathWindowController* Death() { return Win().Find<ResultDeathWindowController>(); }
  /// The text of the active label at `path`; "<none>" when there is none.
  static std::string TextOf(const char* path) {
    auto* object = Find(path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  std::int32_t Coins() { return Profile().CurrencyCount(); }
  /// The level table's coins per kill for every row.
  void SetMoneyPerElimination(const std::vector<int>& perRow) {
    auto& table = project_->Container().Resolve<Game::Levels::LevelsDataController>().GetLevelEntityData();
    // A copy of the rows is edited and then set back as a whole.
    auto rows = table.Entities();
    // The table gets exactly as many rows as there are values: surplus rows are dropped, new ones
    // copy the first row, or a default row if the table was empty. An empty argument therefore
    // leaves a table without rows.
    rows.resize(perRow.size(), rows.empty() ? DataEntities::Generated::LevelEntityData::Level{} : rows.front());
    for (std::size_t i = 0; i < perRow.size(); ++i) {
      const auto& r = rows[i].Reward();
      // The row is built anew with its other values carried over, and just the last reward value,
      // the coins per kill, is replaced.
      rows[i] = DataEntities::Generated::LevelEntityData::Level(
          rows[i].SceneName(), {r.Money(), r.ItemType(), r.ItemId(), perRow[i]}, rows[i].ShopTypeAvailable(),
          rows[i].IsBossFight(), rows[i].LevelType());
    }
    table.SetEntities(rows);
  }
  void Kill(int n) {
    for (int i = 0; i < n; ++i) Bus().Fire(Signals::NpcEliminatedSignal{});
  }
  /// A play of 7 kills at 10 coins each (a base reward of 70); the coins held before it.
  std::int32_t PlaySevenKillsAtTenCoins() {
    SetMoneyPerElimination({10});
    // Clears the counters before the kills, so the count is 7 whatever happened earlier in the
    // test.
    model_->Reset();
    Kill(7);
    return Coins();
  }
  /// Shows the window of type W as the game screen does (hide, then show) and steps until its
  /// show animation and the x2 button's jump have ended.
  template <class W>
  void Open() {
    // The returned task is not awaited; the frames stepped below are what carries it forward.
    platform::Forget(Win().HideWindow());
    Step(20);  // the hide animation ends before the next window shows
    platform::Forget(Win().ShowWindow<W>());
    // The success window's claim button and the death window's exit fade in later than this, so
    // tests reach them with WaitAndTapUi.
    Step(60);
  }
  template <class W>
  bool IsTop() {
    const auto& stack = Win().OpenedWindows();
    // The top window is the last in the list, and an empty list counts as no match. The cast also
    // accepts a class derived from W.
    return !stack.empty() && dynamic_cast<W*>(stack.back()) != nullptr;
  }
  std::vector<std::string> AnalyticsNames() {
    std::vector<std::string> names;
    for (const auto& e : Analytics().SentEvents()) names.push_back(e.eventName);
    return names;
  }
  const SentEvent* LastEvent(const std::string& name) {
    const SentEvent* found = nullptr;
    for (const auto& e : Analytics().SentEvents())
      if (e.eventName == name) found = &e;
    return found;
  }

  platform::ProjectContext* project_ = nullptr;
  UI::Windows::WindowsController::WindowsViewContainer views_;
  platform::Ref<platform::RectTransform> root_;
  std::unique_ptr<platform::DiContainer> container_;
  // Owned by container_, so it must not be used after the container is reset.
  ResultScreenWindowModel* model_ = nullptr;
  std::vector<platform::ScopedSubscription> subscriptions_;
  // Level indexes in the order the load signals came, so the size also shows how often a load was
  // asked for.
  std::vector<int> loadedLevels_;
  std::vector<bool> pauses_;
  int revives_ = 0;
};

}  // namespace result_test
