// SPDX-License-Identifier: MIT
#include "gameplay/Game/InGameShop/InGameShopController.h"

#include <memory>

#include "foundation/Gameplay/EAudioType.h"
#include "gameplay/Game/InGameShop/InGameShopStateHooks.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace Game::InGameShop {

// Drives the shop stand as a chain whose links are a delayed call, animator triggers, state hooks
// and signals, so the steps do not call each other directly. Initialize schedules Open, the
// opening state's hook calls ShowUI, the closing signal sets the "Close" trigger, and the closing
// state's hook calls Close. needShop_, isInitialized_ and isTriggered_ decide which signals count.
// Injecting again drops the old subscriptions first, even when the new bus is null.
void InGameShopController::Constructor(UI::Windows::InGameShopWindow::InGameShopModel* model,
                                       platform::SignalBus* signalBus, UserProfile::ProfileModel* profileModel,
                                       Audio::AudioController* audioController) {
  model_ = model;
  signalBus_ = signalBus;
  profileModel_ = profileModel;
  audioController_ = audioController;
  shopSignal_.Reset();
  startGame_.Reset();
  if (signalBus) {
    shopSignal_ = signalBus->SubscribeScoped(this, &InGameShopController::ProcessInGameShopSignal);
    startGame_ = signalBus->SubscribeScoped(this, &InGameShopController::ProcessStartGameSignal);
  }
}

void InGameShopController::Awake() {
  // The hooks of this stand's animator call back into it.
  if (auto* a = animator.Get()) {
    for (auto* hook : a->GetBehaviours<InGameShopOpenStateHook>()) hook->SetController(this);
    for (auto* hook : a->GetBehaviours<InGameShopCloseStateHook>()) hook->SetController(this);
  }
}

// A missing model or profile is only logged; CheckNeedShop then yields false and deactivates the
// object.
void InGameShopController::Start() {
  if (!model_ || !profileModel_)
    platform::Log::Error("InGameShopController on '{}' was not injected: it never opens", GetGameObject().Name());
  CheckNeedShop();
}

void InGameShopController::OnDestroy() {
  shopSignal_.Reset();
  startGame_.Reset();
  // The delayed opening captures a raw `this`, so it must be killed before the stand is gone;
  // flows_ does the same for the pending closing sound.
  platform::Tween::KillByTarget(*this);
  flows_.Cancel();
}

// The null tests come first in the && chain and guard the calls after them. The start signal runs
// this again through a subscription made at injection, so a stand hidden for one level can be
// shown for another.
bool InGameShopController::CheckNeedShop() {
  needShop_ = model_ && profileModel_ && model_->CheckAvailable(profileModel_->LevelIndex());
  GetGameObject().SetActive(needShop_);
  return needShop_;
}

void InGameShopController::ProcessStartGameSignal(const Signals::StartGameSignal& /*signal*/) { CheckNeedShop(); }

void InGameShopController::Initialize() {
  isInitialized_ = true;
  if (!needShop_) {
    // Nothing to sell: the route does not wait.
    Close();
    return;
  }
  // The target is what lets KillByTarget in OnDestroy find this call.
  platform::Tween::DelayedCall(kOpenDelaySeconds, [this] { Open(); }).SetTarget(*this);
}

void InGameShopController::Reset() { isInitialized_ = false; }

void InGameShopController::Open() {
  PlaySound(static_cast<int>(EAudioType::OpenInGameShop));
  if (auto* a = animator.Get()) a->SetTrigger("Open");
}

void InGameShopController::ShowUI() {
  if (signalBus_) signalBus_->Fire(Signals::InGameShopSignal{true});
}

void InGameShopController::Close() {
  // Set before the event, so a listener that asks IsTriggered already gets true.
  isTriggered_ = true;
  onTriggered_.Invoke(*this);
}

void InGameShopController::ProcessInGameShopSignal(const Signals::InGameShopSignal& signal) {
  // The stand also hears the Active true signal that its own ShowUI fires; it is dropped here.
  if (signal.Active) return;
  // A shop window closed while this stand is not open (not entered, or already done) is not its own.
  if (!isInitialized_ || isTriggered_ || !needShop_) return;
  // Started without being awaited, so the "Close" trigger is not held back by the sound's delay.
  platform::Forget(PlayCloseSoundLater());
  if (auto* a = animator.Get()) a->SetTrigger("Close");
}

platform::Task<void> InGameShopController::PlayCloseSoundLater() {
  co_await platform::DelaySeconds(kCloseSoundDelaySeconds, flows_.Token());
  PlaySound(static_cast<int>(EAudioType::CloseInGameShop));
}

void InGameShopController::PlaySound(int type) {
  auto* source = audioSource.Get();
  if (!source || !audioController_) return;
  std::shared_ptr<platform::AudioClip> clip;
  // Needs both a successful lookup and a non-null clip; otherwise the stand stays silent.
  if (audioController_->TryGetClipByType(static_cast<EAudioType>(type), clip) && clip) source->PlayOneShot(clip);
}

void InGameShopController::Describe(platform::ClassBuilder<InGameShopController>& c) {
  c.Name("Game.InGameShop.InGameShopController", "Game");
  c.Field("animator", &InGameShopController::animator);
  c.Field("audioSource", &InGameShopController::audioSource);
}

}  // namespace Game::InGameShop
