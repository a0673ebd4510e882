// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopWindowController.h"

#include <fmt/format.h>

#include <stdexcept>

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinTypeExtensions.h"
#include "platform/Application.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"

namespace UI::Windows::ShopWindow {

// Runs the shop window: clicks from the view and the category controllers arrive through
// subscriptions made in DoInitialize, act on the shop model, and lead to a refresh of the view.
// DoInitialize builds the data and cells, later showings only update them, and DoDispose drops the
// subscriptions. The open category decides both the tab shown and the kind of skin a random
// purchase draws. An advertisement request outlasts its click, so its callbacks first check a
// shared token, and a flag blocks a second request meanwhile. UpdateAdButtonView also corrects the
// stored advertisement state, not only the button.
ShopWindowController::ShopWindowController(
    ShopWindowModel& shopWindowModel, Ads::Service::AdsPlayableController& adsPlayableController,
    HideWindowCommandProvider& hideWindowCommandProvider, ShowWindowCommandProvider& showWindowCommandProvider,
    Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel,
    Game::Skins::SkinPreviewController* skinPreviewController, IHapticService& hapticService,
    RemoteConfig::GameRemoteConfig& gameRemoteConfig, Game::Audio::AudioController& audioController)
    : shopWindowModel_(shopWindowModel),
      adsPlayableController_(adsPlayableController),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      gameAnalytics_(gameAnalytics),
      profileModel_(profileModel),
      skinPreviewController_(skinPreviewController),
      hapticService_(hapticService),
      gameRemoteConfig_(gameRemoteConfig),
      audioController_(audioController) {}

ShopWindowController::~ShopWindowController() { *alive_ = false; }

void ShopWindowController::DoInitialize() {
  BaseWindowController::DoInitialize();
  // The data must exist before GenerateView, which reads the model's lists. The flag is set by the
  // first ShowWindow rather than here, so that showing skips an update of data just built.
  if (!generated) {
    shopWindowModel_.GenerateData();
    GenerateView();
  }
  // Comes after GenerateView, which creates these controllers; one whose category view is unset
  // stays null and is skipped.
  for (auto* controller :
       {weaponCategoryController.get(), trailCategoryController.get(), handCategoryController.get()}) {
    if (!controller) continue;
    subscriptions_.push_back(controller->OnItemClicked.SubscribeScoped(
        [this](ESkinType category, const std::string& id) { ItemClicked(category, id); }));
    subscriptions_.push_back(controller->OnPrevNextClicked.SubscribeScoped([this] { CategoryPrevNextClicked(); }));
  }
  ShopWindowView* view = WindowView.Get();
  if (!view) return;
  // ClickExit returns a task, which a plain event handler cannot await, so it is started here and
  // left to run.
  subscriptions_.push_back(
      view->OnExitClicked.SubscribeScoped([this] { platform::RunAndForget([this] { return ClickExit(); }); }));
  subscriptions_.push_back(view->OnHandCategoryClicked.SubscribeScoped([this] { ClickHandsTab(); }));
  subscriptions_.push_back(view->OnTrailCategoryClicked.SubscribeScoped([this] { ClickTrailsTab(); }));
  subscriptions_.push_back(view->OnWeaponCategoryClicked.SubscribeScoped([this] { ClickWeaponTab(); }));
  subscriptions_.push_back(view->OnSoftByAdClicked.SubscribeScoped([this] { GetSoftByAd(); }));
  subscriptions_.push_back(view->OnRandomSoftSkinClicked.SubscribeScoped([this] { OpenRandomSkinBySoft(); }));
  subscriptions_.push_back(view->OnUnlockAllClicked.SubscribeScoped([this] { UnlockAllClicked(); }));
}

// The category controllers and the generated flag stay, so a DoInitialize after the first showing
// builds nothing again and only subscribes anew.
void ShopWindowController::DoDispose() {
  BaseWindowController::DoDispose();
  subscriptions_.clear();
}

platform::Task<void> ShopWindowController::ShowWindow() {
  // A flag left over from an earlier showing would make GetSoftByAd ignore every tap, so each
  // showing starts without a pending request.
  inRewardTimeOut = false;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(false);
  if (generated) {
    shopWindowModel_.UpdateData();
    UpdateView();
  } else {
    generated = true;
  }
  if (skinPreviewController_) skinPreviewController_->ShowFromShop();
  ShowCategory();
  return BaseWindowController::ShowWindow();
}

platform::Task<void> ShopWindowController::HideWindow() {
  // A wait given up here ends as unavailable; the shop on its way out shows no toast for it.
  hiding_ = true;
  // The flag is up for this call alone, so it mutes the toast only for a callback raised from
  // within the kill. That callback still ends the request.
  platform::Tween::KillById(RewardTweenId);
  hiding_ = false;
  if (skinPreviewController_) skinPreviewController_->HideFromShop();
  return BaseWindowController::HideWindow();
}

void ShopWindowController::GenerateView() {
  ShopWindowView* view = WindowView.Get();
  if (!view) return;
  // An unset category view gives a null controller, which the code using these controllers checks
  // for.
  const auto make = [](ShopCategory::ShopCategoryView* categoryView, const std::vector<ShopItem::ShopItemData>& data) {
    if (!categoryView) return std::unique_ptr<ShopCategoryController>();
    auto controller = std::make_unique<ShopCategoryController>(*categoryView);
    controller->Generate(data);
    return controller;
  };
  weaponCategoryController = make(view->weaponCategoryView.Get(), shopWindowModel_.WeaponsItemsData());
  trailCategoryController = make(view->trailCategoryView.Get(), shopWindowModel_.TrailsItemData());
  handCategoryController = make(view->handCategoryView.Get(), shopWindowModel_.HandsItemData());
  UpdateAdButtonView(shopWindowModel_.LastTimeClickedShopAd());
}

void ShopWindowController::UpdateView() {
  if (weaponCategoryController) weaponCategoryController->UpdateData(shopWindowModel_.WeaponsItemsData());
  if (trailCategoryController) trailCategoryController->UpdateData(shopWindowModel_.TrailsItemData());
  if (handCategoryController) handCategoryController->UpdateData(shopWindowModel_.HandsItemData());
  UpdateAdButtonView(shopWindowModel_.LastTimeClickedShopAd());
}

// Null means either a category outside the three or one whose view was unset when the controllers
// were made, so callers check the result.
ShopCategory::ShopCategoryController* ShopWindowController::CategoryController(ESkinType category) const {
  switch (category) {
    case ESkinType::Weapons:
      return weaponCategoryController.get();
    case ESkinType::Trails:
      return trailCategoryController.get();
    case ESkinType::Hands:
      return handCategoryController.get();
    default:
      return nullptr;
  }
}

// The minimum of 1 matters: with 0, UpdateAdButtonView would take even a count of 0 as the limit
// reached and start a new cool-down whenever the last one ended. The warning is given once per
// controller, as this runs at every refresh of the button.
std::int32_t ShopWindowController::MaxAdClicks() {
  const std::int32_t max = gameRemoteConfig_.shopAdMaxClickCount;
  if (max >= 1) return max;
  if (!maxClicksWarned_) {
    maxClicksWarned_ = true;
    platform::Log::Warning("ShopWindowController: shop_ad_max_click_count {} is below 1; 1 is used", max);
  }
  return 1;
}

// Settles the stored state first (a time ahead of the clock, then a full counter) and only then
// chooses the button's look from the cool-down's end, which is the last time plus the timeout.
// With a timeout of 120 minutes and a last time 45 minutes ago, 75 minutes are left and the label
// reads "1h 15m".
void ShopWindowController::UpdateAdButtonView(platform::DateTime lastClickedTime) {
  ShopWindowView* view = WindowView.Get();
  const std::int32_t maxClicks = MaxAdClicks();
  // A negative timeout counts as 0, which puts the end at the last time itself, so there is no
  // wait. The cast comes before the multiplication so that the product is computed in 64 bits.
  const std::int64_t timeoutTicks =
      static_cast<std::int64_t>(std::max(0, gameRemoteConfig_.shopAdClickTimeoutMinutes)) *
      platform::DateTime::TicksPerMinute;
  const platform::DateTime now = platform::DateTime::Now();
  auto& record = shopWindowModel_.ProgressData();
  if (lastClickedTime > now) {
    // A time ahead of the clock (the clock was set back) would hold the cool-down for longer
    // than it lasts: it runs from now instead.
    platform::Log::Warning("ShopWindowController: the last advertisement time {} is ahead of the clock; now is used",
                           lastClickedTime.ToIsoString());
    lastClickedTime = now;
    record.LastTimeClickedShopAd = now;
  }
  const auto endOf = [timeoutTicks](const platform::DateTime& last) {
    try {
      return last.AddTicks(timeoutTicks);
    } catch (const std::out_of_range&) {
      // A very large remote timeout can push the end past the last date that can be represented;
      // the cool-down then ends at that date and no exception reaches the caller.
      return platform::DateTime::MaxValue();
    }
  };
  platform::DateTime end = endOf(lastClickedTime);
  // With a stored count of 4 and a maximum lowered from 5 to 3, the counter is reset, and if the
  // old cool-down is over a new one starts now.
  if (shopWindowModel_.AdClickCount() >= maxClicks) {
    // The remote maximum was lowered to or below the stored count: the limit counts as reached,
    // so the counter starts again and the cool-down runs (from now, unless one already runs).
    shopWindowModel_.ResetAdClickCount();
    if (end <= now) {
      shopWindowModel_.UpdateLastAdClickedTime();
      lastClickedTime = shopWindowModel_.LastTimeClickedShopAd();
      // The start has just moved, so the end is computed again; with the old end the test below
      // would offer the advertisement at once.
      end = endOf(lastClickedTime);
    }
    QuillonCommon::SaveSystem::TrySave(profileModel_.DataContainer(), "the shop's advertisement limit");
  }
  // The view is checked only here, so the stored state is corrected even when there is no view to
  // draw on.
  if (!view) return;
  if (end <= now && shopWindowModel_.AdClickCount() < maxClicks) {
    view->SetAdAvailable();
    return;
  }
  // Both divisions round down, so during the last minute the label reads "0h 0m" while the button
  // is still unavailable.
  const std::int64_t left = end.Ticks() - now.Ticks();
  view->SetAdUnavailable(fmt::format("{0}h {1}m", left / platform::DateTime::TicksPerHour,
                                     left / platform::DateTime::TicksPerMinute % 60));
}

void ShopWindowController::ShowCategory() {
  UpdateAdButtonView(shopWindowModel_.LastTimeClickedShopAd());
  // Cleared before the badges are read below, so the tab being opened loses its badge in this same
  // call while the others show what the model reports.
  shopWindowModel_.DisableNotify(opennedCategory);
  ShopWindowView* view = WindowView.Get();
  if (!view) return;
  view->ShowCategory(opennedCategory);
  if (auto* tab = view->trailTabController.Get()) tab->SetNotifyActive(shopWindowModel_.CheckNotify(ESkinType::Trails));
  if (auto* tab = view->weaponTabController.Get())
    tab->SetNotifyActive(shopWindowModel_.CheckNotify(ESkinType::Weapons));
  if (auto* tab = view->handTabController.Get()) tab->SetNotifyActive(shopWindowModel_.CheckNotify(ESkinType::Hands));
}

void ShopWindowController::ItemClicked(ESkinType category, const std::string& id) {
  hapticService_.ButtonClickHaptic();
  audioController_.PlaySFX(EAudioType::ButtonClick);
  switch (category) {
    case ESkinType::Weapons:
      shopWindowModel_.TryEquipWeapon(id);
      break;
    case ESkinType::Trails:
      shopWindowModel_.TryEquipTrail(id);
      break;
    case ESkinType::Hands:
      shopWindowModel_.TryEquipHand(id);
      break;
    default:
      return;
  }
  // The refresh runs whether or not the model accepted the skin, so the cells show the model's
  // state. Only this category's list is passed on, as the other two were not touched.
  if (auto* controller = CategoryController(category)) controller->UpdateData(shopWindowModel_.ItemsOf(category));
}

void ShopWindowController::OpenRandomSkinBySoft() {
  hapticService_.ButtonClickHaptic();
  // Read once, so the unlock, the analytics entry and the refreshed cells concern the same
  // category.
  const ESkinType category = opennedCategory;
  const float price = static_cast<float>(RandomSkinPrice);
  std::string id;
  EShopWindowResultType result = EShopWindowResultType::None;
  switch (category) {
    case ESkinType::Weapons:
      result = shopWindowModel_.TryUnlockRandomWeaponSkin(price, id);
      break;
    case ESkinType::Trails:
      result = shopWindowModel_.TryUnlockRandomTrailSkin(price, id);
      break;
    case ESkinType::Hands:
      result = shopWindowModel_.TryUnlockRandomHandSkin(price, id);
      break;
    default:
      break;
  }
  ProceedOpenRandomResult(result, category, id);
  UpdateAdButtonView(shopWindowModel_.LastTimeClickedShopAd());
}

void ShopWindowController::ProceedOpenRandomResult(EShopWindowResultType result, ESkinType category,
                                                   const std::string& id) {
  ShopWindowView* view = WindowView.Get();
  switch (result) {
    case EShopWindowResultType::NoAvailable:
    case EShopWindowResultType::NoMoney:
      if (view) {
        view->SetViewInteractable(false);
        view->ShowError(result == EShopWindowResultType::NoAvailable ? "NO AVAILABLE CONTENT" : "NOT ENOUGH MONEY");
      }
      audioController_.PlaySFX(EAudioType::ButtonClick);
      break;
    case EShopWindowResultType::Success:
      // The id was filled in by the model's unlock call, and the price reported is the same
      // constant that was passed to it.
      gameAnalytics_.TrackItemGet(ShopCategory::ESkinTypeExtensions::GetTypeName(category), id, 1, "coins",
                                  RandomSkinPrice, "shop", profileModel_);
      audioController_.PlaySFX(EAudioType::BuyButtonClick);
      if (auto* controller = CategoryController(category)) controller->UpdateData(shopWindowModel_.ItemsOf(category));
      break;
    // This is the start value in OpenRandomSkinBySoft, which remains when the open category is
    // none of the three; nothing is shown or tracked.
    case EShopWindowResultType::None:
      break;
  }
}

// Starts one rewarded request with four callbacks: the first locks the view, the second pays the
// coins and unlocks it, the third unlocks it without paying, and the fourth reports that no
// advertisement was available. The last three end the request, which lets the next tap through.
void ShopWindowController::GetSoftByAd() {
  if (inRewardTimeOut) return;
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  // Set before the request is made: if a callback ran inside TryShowReward, setting the flag
  // afterwards would undo its reset and block the button.
  inRewardTimeOut = true;
  if (auto* view = WindowView.Get()) view->EnableLoadReward(true);
  std::weak_ptr<bool> alive = alive_;
  // The callbacks hold only a weak pointer, so a pending request does not keep the token alive. An
  // expired token and a false flag both mean that the controller is gone and `this` must not be
  // used.
  const auto live = [alive] {
    auto token = alive.lock();
    return token && *token;
  };
  const auto endRequest = [this] {
    inRewardTimeOut = false;
    if (auto* view = WindowView.Get()) view->EnableLoadReward(false);
  };
  adsPlayableController_.TryShowReward(
      RewardPlacement, RewardTweenId,
      [this, live] {
        if (!live()) return;
        if (auto* view = WindowView.Get()) view->SetViewInteractable(false);
      },
      [this, live, endRequest] {
        if (!live()) return;
        gameAnalytics_.TrackItemGet("coins", "", AdRewardCoins, "rewarded", 0, "shop", profileModel_);
        // The click counter (and the cool-down's start) goes into the wallet's save with the coins.
        shopWindowModel_.ApplyAdReward(AdRewardCoins, MaxAdClicks());
        if (auto* view = WindowView.Get()) view->SetViewInteractable(true);
        endRequest();
        // The time is read from the model again because this reward may have been the one that
        // reached the maximum and started the cool-down.
        UpdateAdButtonView(shopWindowModel_.LastTimeClickedShopAd());
      },
      [this, live, endRequest] {
        if (!live()) return;
        if (auto* view = WindowView.Get()) view->SetViewInteractable(true);
        endRequest();
      },
      [this, live, endRequest] {
        if (!live()) return;
        ShopWindowView* view = WindowView.Get();
        // The toast appears only while the shop is showing; the request is ended in either case,
        // so the loading state does not stick.
        if (view && !hiding_ && view->GetGameObject().ActiveInHierarchy()) view->ShowError("NO AD AVAILABLE");
        endRequest();
      });
}

platform::Task<void> ShopWindowController::ClickExit() {
  gameAnalytics_.TrackShopOpenEvent(false, profileModel_);
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  // The hide is awaited before the main screen is requested, so the two commands run one after the
  // other. The coroutine reads a member again after this wait, so the controller must outlive the
  // hide.
  co_await hideWindowCommandProvider_.Create()->Execute();
  co_await showWindowCommandProvider_.Create()->Execute<MainScreen::MainScreenWindowController>();
}

void ShopWindowController::ClickTab(ESkinType category) {
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
  // Stored first, because ShowCategory takes the tab to show and the badge to clear from this
  // field.
  opennedCategory = category;
  ShowCategory();
}

void ShopWindowController::ClickWeaponTab() { ClickTab(ESkinType::Weapons); }
void ShopWindowController::ClickTrailsTab() { ClickTab(ESkinType::Trails); }
void ShopWindowController::ClickHandsTab() { ClickTab(ESkinType::Hands); }

void ShopWindowController::UnlockAllClicked() {
  // The check sits at the action itself, so the event grants nothing without the debug tools,
  // however it was raised.
  if (!platform::Application::DebugToolsEnabled()) {
    platform::Log::Warning("ShopWindowController: unlock-all needs the debug tools (--debug-tools); ignored");
    return;
  }
  hapticService_.ButtonClickHaptic();
  shopWindowModel_.UnlockAllSkins();
  // Needed between the unlock and UpdateView, which only hands the model's lists on to the cells.
  // All three categories are refreshed, since the unlock is not limited to the open tab.
  shopWindowModel_.UpdateData();
  UpdateView();
}

// Gives sound and haptic feedback only; the model and the open tab stay as they are.
void ShopWindowController::CategoryPrevNextClicked() {
  audioController_.PlaySFX(EAudioType::ButtonClick);
  hapticService_.ButtonClickHaptic();
}

}  // namespace UI::Windows::ShopWindow
