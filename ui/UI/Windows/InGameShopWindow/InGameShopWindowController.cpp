// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/InGameShopWindow/InGameShopWindowController.h"

#include <cstddef>
#include <exception>
#include <utility>

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/UI/Windows/ShopWindow/EShopWindowResultType.h"
#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinTypeExtensions.h"
#include "platform/Engine.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Templates.h"
#include "platform/Tween.h"

namespace UI::Windows::InGameShopWindow {
namespace {

using ShopWindow::EShopWindowResultType;
using ShopWindow::ShopCategory::ESkinTypeExtensions;

// Runs the shop modal from show to exit. ShowWindow builds the cells once, refills them from the
// model and resets the per-show flags. A cell's tap then arrives through its controller's events
// in GetItemClicked or AdItemClicked, which act on the model, report the item and mark the cell
// when the offer is granted. Skip, a level restart and the last offer taken all end in Exit, which
// closes the modal. An advertisement answers through callbacks, possibly much later, so these test
// a lifetime token before they touch the controller.
constexpr const char* kPlacementInGameShop = "in_game_shop";
/// The gap between two cells, in interface pixels.
constexpr float kCellGap = 30.f;

}  // namespace

InGameShopWindowController::InGameShopWindowController(
    InGameShopModel& shopModel,
    WindowsController::Commands::HideModalWindowCommandProvider& hideModalWindowCommandProvider_,
    Ads::Service::AdsPlayableController& adsController_, platform::SignalBus& signalBus_,
    Analytics::GameAnalytics& gameAnalytics_, UserProfile::ProfileModel& profileModel_,
    IHapticService& hapticController_, Game::Audio::AudioController& audioController_)
    : model(shopModel),
      hideModalWindowCommandProvider(hideModalWindowCommandProvider_),
      adsController(adsController_),
      signalBus(signalBus_),
      hapticController(hapticController_),
      audioController(audioController_),
      gameAnalytics(gameAnalytics_),
      profileModel(profileModel_) {}

// Members are destroyed only after this body, so an answer delivered during the kill still finds
// the controller's fields intact.
InGameShopWindowController::~InGameShopWindowController() { platform::Tween::KillById(kRewardTweenId); }

void InGameShopWindowController::DoInitialize() {
  BaseWindowController::DoInitialize();
  // Without a view at this point skip stays unwired, while the restart signal is subscribed either
  // way.
  if (InGameShopWindowView* view = WindowView.Get())
    skip_ = view->OnSkipClicked.SubscribeScoped([this] { SkipClicked(); });
  restart_ = signalBus.SubscribeScoped(this, &InGameShopWindowController::ProcessRestartLevelSignal);
}

void InGameShopWindowController::DoDispose() {
  BaseWindowController::DoDispose();
  skip_.Reset();
  restart_.Reset();
}

platform::Task<void> InGameShopWindowController::ShowWindow() {
  audioController.PlaySpecificMusic(EAudioType::InGameShopMusic);
  inRewardTimeOut = false;
  // Exit leaves this set, so without the reset the next show could not be closed by skip, by a
  // restart or by taking the last offer.
  exiting_ = false;
  if (!isGenerated) GenerateItems();
  // The roll has to come before the cells are filled. Each cell takes the offer with its own index
  // and clears its bought flag; a slot whose cell could not be made is null and is skipped.
  model.UpdateData();
  const auto& offers = model.ItemsData();
  for (std::size_t i = 0; i < itemControllers.size(); ++i)
    if (itemControllers[i]) itemControllers[i]->UpdateData(offers[i]);
  // A cell's UpdateData leaves the waiting indicator alone, so it is switched off separately.
  for (const auto& item : itemControllers)
    if (item) item->EnableLoadReward(false);
  return BaseWindowController::ShowWindow();
}

platform::Task<void> InGameShopWindowController::HideWindow() {
  // A request still waiting for an advertisement is answered as unavailable here.
  platform::Tween::KillById(kRewardTweenId);
  audioController.UnPauseMusicLoopAndPauseSpecific();
  return BaseWindowController::HideWindow();
}

// Makes and wires one cell per slot. A missing view returns with isGenerated still false, so the
// next show tries again. A missing container or template, or a cell that cannot be made, still
// sets it, so the attempt is not repeated; the failing slot and those after it stay null.
void InGameShopWindowController::GenerateItems() {
  InGameShopWindowView* view = WindowView.Get();
  if (!view) return;
  platform::RectTransform* container = view->ItemsContainer();
  if (!container || view->ItemViewTemplate().empty()) {
    platform::Log::Error(
        "The in-game shop window's view has no itemsContainer or itemViewTemplate: it shows no offers");
    isGenerated = true;
    return;
  }
  const int count = static_cast<int>(itemControllers.size());
  for (int slot = 0; slot < count; ++slot) {
    platform::GameObject* cell = nullptr;
    try {
      cell = &platform::Templates::Instantiate(view->ItemViewTemplate(), view->GetGameObject().GetScene());
    } catch (const std::exception& e) {
      platform::Log::Error("The in-game shop window cannot make its offer cell '{}': {}", view->ItemViewTemplate(),
                           e.what());
      break;
    }
    auto* cellView = cell->GetComponent<InGameShopItem::InGameShopItemView>();
    if (!cellView) {
      platform::Log::Error("The in-game shop window's cell template '{}' has no InGameShopItemView",
                           view->ItemViewTemplate());
      // The object already exists in the scene but has no parent in the window yet, so it is
      // destroyed before giving up.
      platform::Destroy(*cell);
      break;
    }
    cell->GetTransform().SetParent(&container->GetTransform(), false);
    if (auto* rect = cell->GetComponent<platform::RectTransform>()) {
      const float width = rect->SizeDelta().x + kCellGap;
      // Centres the row on the container. With three slots and a cell 200 wide, the step is 230
      // and the slots land at -230, 0 and 230.
      rect->SetAnchoredPosition({(static_cast<float>(slot) - static_cast<float>(count - 1) / 2.f) * width, 0.f});
    }
    cell->SetName("Item" + std::to_string(slot));
    auto controller = std::make_unique<InGameShopItemController>(*cellView);
    const auto index = static_cast<std::size_t>(slot);
    // Each slot owns two neighbouring entries: slot 1 uses entry 2 for the advertisement tap and
    // entry 3 for the get tap.
    itemSubscriptions_[2 * index] = controller->OnAdClicked.SubscribeScoped(
        [this](const std::string& id, ESkinType type, InGameShopItemController& item) {
          AdItemClicked(id, type, item);
        });
    itemSubscriptions_[2 * index + 1] = controller->OnGetClicked.SubscribeScoped(
        [this](const std::string& id, ESkinType type, std::int32_t price, InGameShopItemController& item) {
          GetItemClicked(id, type, price, item);
        });
    // Moving the pointer leaves the controller at the same address, so the subscriptions made on
    // it above stay valid.
    itemControllers[index] = std::move(controller);
  }
  isGenerated = true;
}

// The model decides the purchase by id alone; the type and price passed in go only into the
// analytics record.
void InGameShopWindowController::GetItemClicked(const std::string& id, ESkinType skinType, std::int32_t price,
                                                InGameShopItemController& itemController) {
  hapticController.ButtonClickHaptic();
  const EShopWindowResultType result = model.TryGetAndEquipSkin(id);
  switch (result) {
    case EShopWindowResultType::Success:
      audioController.PlaySFX(EAudioType::BuyButtonClick);
      gameAnalytics.TrackItemGet(ESkinTypeExtensions::GetTypeName(skinType), id, 1, "coins", price,
                                 kPlacementInGameShop, profileModel);
      // Marked before the check below, which reads this flag; in the other order the last purchase
      // would not close the window.
      itemController.Bought();
      if (CheckAllBoughted()) platform::Forget(Exit());
      break;
    case EShopWindowResultType::NoMoney:
      audioController.PlaySFX(EAudioType::ButtonClick);
      if (InGameShopWindowView* view = WindowView.Get()) {
        // No unlock is needed here, because the timer started by ShowError gives input back when
        // the banner goes.
        view->SetViewInteractable(false);
        view->ShowError(kNoMoneyMessage);
      }
      break;
    default:
      // No such offer (logged by the model): nothing to buy.
      audioController.PlaySFX(EAudioType::ButtonClick);
      break;
  }
}

// One flag covers the whole window, so a tap on a second cell is ignored while the first one
// waits. The four callbacks, in order, lock the view, grant the offer, give input back without a
// grant, and show the no-advertisement message. The last three also clear the flag and the
// indicator, so another request can start.
void InGameShopWindowController::AdItemClicked(const std::string& id, ESkinType skinType,
                                               InGameShopItemController& itemController) {
  if (inRewardTimeOut) return;
  PlayButtonClick();
  inRewardTimeOut = true;
  itemController.EnableLoadReward(true);
  // The same token covers the raw item pointer below: the window's cell controllers are owned by
  // this object and kept until it is destroyed, and alive_, declared last, goes before them.
  const std::weak_ptr<int> alive = alive_;
  InGameShopItemController* item = &itemController;
  // The id is captured by copy, because the reference points into data local to the cell's tap
  // handler, which is gone by the time a later answer arrives.
  adsController.TryShowReward(
      kRewardPlacement, kRewardTweenId,
      [this, alive] {
        if (alive.expired()) return;
        if (InGameShopWindowView* view = WindowView.Get()) view->SetViewInteractable(false);
      },
      [this, alive, id, skinType, item] {
        if (alive.expired()) return;
        item->Bought();
        gameAnalytics.TrackItemGet(ESkinTypeExtensions::GetTypeName(skinType), id, 1, "rewarded", 0,
                                   kPlacementInGameShop, profileModel);
        model.ApplyRewardSkin(id);
        // The first callback locked the view. It is unlocked only if the shop stays open; when
        // this was the last offer, it stays locked while the window leaves.
        if (CheckAllBoughted())
          platform::Forget(Exit());
        else if (InGameShopWindowView* view = WindowView.Get())
          view->SetViewInteractable(true);
        inRewardTimeOut = false;
        item->EnableLoadReward(false);
      },
      [this, alive, item] {
        if (alive.expired()) return;
        if (InGameShopWindowView* view = WindowView.Get()) view->SetViewInteractable(true);
        inRewardTimeOut = false;
        item->EnableLoadReward(false);
      },
      [this, alive, item] {
        if (alive.expired()) return;
        if (InGameShopWindowView* view = WindowView.Get()) view->ShowError(kNoAdMessage);
        inRewardTimeOut = false;
        item->EnableLoadReward(false);
      });
}

void InGameShopWindowController::SkipClicked() {
  PlayButtonClick();
  platform::Forget(Exit());
}

void InGameShopWindowController::ProcessRestartLevelSignal(const Signals::RestartLevelSignal& /*signal*/) {
  // Only a shown window leaves: a hidden one has nothing to close, and its hide-modal command
  // would hide another window's modal.
  InGameShopWindowView* view = WindowView.Get();
  if (!view || !view->GetGameObject().ActiveSelf()) return;
  // Input goes off before leaving, so the view's controls cannot start a purchase while the hide
  // is running.
  view->SetViewInteractable(false);
  platform::Forget(Exit());
}

// A slot without a cell counts as not taken: with only two of three cells made, the result is
// false even after both are bought, and the player leaves through skip.
bool InGameShopWindowController::CheckAllBoughted() const {
  for (const auto& item : itemControllers)
    if (!item || !item->Boughted()) return false;
  return true;
}

// An out-of-range slot, or one whose cell could not be made, gives null as well.
InGameShopWindowController::InGameShopItemController* InGameShopWindowController::ItemController(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(itemControllers.size())) return nullptr;
  return itemControllers[static_cast<std::size_t>(slot)].get();
}

platform::Task<void> InGameShopWindowController::Exit() {
  if (exiting_) co_return;
  // Set before the await, so a second call during the hide, such as a skip right after the last
  // purchase, returns without firing the signal or running the command again.
  exiting_ = true;
  signalBus.Fire(Signals::InGameShopSignal{false});
  co_await hideModalWindowCommandProvider.Create()->Execute();
}

void InGameShopWindowController::PlayButtonClick() {
  audioController.PlaySFX(EAudioType::ButtonClick);
  hapticController.ButtonClickHaptic();
}

}  // namespace UI::Windows::InGameShopWindow
