// SPDX-License-Identifier: MIT
// A route trigger that stands in for a fixed group of enemies: once its route point activates
// it, it spawns the entries of waveContent one after another at its own place (as its children),
// with a random pause of minSpawnDelaySec to maxSpawnDelaySec of game time between them, and is
// done (OnTriggered, once) when every spawned trigger is done. The first entry spawns in the
// first frame after activation. A wave without entries is never done.
//
// Each entry is made from its object template through the level's container, so its
// injections are filled, and is activated DelayAfterBeforeInitializationMs (game time) after it
// was made, once it has run its first frame. That wait ends with the wave: when the level goes
// first, the spawned character is not activated. An entry whose template is missing or has no
// route trigger on its root is refused when the level loads, with a log line; the wave counts
// only the entries it kept, and a wave left with none of its entries is done as soon as it is
// activated. Main thread.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "platform/AudioSource.h"
#include "platform/CancellationScope.h"
#include "platform/CancellationToken.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"

namespace platform {
class DiContainer;
}  // namespace platform

namespace Game::Controllers {

class NpcWaveContainer : public Movement::Triggers::TriggerableContainer,
                         public Movement::Triggers::ITriggerable,
                         public platform::Injectable<NpcWaveContainer> {
 public:
  /// Wait, in milliseconds of game time, between spawning an entry and activating it.
  static constexpr std::int32_t DelayAfterBeforeInitializationMs = 250;
  /// Volume of the spawn sound's source.
  static constexpr float kSpawnVolume = 0.15f;

  /// One entry of the wave: the object template of a route trigger (a hostile character or any
  /// other), a resource template path such as "Game/Characters/HostileNPC".
  struct WaveContent {
    std::string templatePath;
    static void Describe(platform::ClassBuilder<WaveContent>& c);
  };

  // Authored on the wave.
  /// Shortest and longest pause between spawns, game-time seconds.
  float minSpawnDelaySec = 1.f;
  float maxSpawnDelaySec = 3.f;
  /// Played at each spawn; may be absent.
  platform::Ref<platform::ParticleSystem> vfxOnSpawn;
  /// The entries, in spawn order.
  std::vector<WaveContent> waveContent;
  /// The spawn sound's source; may be absent.
  platform::Ref<platform::AudioSource> audioSource;

  NpcWaveContainer();
  ~NpcWaveContainer() override;

  /// Injection by the level's context: the container the entries are made through.
  void Construct(platform::DiContainer& container);
  platform::DiContainer* Container() const { return container_; }
  void SetContainer(platform::DiContainer* container) { container_ = container; }

  // ITriggerable, TriggerableContainer.
  Movement::Triggers::ITriggerable* Triggerable() override { return this; }
  bool IsTriggered() const override { return isTriggered_; }
  Movement::Triggers::ETriggerType Type() const override { return Movement::Triggers::ETriggerType::NpcWave; }
  bool IsInitialized() const override { return isInitialized_; }
  platform::Event<Movement::Triggers::ITriggerable&>& OnTriggered() override { return onTriggered_; }
  /// Activation by the route point: spawning starts in the next frame.
  void Initialize() override;
  /// Does nothing: a wave that has started stays started, a done wave stays done.
  void Reset() override {}

  /// Spawns the next entry (nothing once the list is exhausted): made as a child of the wave at
  /// its world pose, listened to, the spawn sound and effect played, and activated
  /// DelayAfterBeforeInitializationMs later unless the wave or the entry has gone by then.
  void ActivateNextNpc();
  /// A spawned trigger is done: counted once; the last one makes the wave done.
  void ProcessWaveElementTriggered(Movement::Triggers::ITriggerable& triggerable);

  float CurrentDelaySec() const { return currentDelaySec_; }
  std::int32_t CurrentWaveIndex() const { return currentWaveIndex_; }
  std::int32_t WaveElementsTriggered() const { return waveElementsTriggered_; }
  /// The entries that were kept when the level loaded (the refused ones are left out).
  std::size_t AcceptedEntryCount() const { return waveContent.size(); }
  /// Seeds the pauses' random draw (tests).
  void SeedSpawnDelays(std::uint32_t seed) { random_.seed(seed); }

  static void Describe(platform::ClassBuilder<NpcWaveContainer>& c);

 protected:
  /// Checks the entries and the pauses, and turns the spawn sound down.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Spawned {
    platform::Ref<Movement::Triggers::TriggerableContainer> container;
    Movement::Triggers::ITriggerable* trigger = nullptr;
    platform::ScopedSubscription subscription;
  };

  /// Leaves out the entries whose template has no route trigger on its root, with a log line.
  void RefuseEntriesWithoutTrigger();
  /// One more entry is done; the last one makes the wave done.
  void CountElementDone();
  void Complete();
  /// The wait between spawning an entry and activating it; it ends with the wave (whose scope is
  /// cancelled when it goes, as it does with its level), and an entry whose object or scene is
  /// gone by then is not activated.
  static platform::Task<void> InitializeAfterDelay(platform::Ref<NpcWaveContainer> wave,
                                                   platform::Ref<Movement::Triggers::TriggerableContainer> spawned,
                                                   platform::CancellationToken ends);

  platform::DiContainer* container_ = nullptr;
  platform::Event<Movement::Triggers::ITriggerable&> onTriggered_;
  std::vector<Spawned> spawned_;
  std::mt19937 random_{0x5eedu};
  float currentDelaySec_ = 0.f;
  std::int32_t currentWaveIndex_ = 0;
  std::int32_t waveElementsTriggered_ = 0;
  bool isTriggered_ = false;
  bool isInitialized_ = false;
  /// Every authored entry was refused: the wave is done as soon as it is activated.
  bool allEntriesRefused_ = false;
  /// The waits before activating spawned entries; they end with the wave.
  platform::CancellationScope flows_;
};

}  // namespace Game::Controllers
