// SPDX-License-Identifier: MIT
// A skin pick-up on a level's route: at the start of the play it draws, at random, a weapon or
// hand skin the player has no entry for at all (neither owned nor reserved) and shows it; when
// the player's weapon touches it after its route point was entered, the skin is put on at once
// for a trial (the progress record remembers the skin it replaced, and the equip saves both),
// the pick-up vanishes, and half a second of game time later it reports itself done, so the run
// goes on. With nothing to draw it is hidden and done as soon as its point is entered. A quit
// while it exists takes the trial skins off. Main thread.
//
// Scene layout: this component and a collider on the pick-up's object; `root` the visible part
// (hidden once taken or empty), the drawn skin made under `weaponSpawnPoint` or `handSpawnPoint`.
#pragma once

#include <memory>
#include <random>
#include <string>

#include <glm/vec3.hpp>

#include "foundation/DataEntities/Generated/WeaponsEntityData.h"
#include "foundation/DataEntities/Generated/WeaponsHandsEntityData.h"
#include "foundation/Game/Skins/SkinCatalogs.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/LevelItem/ELevelItemSkinType.h"
#include "gameplay/Game/Movement/Triggers/TriggerableContainer.h"
#include "gameplay/Game/Tempovex/IHit.h"
#include "platform/AudioSource.h"
#include "platform/DiContainer.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/HapticPattern.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/SignalBus.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace Game::LevelItem {

class LevelSkinItem : public Movement::Triggers::TriggerableContainer,
                      public Movement::Triggers::ITriggerable,
                      public Tempovex::IHit,
                      public platform::Injectable<LevelSkinItem> {
 public:
  /// Game-time seconds from the take to done.
  static constexpr float kDoneDelay = 0.5f;

  ELevelItemSkinType skinType = ELevelItemSkinType::Weapon;
  platform::HapticPattern hapticTypes = platform::HapticPattern::MediumImpact;
  platform::Ref<platform::Transform> weaponSpawnPoint;
  platform::Ref<platform::Transform> handSpawnPoint;
  /// The visible pick-up.
  platform::Ref<platform::GameObject> root;
  platform::Ref<platform::ParticleSystem> takeParticle;
  /// Plays the pick-up sound; may be absent.
  platform::Ref<platform::AudioSource> audioSource;

  void Construct(platform::DiContainer& container, UserProfile::ProfileModel& profileModel,
                 Game::Skins::WeaponSkinData& weaponSkinData, Game::Skins::HandSkinData& handSkinData,
                 DataEntities::Generated::WeaponsEntityData& weapons,
                 DataEntities::Generated::WeaponsHandsEntityData& hands, platform::SignalBus& signalBus,
                 Audio::AudioController* audioController);

  // Route trigger.
  Movement::Triggers::ITriggerable* Triggerable() override { return this; }
  bool IsTriggered() const override { return false; }
  Movement::Triggers::ETriggerType Type() const override { return Movement::Triggers::ETriggerType::LevelSkinItem; }
  bool IsInitialized() const override { return isInitialized_; }
  platform::Event<Movement::Triggers::ITriggerable&>& OnTriggered() override { return onTriggered_; }
  /// The point is entered: an empty pick-up is done at once.
  void Initialize() override;
  void Reset() override { isInitialized_ = false; }

  // Hit target: any weapon contact takes it, once, after its point was entered.
  void Hit(const glm::vec3& hitPosition, float force, Weapon::EHitType hitType, const glm::vec3& hitDirection) override;
  platform::HapticPattern GetHapticTypes() const override { return hapticTypes; }

  /// Draws the skin and shows it (the start of the play); hides an empty pick-up.
  void ProcessStartSignal();
  /// A random weapon (hand) id of the table, in row order, without any progress entry; "" when
  /// every id has one.
  std::string GetWeaponId();
  std::string GetHandId();

  const std::string& CurrentSkinId() const { return currentSkinId; }
  bool IsActive() const { return isActive; }
  /// The drawn skin's object under its spawn point; null when none.
  platform::GameObject* SkinInstance() const { return skin_.Get(); }
  /// Seeds the draw (tests); by default it is seeded from the random device.
  void SeedRandom(unsigned seed) { random_.seed(seed); }

  static void Describe(platform::ClassBuilder<LevelSkinItem>& c);

 protected:
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void GenerateItem();
  template <class Table>
  std::string DrawId(const Table& table, const UserProfile::UserProgressData::ProgressDictionary& progress);
  void MakeSkin(const std::string& path, const platform::Ref<platform::Transform>& at, const char* what);
  void Complete();

  platform::DiContainer* container_ = nullptr;
  UserProfile::ProfileModel* profileModel_ = nullptr;
  Game::Skins::WeaponSkinData* weaponSkinData_ = nullptr;
  Game::Skins::HandSkinData* handSkinData_ = nullptr;
  DataEntities::Generated::WeaponsEntityData* weapons_ = nullptr;
  DataEntities::Generated::WeaponsHandsEntityData* hands_ = nullptr;
  Audio::AudioController* audioController_ = nullptr;
  platform::ScopedSubscription startSubscription_;
  platform::Event<Movement::Triggers::ITriggerable&> onTriggered_;
  platform::Ref<platform::GameObject> skin_;
  platform::Tween done_;
  std::string currentSkinId;
  bool isActive = false;
  bool isInitialized_ = false;
  bool completed_ = false;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace Game::LevelItem
