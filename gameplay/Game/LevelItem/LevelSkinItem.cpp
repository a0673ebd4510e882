// SPDX-License-Identifier: MIT
#include "gameplay/Game/LevelItem/LevelSkinItem.h"

#include <vector>

#include <fmt/format.h>

#include "foundation/Gameplay/EAudioType.h"
#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "gameplay/Game/Skins/SkinObjects.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/Collider.h"
#include "platform/Log.h"

namespace Game::LevelItem {

using ESkinType = UserProfile::UserProgressData::ESkinType;

// Offers a randomly drawn skin that has no progress entry yet and, when struck, lends it to the
// player as a trial. The start signal draws the id and builds the display object, Initialize opens
// the item to hits, and Hit records and saves the trial, hides the item and schedules Complete.
// currentSkinId links these steps: empty means nothing to offer, and the item then completes as
// soon as it is initialized. The injected references are kept as pointers, so those objects must
// outlive the item.
void LevelSkinItem::Construct(platform::DiContainer& container, UserProfile::ProfileModel& profileModel,
                              Game::Skins::WeaponSkinData& weaponSkinData, Game::Skins::HandSkinData& handSkinData,
                              DataEntities::Generated::WeaponsEntityData& weapons,
                              DataEntities::Generated::WeaponsHandsEntityData& hands, platform::SignalBus& signalBus,
                              Audio::AudioController* audioController) {
  container_ = &container;
  profileModel_ = &profileModel;
  weaponSkinData_ = &weaponSkinData;
  handSkinData_ = &handSkinData;
  weapons_ = &weapons;
  hands_ = &hands;
  audioController_ = audioController;
  startSubscription_ = signalBus.SubscribeScoped<Signals::StartGameSignal>(
      [this](const Signals::StartGameSignal&) { ProcessStartSignal(); });
}

// Cuts off both delayed ways into the item: a later start signal and the pending completion.
void LevelSkinItem::OnDestroy() {
  startSubscription_.Reset();
  done_.Kill();
}

void LevelSkinItem::OnApplicationQuit() {
  // A trial skin is not owned: a quit in the middle of the play puts the replaced skin back.
  if (profileModel_) profileModel_->ProgressData().RevertTemporarySkinData();
}

// Draws evenly among the table's rows whose id is not a key in `progress`; the value stored under
// a key does not matter. Returns an empty string when every row is already there.
template <class Table>
std::string LevelSkinItem::DrawId(const Table& table,
                                  const UserProfile::UserProgressData::ProgressDictionary& progress) {
  // Holds pointers to the rows' ids to avoid copying strings, so the ids must stay in place until
  // the chosen one is copied on return.
  std::vector<const std::string*> candidates;
  for (const auto& row : table.Entities())
    if (!progress.ContainsKey(row.Id())) candidates.push_back(&row.Id());
  // Must precede the draw: with no candidates, size() - 1 would wrap round to the largest
  // std::size_t.
  if (candidates.empty()) return {};
  // Both bounds are inclusive: three candidates give an index from 0 to 2.
  std::uniform_int_distribution<std::size_t> index(0, candidates.size() - 1);
  return *candidates[index(random_)];
}

// A missing injection and an exhausted table both give an empty id, and the callers treat the two
// alike.
std::string LevelSkinItem::GetWeaponId() {
  if (!profileModel_ || !weapons_) return {};
  return DrawId(*weapons_, profileModel_->ProgressData().WeaponsProgress);
}

std::string LevelSkinItem::GetHandId() {
  if (!profileModel_ || !hands_) return {};
  return DrawId(*hands_, profileModel_->ProgressData().HandsProgress);
}

void LevelSkinItem::MakeSkin(const std::string& path, const platform::Ref<platform::Transform>& at, const char* what) {
  // A repeated start signal builds a new display, so the previous one is removed first and they do
  // not pile up.
  if (skin_) platform::Destroy(*skin_.Get());
  skin_.Reset();
  platform::Transform* parent = at.Get();
  // Without a spawn point the skin is placed under the item's own object.
  if (!parent) parent = &GetGameObject().GetTransform();
  if (!container_) return;
  platform::GameObject* made = Skins::InstantiateSkin(
      *container_, path, *parent, parent, fmt::format("LevelSkinItem on '{}'", GetGameObject().Name()), what);
  if (!made) return;
  // Only for show: the shown weapon must neither hit nor be hit.
  for (auto* collider : made->GetComponentsInChildren<platform::Collider>(true)) collider->SetEnabled(false);
  for (auto* weapon : made->GetComponentsInChildren<Weapon::WeaponController>(true)) weapon->SetEnabled(false);
  skin_ = made;
}

void LevelSkinItem::GenerateItem() {
  switch (skinType) {
    case ELevelItemSkinType::Hand:
      currentSkinId = GetHandId();
      // Leaves isActive and any earlier display as they were; ProcessStartSignal sees the empty
      // id, clears the flag and hides the root.
      if (currentSkinId.empty()) return;
      MakeSkin(handSkinData_ ? handSkinData_->GetHandObject(currentSkinId) : std::string(), handSpawnPoint, "hand");
      break;
    case ELevelItemSkinType::Weapon:
      currentSkinId = GetWeaponId();
      if (currentSkinId.empty()) return;
      MakeSkin(weaponSkinData_ ? weaponSkinData_->GetWeaponController(currentSkinId) : std::string(), weaponSpawnPoint,
               "weapon");
      break;
  }
  // Reached once an id has been drawn, whether or not MakeSkin produced an object to show.
  isActive = true;
}

void LevelSkinItem::ProcessStartSignal() {
  // A finished item draws no further skin on later start signals.
  if (completed_) return;
  GenerateItem();
  if (currentSkinId.empty()) {
    isActive = false;
    if (auto* go = root.Get()) go->SetActive(false);
  }
}

void LevelSkinItem::Initialize() {
  isInitialized_ = true;
  if (currentSkinId.empty()) {
    isActive = false;
    // Completes within this call, so listeners hear of it before Initialize returns.
    Complete();
  }
}

void LevelSkinItem::Hit(const glm::vec3& /*hitPosition*/, float /*force*/, Weapon::EHitType /*hitType*/,
                        const glm::vec3& /*hitDirection*/) {
  if (!isInitialized_ || !isActive || !profileModel_) return;
  // Cleared at once because completion comes only after kDoneDelay; a second blow in that gap must
  // not record the trial again.
  isActive = false;
  UserProfile::UserProgressData& progress = profileModel_->ProgressData();
  const ESkinType category = skinType == ELevelItemSkinType::Hand ? ESkinType::Hands : ESkinType::Weapons;
  // The trial is recorded first: the skin controller saves on the equip, trial included.
  progress.PutOnTemporarySkin(category, currentSkinId);
  QuillonCommon::SaveSystem::TrySave(profileModel_->DataContainer(), "the level skin's trial");

  std::shared_ptr<platform::AudioClip> clip;
  if (auto* source = audioSource.Get();
      source && audioController_ && audioController_->TryGetClipByType(EAudioType::GetLevelItem, clip))
    source->PlayOneShot(clip);
  if (auto* particle = takeParticle.Get()) particle->Play();
  if (auto* go = root.Get()) go->SetActive(false);

  // The callback holds a Ref and checks it instead of capturing `this`, so it does nothing if the
  // item has gone by then.
  platform::Ref<LevelSkinItem> self(this);
  done_ = platform::Tween::DelayedCall(kDoneDelay, [self] {
            if (auto* item = self.Get()) item->Complete();
          }).SetTarget(*this);
}

void LevelSkinItem::Complete() {
  // Both Initialize and the delayed callback can lead here. The flag, set before the event, keeps
  // OnTriggered to a single raise even if a listener calls back in.
  if (completed_) return;
  completed_ = true;
  onTriggered_.Invoke(*this);
}

void LevelSkinItem::Describe(platform::ClassBuilder<LevelSkinItem>& c) {
  c.Name("Game.LevelItem.LevelSkinItem", "Game");
  c.Field("skinType", &LevelSkinItem::skinType);
  c.Property(
      "hapticTypes", [](const LevelSkinItem& item) { return std::string(platform::ToString(item.hapticTypes)); },
      [](LevelSkinItem& item, const std::string& name) {
        // A failed parse leaves hapticTypes unchanged, so the message below can name the value
        // that is kept.
        if (Hitboxes::TryParseHapticPattern(name, item.hapticTypes)) return;
        platform::Log::Error("LevelSkinItem: hapticTypes '{}' is not a haptic pattern; {} is kept", name,
                             platform::ToString(item.hapticTypes));
      });
  c.Field("weaponSpawnPoint", &LevelSkinItem::weaponSpawnPoint);
  c.Field("handSpawnPoint", &LevelSkinItem::handSpawnPoint);
  c.Field("root", &LevelSkinItem::root);
  c.Field("takeParticle", &LevelSkinItem::takeParticle);
  c.Field("audioSource", &LevelSkinItem::audioSource);
}

}  // namespace Game::LevelItem
