// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/JesterNPC.h"

#include <algorithm>
#include <cmath>

#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "platform/ForceMode.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace Game::Controllers {

// Turns the timing-tap result into one delayed ragdoll launch. Initialize listens before it asks
// for the minigame, and the result handler stops listening, fixes the force and kills the
// character at once. A delayed call then runs Launch, which needs the body already knocked down,
// and launched_ keeps a second launch out.
void JesterNPC::InjectJester(CameraController* cameraController) { followCamera_ = cameraController; }

void JesterNPC::Initialize() {
  if (IsInitialized()) return;
  HostileNPC::Initialize();
  // The base activation has already run here, so without a bus the character is active but gets no
  // minigame.
  if (!signalBus_) {
    platform::Log::Error("JesterNPC '{}' has no signal bus: the minigame cannot be asked for", Name());
    return;
  }
  // Subscribed before the request, so a result sent while Fire is still running is not missed.
  timingTapSubscription_ = signalBus_->SubscribeScoped(this, &JesterNPC::ProcessTimingTapCompleteSignal);
  signalBus_->Fire(Signals::ShowTimingTapMinigameSignal{});
}

float JesterNPC::PushForceFor(float value) const {
  // NaN is tested first because clamp would pass it through. With forces 10 to 30, 0.5 gives 20
  // and 1.4 gives 30.
  const float t = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
  return minPushForce + (maxPushForce - minPushForce) * t;
}

void JesterNPC::ProcessTimingTapCompleteSignal(const Signals::TimingTapCompleteSignal& signal) {
  timingTapSubscription_.Reset();
  // Written as a negation so that NaN, which fails both comparisons, is reported too.
  if (!(signal.Value >= 0.f && signal.Value <= 1.f))
    platform::Log::Warning("JesterNPC '{}': the minigame's result {} is outside 0 to 1; it is taken within", Name(),
                           signal.Value);
  const float force = PushForceFor(signal.Value);
  Kill(Position(), true);
  // Bound to the object: a jester gone before the launch is not launched.
  platform::Tween::DelayedCall(kPushDelaySeconds, [this, force] { Launch(force); }).SetTarget(GetGameObject());
}

void JesterNPC::Launch(float force) {
  if (launched_) return;
  launched_ = true;
  lastPushForce_ = force;
  platform::Rigidbody* ribCage = rigidbodyRibCage.Get();
  // A missing body stops only the push: the event is still raised, and the camera gets a null
  // target.
  if (ribCage) {
    ribCage->AddForce(jesterPushPoint * force, platform::ForceMode::Impulse);
  } else {
    platform::Log::Error("JesterNPC '{}' has no rigidbodyRibCage: its body is not launched", Name());
  }
  OnNPCHitted.Invoke();
  if (auto* camera = followCamera_.Get()) camera->SetFollowTarget(ribCage ? &ribCage->GetTransform() : nullptr);
}

void JesterNPC::Kill(const glm::vec3& hitPosition, bool /*shouldTriggerOnDeath*/) {
  HostileNPC::Kill(hitPosition, false);
}

void JesterNPC::ProcessHit(const glm::vec3& /*position*/, Weapon::EHitType /*hitType*/, float /*force*/) {}

void JesterNPC::ProcessHitSomething(const platform::Collision& /*collision*/, Hitboxes::RagdollHitbox& /*hitbox*/) {}

void JesterNPC::VirtualDestroy() {
  timingTapSubscription_.Reset();
  HostileNPC::VirtualDestroy();
}

void JesterNPC::Describe(platform::ClassBuilder<JesterNPC>& c) {
  c.Name("Game.Controllers.JesterNPC", "Game");
  c.Base<HostileNPC>();
  c.Field("rigidbodyRibCage", &JesterNPC::rigidbodyRibCage);
  c.Field("jesterPushPoint", &JesterNPC::jesterPushPoint);
  c.Field("minPushForce", &JesterNPC::minPushForce);
  c.Field("maxPushForce", &JesterNPC::maxPushForce);
}

}  // namespace Game::Controllers
