// SPDX-License-Identifier: MIT
// The skin shop window. The player looks through the weapons, weapon trails and hands, equips
// a skin already owned, unlocks a random skin nobody has claimed yet for 1000 coins (owned,
// paid and equipped together), and earns 500 coins for a rewarded advertisement a limited
// number of times (remote "shop_ad_max_click_count") before a cool-down (remote
// "shop_ad_click_timeout_minutes"). While the shop is open the preview stage of the game scene
// shows the equipped skins. The open tab is kept from one showing to the next; opening a tab
// clears its badge. The exit button returns to the main screen.
//
// The advertisement's click counter and the start of its cool-down are saved with its coins. A
// remote maximum lowered to or below the stored count counts as the limit reached: the counter
// starts again and the cool-down runs from then (or goes on, when one is running), so the button
// comes back. The cool-down label shows the whole hours left and the minutes ("25h 0m").
//
// The unlock-all button, which grants every skin for free, exists only when the game runs with
// its debug tools (`game --debug-tools`).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Gameplay/IHapticService.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/ShopWindow/EShopWindowResultType.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Ctor.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/Task.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "ui/UI/Screens/Base/BaseWindowController.h"
#include "ui/UI/Windows/ShopWindow/ShopCategory/ShopCategoryController.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowModel.h"
#include "ui/UI/Windows/ShopWindow/ShopWindowView.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace UI::Windows::ShopWindow {

class ShopWindowController : public Screens::Base::BaseWindowController<ShopWindowView> {
 public:
  using ESkinType = ShopCategory::ESkinType;
  using ShopCategoryController = ShopCategory::ShopCategoryController;
  using HideWindowCommandProvider = WindowsController::Commands::HideWindowCommandProvider;
  using ShowWindowCommandProvider = WindowsController::Commands::ShowWindowCommandProvider;
  using InjectCtor = platform::Ctor<ShopWindowModel&, Ads::Service::AdsPlayableController&, HideWindowCommandProvider&,
                                    ShowWindowCommandProvider&, Analytics::GameAnalytics&, UserProfile::ProfileModel&,
                                    Game::Skins::SkinPreviewController*, IHapticService&,
                                    RemoteConfig::GameRemoteConfig&, Game::Audio::AudioController&>;

  static constexpr std::int32_t RandomSkinPrice = 1000;
  static constexpr std::int32_t AdRewardCoins = 500;
  static constexpr const char* RewardPlacement = "shop_reward";
  static constexpr const char* RewardTweenId = "RewardTimeOut_shop_reward";

  /// The preview stage may be absent (an interface without the game scene): the shop then shows
  /// no 3D preview.
  ShopWindowController(ShopWindowModel& shopWindowModel, Ads::Service::AdsPlayableController& adsPlayableController,
                       HideWindowCommandProvider& hideWindowCommandProvider,
                       ShowWindowCommandProvider& showWindowCommandProvider, Analytics::GameAnalytics& gameAnalytics,
                       UserProfile::ProfileModel& profileModel,
                       Game::Skins::SkinPreviewController* skinPreviewController, IHapticService& hapticService,
                       RemoteConfig::GameRemoteConfig& gameRemoteConfig, Game::Audio::AudioController& audioController);
  ~ShopWindowController() override;
  ShopWindowController(const ShopWindowController&) = delete;
  ShopWindowController& operator=(const ShopWindowController&) = delete;

  platform::Task<void> ShowWindow() override;
  platform::Task<void> HideWindow() override;

  void GenerateView();
  void UpdateView();
  void ShowCategory();
  void UpdateAdButtonView(platform::DateTime lastClickedTime);
  void ItemClicked(ESkinType category, const std::string& id);
  void OpenRandomSkinBySoft();
  void GetSoftByAd();
  platform::Task<void> ClickExit();
  void ClickWeaponTab();
  void ClickTrailsTab();
  void ClickHandsTab();
  void UnlockAllClicked();
  void CategoryPrevNextClicked();

  ESkinType OpennedCategory() const { return opennedCategory; }
  bool InRewardTimeOut() const { return inRewardTimeOut; }
  ShopCategoryController* CategoryController(ESkinType category) const;

 protected:
  void DoInitialize() override;
  void DoDispose() override;

 private:
  void ClickTab(ESkinType category);
  void ProceedOpenRandomResult(EShopWindowResultType result, ESkinType category, const std::string& id);
  /// The remote maximum of rewarded clicks before the cool-down; a value below 1 counts as 1.
  std::int32_t MaxAdClicks();

  ShopWindowModel& shopWindowModel_;
  Ads::Service::AdsPlayableController& adsPlayableController_;
  HideWindowCommandProvider& hideWindowCommandProvider_;
  ShowWindowCommandProvider& showWindowCommandProvider_;
  Analytics::GameAnalytics& gameAnalytics_;
  UserProfile::ProfileModel& profileModel_;
  Game::Skins::SkinPreviewController* skinPreviewController_;
  IHapticService& hapticService_;
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  Game::Audio::AudioController& audioController_;

  std::unique_ptr<ShopCategoryController> weaponCategoryController;
  std::unique_ptr<ShopCategoryController> trailCategoryController;
  std::unique_ptr<ShopCategoryController> handCategoryController;
  bool generated = false;
  bool inRewardTimeOut = false;
  ESkinType opennedCategory = ESkinType::Weapons;
  bool maxClicksWarned_ = false;
  bool hiding_ = false;
  std::vector<platform::ScopedSubscription> subscriptions_;
  /// Cleared at destruction: advertisement callbacks that arrive later do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Windows::ShopWindow
