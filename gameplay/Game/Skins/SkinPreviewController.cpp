// SPDX-License-Identifier: MIT
#include "gameplay/Game/Skins/SkinPreviewController.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "gameplay/Game/Skins/SkinObjects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Game::Skins {

// Builds a weapon, hand and trail from the skin controller's paths and shows or hides them with
// their stage. Show, ShowFromShop and Start all go through the Place methods, which destroy the
// old part before they make its successor. The hand and trail hang under the pivot, not under the
// weapon, so a new weapon has to move them to its own points. Both ways of opening end in
// StartShowAnim, and both ways of closing stop its timer and switch the level light back on.
// Construct must run first, for without the container and skin controller no part is made.
void SkinPreviewController::Construct(platform::DiContainer& container, SkinController& skinController) {
  container_ = &container;
  skinController_ = &skinController;
}

void SkinPreviewController::Awake() {
  platform::Camera* camera = previewCamera.Get();
  // Without a camera no texture is made, and PreviewTexture() then returns an empty pointer.
  if (!camera) return;
  try {
    texture_ = std::make_shared<platform::RenderTexture>(textureWidth, textureHeight);
  } catch (const std::invalid_argument& e) {
    platform::Log::Error("SkinPreviewController on '{}': a {} x {} preview texture cannot be made ({}); 512 x 512 used",
                         GetGameObject().Name(), textureWidth, textureHeight, e.what());
    // The fallback keeps a wrong size in the scene data from leaving the camera without a target.
    texture_ = std::make_shared<platform::RenderTexture>(512, 512);
  }
  camera->SetTargetTexture(texture_);
}

void SkinPreviewController::Start() {
  // Placing the equipped skins here would replace the one being previewed, and the next step would
  // hide the open stage.
  if (opened_) return;
  PlaceEquipped();
  if (platform::GameObject* stage = root.Get()) stage->SetActive(false);
}

void SkinPreviewController::OnDestroy() {
  timer_.Kill();
  subscriptions_.clear();
}

platform::GameObject* SkinPreviewController::Instantiate(const std::string& path, platform::Transform& parent,
                                                         const platform::Transform* at, const char* what) {
  if (!container_) return nullptr;
  return Skins::InstantiateSkin(*container_, path, parent, at,
                                fmt::format("SkinPreviewController on '{}'", GetGameObject().Name()), what);
}

// The handle is reset before the early returns, so after a failure `weapon` is empty and does not
// point at the destroyed object. A weapon assigned in the scene data is replaced in the same way.
void SkinPreviewController::PlaceWeapon(const std::string& path) {
  if (Weapon::WeaponController* current = weapon.Get()) platform::Destroy(current->GetGameObject());
  weapon.Reset();
  platform::Transform* parent = weaponTransform.Get();
  if (!parent) return;
  platform::GameObject* made = Instantiate(path, *parent, parent, "weapon");
  if (!made) return;
  weapon = made->GetComponent<Weapon::WeaponController>();
  // The object has to go here: no handle to it is kept, so a later PlaceWeapon could not remove
  // it.
  if (!weapon) {
    platform::Log::Error("SkinPreviewController on '{}': the weapon '{}' has no WeaponController at its root",
                         GetGameObject().Name(), path);
    platform::Destroy(*made);
    return;
  }
  Skins::PlaceAt(hand_.Get(), weapon->HandPoint());
  Skins::PlaceAt(trail_.Get(), weapon->TrailPoint());
}

// Takes the pose from the weapon present at this moment. If the weapon is replaced afterwards,
// PlaceWeapon moves the hand to the new point; with no weapon, Instantiate gets a null pose.
void SkinPreviewController::PlaceHand(const std::string& path) {
  if (platform::GameObject* current = hand_.Get()) platform::Destroy(*current);
  hand_.Reset();
  platform::GameObject* pivot = weaponPivot.Get();
  if (!pivot) return;
  Weapon::WeaponController* w = weapon.Get();
  hand_ = Instantiate(path, pivot->GetTransform(), w ? w->HandPoint() : nullptr, "hand");
}

void SkinPreviewController::PlaceTrail(const std::string& path) {
  if (platform::GameObject* current = trail_.Get()) platform::Destroy(*current);
  trail_.Reset();
  platform::GameObject* pivot = weaponPivot.Get();
  if (!pivot) return;
  Weapon::WeaponController* w = weapon.Get();
  trail_ = Instantiate(path, pivot->GetTransform(), w ? w->TrailPoint() : nullptr, "trail");
}

// The weapon comes first so that the hand and trail can be made straight at its points.
void SkinPreviewController::PlaceEquipped() {
  if (!skinController_) return;
  PlaceWeapon(skinController_->GetCurrentWeapon());
  PlaceHand(skinController_->GetCurrentHand());
  PlaceTrail(skinController_->GetCurrentTrail());
}

// Exactly one index can match: with three backgrounds, index 1 shows the second and hides the
// others, while -1 or 5 hides all three. Empty slots are skipped but still count as positions.
void SkinPreviewController::ShowBackground(int index) {
  for (std::size_t i = 0; i < goBackgrounds.size(); ++i)
    if (platform::GameObject* background = goBackgrounds[i].Get()) background->SetActive(static_cast<int>(i) == index);
}

void SkinPreviewController::SetLevelLightActive(bool active) {
  // Switches the light's whole object, along with whatever else sits on it. The handle is empty
  // when no level light has been set or its level is gone.
  if (platform::Light* light = levelLight.Get()) light->GetGameObject().SetActive(active);
}

void SkinPreviewController::Show(std::string_view id, ESkinType categoryType, int backgroundIndex) {
  opened_ = true;
  ShowBackground(backgroundIndex);
  SetLevelLightActive(false);
  if (platform::GameObject* stage = root.Get()) stage->SetActive(true);
  if (skinController_) {
    SkinController& skins = *skinController_;
    // The order of the parts is free, because PlaceWeapon also moves a hand or trail made before
    // it. In the Hands case the previewed hand first takes the old weapon's point and then the new
    // weapon's.
    switch (categoryType) {
      case ESkinType::Hands:
        PlaceHand(skins.GetHandById(id));
        PlaceWeapon(skins.GetCurrentWeapon());
        PlaceTrail(skins.GetCurrentTrail());
        break;
      case ESkinType::Trails:
        PlaceTrail(skins.GetTrailById(id));
        PlaceWeapon(skins.GetCurrentWeapon());
        PlaceHand(skins.GetCurrentHand());
        break;
      case ESkinType::Weapons:
        PlaceWeapon(skins.GetWeaponById(id));
        PlaceTrail(skins.GetCurrentTrail());
        PlaceHand(skins.GetCurrentHand());
        break;
      default:
        break;
    }
  }
  StartShowAnim();
}

void SkinPreviewController::ShowFromShop() {
  opened_ = true;
  ShowBackground(0);
  SetLevelLightActive(false);
  if (platform::GameObject* stage = root.Get()) stage->SetActive(true);
  // Once, however often the shop opens the stage.
  subscriptions_.clear();
  if (skinController_) {
    // One handler serves all three events and rebuilds every part, so it need not know which id
    // changed.
    auto rebuild = [this] {
      PlaceEquipped();
      StartShowAnim();
    };
    subscriptions_.push_back(skinController_->WeaponIdChanged.SubscribeScoped(rebuild));
    subscriptions_.push_back(skinController_->HandIdChanged.SubscribeScoped(rebuild));
    subscriptions_.push_back(skinController_->TrailIdChanged.SubscribeScoped(rebuild));
  }
  PlaceEquipped();
  StartShowAnim();
}

void SkinPreviewController::HideFromShop() {
  StopAnimation();
  // Otherwise a later equip change would rebuild the parts and restart the animation on a hidden
  // stage.
  subscriptions_.clear();
  if (platform::GameObject* stage = root.Get()) stage->SetActive(false);
  SetLevelLightActive(true);
}

void SkinPreviewController::Hide() {
  StopAnimation();
  if (platform::GameObject* stage = root.Get()) stage->SetActive(false);
  SetLevelLightActive(true);
}

void SkinPreviewController::StopAnimation() {
  // Kills by id, so it also works when timer_ is empty, as on the first StartShowAnim.
  platform::Tween::KillById(kAnimationTimerId);
  timer_ = {};
}

void SkinPreviewController::PlayShow() {
  if (platform::Animator* a = animator.Get()) a->SetTrigger(kShowTrigger);
}

void SkinPreviewController::StartShowAnim() {
  // Stopping first keeps repeated calls from stacking timers, and it restarts the interval from
  // this play.
  StopAnimation();
  PlayShow();
  const platform::Ref<SkinPreviewController> self(this);
  // Bound to the stage as well as killed with it, so that it never outlives the game scene.
  timer_ = platform::Tween::DelayedCall(
               kAnimationInterval,
               [self] {
                 if (SkinPreviewController* stage = self.Get()) stage->PlayShow();
               },
               platform::Clock::Game)
               .SetLoops(-1)
               .SetId(kAnimationTimerId)
               .SetTarget(*this);
}

// levelLight is not registered: it arrives at run time through SetLevelLight.
void SkinPreviewController::Describe(platform::ClassBuilder<SkinPreviewController>& c) {
  c.Name("Game.Skins.SkinPreviewController", "Game");
  c.Field("weaponPivot", &SkinPreviewController::weaponPivot);
  c.Field("weaponTransform", &SkinPreviewController::weaponTransform);
  c.Field("weapon", &SkinPreviewController::weapon);
  c.Field("root", &SkinPreviewController::root);
  c.Field("animator", &SkinPreviewController::animator);
  c.Field("goBackgrounds", &SkinPreviewController::goBackgrounds);
  c.Field("previewCamera", &SkinPreviewController::previewCamera);
  c.Field("textureWidth", &SkinPreviewController::textureWidth);
  c.Field("textureHeight", &SkinPreviewController::textureHeight);
}

}  // namespace Game::Skins
