// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/NpcWaveContainer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "foundation/Gameplay/EAudioType.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "platform/Delay.h"
#include "platform/DiContainer.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Task.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Game::Controllers {

using Movement::Triggers::ITriggerable;
using Movement::Triggers::TriggerableContainer;

namespace {

/// True when the registered component class is a route trigger. The class is only known by its
/// registry entry, so a throwaway instance (never attached, never woken) answers.
bool IsTriggerClass(const platform::ComponentRegistry::Entry& entry) {
  void* described = nullptr;
  const std::unique_ptr<platform::Component> probe = entry.make(described);
  return dynamic_cast<const TriggerableContainer*>(probe.get()) != nullptr;
}

/// Why the template cannot be a wave entry; empty when it can.
std::string EntryFault(const std::string& templatePath) {
  if (templatePath.empty()) return "it names no template";
  if (!platform::Templates::Exists(templatePath)) return "there is no such template";
  try {
    for (const platform::ComponentRegistry::Entry* entry : platform::Templates::RootComponents(templatePath))
      if (entry && IsTriggerClass(*entry)) return {};
  } catch (const std::exception& e) {
    return std::string("the template cannot be read: ") + e.what();
  }
  return "its root has no route trigger";
}

bool SceneIsGone(const platform::GameObject& object) {
  return object.IsDestroyPending() || object.GetScene().IsUnloading();
}

}  // namespace

void NpcWaveContainer::WaveContent::Describe(platform::ClassBuilder<WaveContent>& c) {
  c.Name("Game.Controllers.NpcWaveContainer.WaveContent", "Game");
  c.Field("template", &WaveContent::templatePath);
}

NpcWaveContainer::NpcWaveContainer() = default;

NpcWaveContainer::~NpcWaveContainer() = default;

void NpcWaveContainer::Construct(platform::DiContainer& container) { container_ = &container; }

void NpcWaveContainer::Awake() {
  if (auto* source = audioSource.Get()) source->SetVolume(kSpawnVolume);
  const std::string& name = GetGameObject().Name();
  if (!std::isfinite(minSpawnDelaySec) || minSpawnDelaySec < 0.f || !std::isfinite(maxSpawnDelaySec) ||
      maxSpawnDelaySec < 0.f) {
    platform::Log::Error("NpcWaveContainer '{}': spawn pauses {} to {} s are not usable; 1 to 3 s are used", name,
                         minSpawnDelaySec, maxSpawnDelaySec);
    minSpawnDelaySec = 1.f;
    maxSpawnDelaySec = 3.f;
  } else if (minSpawnDelaySec > maxSpawnDelaySec) {
    platform::Log::Warning("NpcWaveContainer '{}': the shortest spawn pause {} s is above the longest {} s; swapped",
                           name, minSpawnDelaySec, maxSpawnDelaySec);
    std::swap(minSpawnDelaySec, maxSpawnDelaySec);
  }
  RefuseEntriesWithoutTrigger();
}

void NpcWaveContainer::RefuseEntriesWithoutTrigger() {
  const std::size_t authored = waveContent.size();
  std::vector<WaveContent> kept;
  for (std::size_t i = 0; i < authored; ++i) {
    const std::string& path = waveContent[i].templatePath;
    if (const std::string fault = EntryFault(path); !fault.empty()) {
      platform::Log::Error("NpcWaveContainer '{}': entry {} (template \"{}\") is refused: {}", GetGameObject().Name(),
                           i, path, fault);
      continue;
    }
    kept.push_back(waveContent[i]);
  }
  allEntriesRefused_ = authored > 0 && kept.empty();
  waveContent = std::move(kept);
}

void NpcWaveContainer::Initialize() {
  if (isInitialized_) return;
  isInitialized_ = true;
  currentDelaySec_ = 0.f;
  if (allEntriesRefused_) {
    // Nothing of the wave could be spawned: it must not hold its route point.
    platform::Log::Error("NpcWaveContainer '{}': every entry was refused; the wave counts as done",
                         GetGameObject().Name());
    Complete();
  }
}

void NpcWaveContainer::Update() {
  if (!isInitialized_ || isTriggered_) return;
  if (currentDelaySec_ > 0.f) {
    currentDelaySec_ -= platform::Time::DeltaTime();
    return;
  }
  currentDelaySec_ = std::uniform_real_distribution<float>(minSpawnDelaySec, maxSpawnDelaySec)(random_);
  ActivateNextNpc();
}

void NpcWaveContainer::ActivateNextNpc() {
  if (currentWaveIndex_ < 0 || static_cast<std::size_t>(currentWaveIndex_) >= waveContent.size()) return;
  const std::string path = waveContent[static_cast<std::size_t>(currentWaveIndex_)].templatePath;
  ++currentWaveIndex_;
  const std::string& name = GetGameObject().Name();
  if (!container_) {
    platform::Log::Error("NpcWaveContainer '{}': no container was injected; entry \"{}\" is counted as done", name,
                         path);
    CountElementDone();
    return;
  }

  // Placed as a child at the wave's pose before anything of it wakes, and injected by the
  // level's container.
  platform::Transform& self = GetTransform();
  platform::DiContainer& container = *container_;
  platform::GameObject* made = nullptr;
  try {
    made = &platform::Templates::Instantiate(path, container.ContextScene(), [&](platform::GameObject& root) {
      platform::Transform& t = root.GetTransform();
      t.SetParent(&self, false);
      t.SetPosition(self.Position());
      t.SetRotation(self.Rotation());
      container.InjectGameObject(root);
    });
  } catch (const std::exception& e) {
    platform::Log::Error("NpcWaveContainer '{}': entry \"{}\" could not be made ({}); it is counted as done", name,
                         path, e.what());
    CountElementDone();
    return;
  }

  auto* spawnedContainer = made->GetComponent<TriggerableContainer>();
  ITriggerable* trigger = spawnedContainer ? spawnedContainer->Triggerable() : nullptr;
  if (!trigger) {
    // Checked when the level loaded; a template changed since then ends here.
    platform::Log::Error("NpcWaveContainer '{}': entry \"{}\" has no route trigger; it is counted as done", name, path);
    platform::Destroy(*made);
    CountElementDone();
    return;
  }
  spawned_.push_back(Spawned{spawnedContainer, trigger, trigger->OnTriggered().SubscribeScoped([this](ITriggerable& t) {
                               ProcessWaveElementTriggered(t);
                             })});

  if (auto* source = audioSource.Get())
    if (auto* audio = container.TryResolve<Audio::AudioController>()) {
      std::shared_ptr<platform::AudioClip> clip;
      if (audio->TryGetClipByType(EAudioType::SpawnUnitInPortal, clip)) source->PlayOneShot(std::move(clip));
    }
  if (auto* vfx = vfxOnSpawn.Get()) vfx->Play();

  platform::Forget(InitializeAfterDelay(platform::Ref<NpcWaveContainer>(this),
                                        platform::Ref<TriggerableContainer>(spawnedContainer), flows_.Token()));
}

/// The wait between spawning an entry and activating it. It ends with the wave (its scope is
/// cancelled when the wave goes, and the level's end takes the wave); an entry whose object or
/// scene is gone by then is not activated.
platform::Task<void> NpcWaveContainer::InitializeAfterDelay(platform::Ref<NpcWaveContainer> wave,
                                                            platform::Ref<TriggerableContainer> spawned,
                                                            platform::CancellationToken ends) {
  co_await platform::Delay(std::chrono::milliseconds(DelayAfterBeforeInitializationMs), std::move(ends));
  NpcWaveContainer* self = wave.Get();
  if (!self || SceneIsGone(self->GetGameObject())) co_return;
  TriggerableContainer* container = spawned.Get();
  if (!container || SceneIsGone(container->GetGameObject())) {
    // Gone with its own object while the wave stays: it can never report, so it counts as done
    // (otherwise the wave would hold its route point for ever).
    platform::Log::Warning("NpcWaveContainer '{}': a spawned entry was gone before it could start; it counts as done",
                           self->GetGameObject().Name());
    std::erase_if(self->spawned_, [](const Spawned& s) { return !s.container.IsValid(); });
    self->CountElementDone();
    co_return;
  }
  if (ITriggerable* trigger = container->Triggerable()) trigger->Initialize();
}

void NpcWaveContainer::ProcessWaveElementTriggered(ITriggerable& triggerable) {
  const auto it =
      std::find_if(spawned_.begin(), spawned_.end(), [&](const Spawned& s) { return s.trigger == &triggerable; });
  // A trigger reports once; a second report (or one from elsewhere) is not counted again.
  if (it == spawned_.end()) return;
  spawned_.erase(it);
  CountElementDone();
}

void NpcWaveContainer::CountElementDone() {
  ++waveElementsTriggered_;
  if (!isTriggered_ && static_cast<std::size_t>(waveElementsTriggered_) >= waveContent.size()) Complete();
}

void NpcWaveContainer::Complete() {
  isTriggered_ = true;
  onTriggered_.Invoke(*this);
}

void NpcWaveContainer::OnDestroy() {
  flows_.Cancel();
  spawned_.clear();
}

void NpcWaveContainer::Describe(platform::ClassBuilder<NpcWaveContainer>& c) {
  c.Name("Game.Controllers.NpcWaveContainer", "Game");
  c.Field("minSpawnDelaySec", &NpcWaveContainer::minSpawnDelaySec);
  c.Field("maxSpawnDelaySec", &NpcWaveContainer::maxSpawnDelaySec);
  c.Field("vfxOnSpawn", &NpcWaveContainer::vfxOnSpawn);
  c.Field("waveContent", &NpcWaveContainer::waveContent);
  c.Field("audioSource", &NpcWaveContainer::audioSource);
}

}  // namespace Game::Controllers
