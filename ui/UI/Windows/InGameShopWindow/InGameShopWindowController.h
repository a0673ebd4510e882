// SPDX-License-Identifier: MIT
// The in-game shop window: the modal the game screen shows when the shop stop opens. Each show
// rolls three new offers (InGameShopModel::UpdateData): two skins for coins and one for a
// rewarded advertisement ("in_game_shop_reward"). The player buys, watches or skips; the window
// leaves by itself once all three offers are taken, and also when the level is restarted while
// it is shown. Leaving fires InGameShopSignal with Active false (the stand closes and later lets
// the route go on), then hides the modal.
//
// One advertisement request at a time (inRewardTimeOut, cleared on every show and answer).
// Hiding the window ends a wait for an advertisement that has not started (answered as
// unavailable, nothing granted). Answers that arrive once the controller is gone change nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Gameplay/IHapticService.h"
#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopItem/InGameShopItemController.h"
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::InGameShopWindow {

class InGameShopWindowController : public Screens::Base::BaseWindowController<InGameShopWindowView> {
 public:
  using InGameShopItemController = InGameShopItem::InGameShopItemController;
  using ESkinType = ShopWindow::ShopCategory::ESkinType;

  static constexpr const char* kRewardPlacement = "in_game_shop_reward";
  static constexpr const char* kRewardTweenId = "RewardTimeOut_in_game_shop_reward";
  static constexpr const char* kNoMoneyMessage = "NOT ENOUGH MONEY";
  static constexpr const char* kNoAdMessage = "NO AD AVAILABLE";

  using InjectCtor =
      platform::Ctor<InGameShopModel&, WindowsController::Commands::HideModalWindowCommandProvider&,
                     Ads::Service::AdsPlayableController&, platform::SignalBus&, Analytics::GameAnalytics&,
                     UserProfile::ProfileModel&, IHapticService&, Game::Audio::AudioController&>;
  InGameShopWindowController(
      InGameShopModel& model,
      WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider,
      Ads::Service::AdsPlayableController& adsController, platform::SignalBus& signalBus,
      Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
      IHapticService& hapticController, Game::Audio::AudioController& audioController);
  ~InGameShopWindowController() override;

  /// The shop's music, new offers in the cells (made on the first show), then the base show.
  platform::Task<void> ShowWindow() override;
  /// Ends a pending advertisement wait, back to the level music, then the base hide.
  platform::Task<void> HideWindow() override;

  /// A cell's get button: buys the offer for coins.
  void GetItemClicked(const std::string& id, ESkinType skinType, std::int32_t price,
                      InGameShopItemController& itemController);
  /// A cell's advertisement button: asks for the rewarded advertisement of the offer.
  void AdItemClicked(const std::string& id, ESkinType skinType, InGameShopItemController& itemController);
  void SkipClicked();
  /// Locks the view and leaves, when the window is shown.
  void ProcessRestartLevelSignal(const Signals::RestartLevelSignal& signal);
  /// True when every cell's offer is taken.
  bool CheckAllBoughted() const;

  bool InRewardTimeOut() const { return inRewardTimeOut; }
  bool IsGenerated() const { return isGenerated; }
  /// The cell controller of a slot; null before the first show.
  InGameShopItemController* ItemController(int slot) const;

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  /// InGameShopSignal {Active false}, then the hide-modal command; once per show.
  platform::Task<void> Exit();
  void GenerateItems();
  void PlayButtonClick();

  InGameShopModel& model;
  WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider;
  Ads::Service::AdsPlayableController& adsController;
  platform::SignalBus& signalBus;
  IHapticService& hapticController;
  Game::Audio::AudioController& audioController;
  Analytics::GameAnalytics& gameAnalytics;
  UserProfile::ProfileModel& profileModel;
  bool inRewardTimeOut = false;
  bool isGenerated = false;
  bool exiting_ = false;
  std::array<std::unique_ptr<InGameShopItemController>, InGameShopModel::kOfferCount> itemControllers;
  std::array<platform::ScopedSubscription, 2 * InGameShopModel::kOfferCount> itemSubscriptions_;
  platform::ScopedSubscription skip_;
  platform::ScopedSubscription restart_;
  /// Expires with the controller: late advertisement answers check it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace UI::Windows::InGameShopWindow
