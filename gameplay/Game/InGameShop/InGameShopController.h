// SPDX-License-Identifier: MIT
// The in-game shop stand on a level's route: a route trigger (type InGameShop) listed among the
// trigger containers of its route point. Without a shop for the level (InGameShopModel::
// CheckAvailable at the first frame and at every start of play) its object is inactive and the
// route has dropped its point; entered anyway, it reports itself done at once.
//
// With a shop: 1.5 s of game time after the point is entered the stand plays its opening sound
// and sets the animator trigger "Open"; halfway through the opening state (InGameShopOpenStateHook)
// it fires InGameShopSignal {Active true}, on which the game screen shows the shop window. When
// the window ends with InGameShopSignal {Active false} the stand sets "Close" at once and plays
// its closing sound 0.3 s later; only when the closing state is left (InGameShopCloseStateHook)
// is the trigger done and the route goes on. A closing signal is heard only while the stand is
// open (entered and not yet done). The stand's delays end with it. Main thread.
#pragma once

#include <tuple>

#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CancellationScope.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/SignalBus.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"

namespace Game::InGameShop {

class InGameShopController : public Movement::Triggers::TriggerableContainer,
                             public Movement::Triggers::ITriggerable,
                             public platform::Injectable<InGameShopController> {
 public:
  /// Game-time seconds from entering the point to the opening.
  static constexpr float kOpenDelaySeconds = 1.5f;
  /// Game-time seconds from the closing signal to the closing sound.
  static constexpr double kCloseSoundDelaySeconds = 0.3;

  platform::Ref<platform::Animator> animator;
  /// May be absent: then the stand plays no sounds.
  platform::Ref<platform::AudioSource> audioSource;

  void Constructor(UI::Windows::InGameShopWindow::InGameShopModel* model, platform::SignalBus* signalBus,
                   UserProfile::ProfileModel* profileModel, Audio::AudioController* audioController);
  static constexpr auto InjectMethods = std::tuple{&InGameShopController::Constructor};

  ITriggerable* Triggerable() override { return this; }
  bool IsTriggered() const override { return isTriggered_; }
  Movement::Triggers::ETriggerType Type() const override { return Movement::Triggers::ETriggerType::InGameShop; }
  bool IsInitialized() const override { return isInitialized_; }
  platform::Event<ITriggerable&>& OnTriggered() override { return onTriggered_; }
  void Initialize() override;
  /// Clears IsInitialized only.
  void Reset() override;

  /// Whether the level being played has a shop; the stand's object is active exactly then.
  bool CheckNeedShop();
  bool NeedShop() const { return needShop_; }
  /// InGameShopSignal {Active true}.
  void ShowUI();
  /// Done: IsTriggered, then OnTriggered.
  void Close();
  void ProcessInGameShopSignal(const Signals::InGameShopSignal& signal);
  void ProcessStartGameSignal(const Signals::StartGameSignal& signal);

  static void Describe(platform::ClassBuilder<InGameShopController>& c);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Open();
  void PlaySound(int type);
  platform::Task<void> PlayCloseSoundLater();

  bool isTriggered_ = false;
  bool isInitialized_ = false;
  platform::Event<ITriggerable&> onTriggered_;
  bool needShop_ = false;
  Audio::AudioController* audioController_ = nullptr;
  UI::Windows::InGameShopWindow::InGameShopModel* model_ = nullptr;
  platform::SignalBus* signalBus_ = nullptr;
  UserProfile::ProfileModel* profileModel_ = nullptr;
  platform::ScopedSubscription shopSignal_;
  platform::ScopedSubscription startGame_;
  platform::CancellationScope flows_;
};

}  // namespace Game::InGameShop
