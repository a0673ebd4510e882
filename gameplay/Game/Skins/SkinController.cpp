// SPDX-License-Identifier: MIT
#include "gameplay/Game/Skins/SkinController.h"

#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"

namespace Game::Skins {

// Turns the equipped skin ids of the player's progress into template paths and passes on their
// changes. Lookups read the record at the time of the call, so no path is cached here. A change of
// id in the record runs OnEquippedChanged, which notifies this controller's listeners and then
// saves. The constructor already subscribes, so changes are heard even before Initialize; after
// Dispose they are neither passed on nor saved until Initialize runs again.
SkinController::SkinController(UserProfile::ProfileModel& profileModel, const WeaponSkinData& weaponSkinData,
                               const HandSkinData& handSkinData, const TrailSkinsDatas& trailSkinsDatas)
    : profileModel_(profileModel),
      weaponSkinData_(weaponSkinData),
      handSkinData_(handSkinData),
      trailSkinsDatas_(trailSkinsDatas) {
  Subscribe();
}

SkinController::~SkinController() = default;

std::string SkinController::GetCurrentWeapon() const {
  return GetWeaponById(profileModel_.ProgressData().EquippedWeaponId());
}

std::string SkinController::GetWeaponById(std::string_view id) const { return weaponSkinData_.GetWeaponController(id); }

std::string SkinController::GetCurrentHand() const {
  return GetHandById(profileModel_.ProgressData().EquippedHandId());
}

std::string SkinController::GetHandById(std::string_view id) const { return handSkinData_.GetHandObject(id); }

std::string SkinController::GetCurrentTrail() {
  const UserProfile::UserProgressData& progress = profileModel_.ProgressData();
  const std::string& id = progress.EquippedTrailId();
  // The premium flag is refreshed only here, so after the equipped trail changes, IsPremiumTrail
  // keeps its old answer until this method is called again.
  isPremiumTrail_ = progress.CheckPremiumTrailBy(id);
  return trailSkinsDatas_.GetTrailObject(id);
}

std::string SkinController::GetTrailById(std::string_view id) const { return trailSkinsDatas_.GetTrailObject(id); }

void SkinController::Initialize() { Subscribe(); }

void SkinController::Dispose() { Unsubscribe(); }

void SkinController::Subscribe() {
  // Drop what is there first: the container constructs and then initialises, and each listens,
  // so that one change is applied and saved once.
  Unsubscribe();
  UserProfile::UserProgressData& progress = profileModel_.ProgressData();
  // The lambdas capture this, so the subscriptions must not outlive the controller; holding them
  // as members ends them with it. The id passed along is ignored, as listeners ask for the current
  // skin themselves.
  handSubscription_ = progress.HandIdChanged.SubscribeScoped(
      [this](const std::string&) { OnEquippedChanged(HandIdChanged, "the hand skin's change"); });
  weaponSubscription_ = progress.WeaponIdChanged.SubscribeScoped(
      [this](const std::string&) { OnEquippedChanged(WeaponIdChanged, "the weapon skin's change"); });
  trailSubscription_ = progress.TrailIdChanged.SubscribeScoped(
      [this](const std::string&) { OnEquippedChanged(TrailIdChanged, "the trail skin's change"); });
}

void SkinController::Unsubscribe() {
  handSubscription_.Reset();
  weaponSubscription_.Reset();
  trailSubscription_.Reset();
}

void SkinController::OnEquippedChanged(const platform::Event<>& changed, const char* occasion) {
  // Listeners run before the save, so whatever they change in the records during the event is part
  // of what is written.
  changed.Invoke();
  QuillonCommon::SaveSystem::TrySave(profileModel_.DataContainer(), occasion);
}

}  // namespace Game::Skins
