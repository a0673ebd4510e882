// SPDX-License-Identifier: MIT
// The equipped hand, weapon and trail skins as the objects to show. Listens to the progress
// record's equipped-id changes (a skin being tried on counts as equipped), raises its own change
// event of that category and saves the player's records. Lives in the project context for the
// whole run (a level started without the splash scene binds its own). Skin objects are object
// templates, named by their template path ("Game/Weapons/Bat"); an empty path means none.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Game/Skins/SkinCatalogs.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/SignalBus.h"

namespace Game::Skins {

class SkinController : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor =
      platform::Ctor<UserProfile::ProfileModel&, const WeaponSkinData&, const HandSkinData&, const TrailSkinsDatas&>;
  SkinController(UserProfile::ProfileModel& profileModel, const WeaponSkinData& weaponSkinData,
                 const HandSkinData& handSkinData, const TrailSkinsDatas& trailSkinsDatas);
  ~SkinController() override;
  SkinController(const SkinController&) = delete;
  SkinController& operator=(const SkinController&) = delete;

  /// Template path of the equipped weapon (its root carries a WeaponController); "" for none.
  std::string GetCurrentWeapon() const;
  std::string GetWeaponById(std::string_view id) const;
  std::string GetCurrentHand() const;
  std::string GetHandById(std::string_view id) const;
  /// Also sets IsPremiumTrail from the equipped trail.
  std::string GetCurrentTrail();
  /// Looks a trail up without touching IsPremiumTrail (a preview never changes what the
  /// player's own trail is).
  std::string GetTrailById(std::string_view id) const;
  /// Whether the equipped trail, as last loaded for the player, is premium.
  bool IsPremiumTrail() const { return isPremiumTrail_; }

  platform::Event<> HandIdChanged;
  platform::Event<> WeaponIdChanged;
  platform::Event<> TrailIdChanged;

  void Initialize() override;
  void Dispose() override;

 private:
  void Subscribe();
  void Unsubscribe();
  /// Raises `changed`, then saves every record (a failed save is logged and reported).
  void OnEquippedChanged(const platform::Event<>& changed, const char* occasion);

  UserProfile::ProfileModel& profileModel_;
  const WeaponSkinData& weaponSkinData_;
  const HandSkinData& handSkinData_;
  const TrailSkinsDatas& trailSkinsDatas_;
  bool isPremiumTrail_ = false;
  // Scoped, so that either the record or this controller may go first.
  platform::ScopedSubscription handSubscription_;
  platform::ScopedSubscription weaponSubscription_;
  platform::ScopedSubscription trailSubscription_;
};

}  // namespace Game::Skins
