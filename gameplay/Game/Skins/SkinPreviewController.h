// SPDX-License-Identifier: MIT
// The small 3D stage of the game scene on which the skin shop and the reward windows show a
// weapon with its hand and trail. Its camera draws into a render texture that the windows show.
// While open it plays the animator's "Show" trigger at once and every 3 s of game time. The stage
// turns the level's main light off while it is shown and back on when it closes. Main thread.
//
// Scene layout: this component on an object that stays active; `root` (inactive in the file)
// holds the stage: backgrounds, its light, its camera and the animator whose clip turns the
// weapon pivot; the weapon is made under `weaponTransform`, the hand and trail under
// `weaponPivot`, at the weapon's hand and trail points.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "gameplay/Game/Skins/SkinController.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/DiContainer.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Light.h"
#include "platform/Object.h"
#include "platform/RenderTexture.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace Game::Skins {

class SkinPreviewController : public platform::Component, public platform::Injectable<SkinPreviewController> {
 public:
  using ESkinType = ::UI::Windows::ShopWindow::ShopCategory::ESkinType;

  static constexpr const char* kAnimationTimerId = "previewAnimationTimer";
  static constexpr const char* kShowTrigger = "Show";
  /// Seconds of game time between two plays of the show animation.
  static constexpr float kAnimationInterval = 3.f;

  // ---- Scene data -----------------------------------------------------------------------------

  /// Parent of the hand and trail.
  platform::Ref<platform::GameObject> weaponPivot;
  /// Where, and under which, the weapon is made.
  platform::Ref<platform::Transform> weaponTransform;
  /// The current preview weapon.
  platform::Ref<Weapon::WeaponController> weapon;
  /// The stage, shown and hidden.
  platform::Ref<platform::GameObject> root;
  /// May be absent.
  platform::Ref<platform::Animator> animator;
  std::vector<platform::Ref<platform::GameObject>> goBackgrounds;
  /// The stage's camera; it draws into a render texture of textureWidth x textureHeight pixels.
  platform::Ref<platform::Camera> previewCamera;
  int textureWidth = 512;
  int textureHeight = 512;
  /// The level's main light, turned off while the stage shows; a weak handle (levels come and go).
  platform::Ref<platform::Light> levelLight;

  // ---- Operations -------------------------------------------------------------------------------

  void Construct(platform::DiContainer& container, SkinController& skinController);

  /// Shows the background of that index, the given skin of that category and the equipped skins
  /// of the other two, and starts the show animation. An unknown category replaces no part.
  void Show(std::string_view id, ESkinType categoryType, int backgroundIndex);
  /// The stage for the shop: background 0, the equipped skins, rebuilt at every equip change
  /// until HideFromShop.
  void ShowFromShop();
  void HideFromShop();
  void Hide();
  /// Plays "Show" now and every 3 s until the stage hides.
  void StartShowAnim();
  void SetLevelLight(platform::Light* light) { levelLight = light; }

  /// What the stage's camera draws into (made when the component wakes).
  const std::shared_ptr<platform::RenderTexture>& PreviewTexture() const { return texture_; }
  platform::GameObject* HandInstance() const { return hand_.Get(); }
  platform::GameObject* TrailInstance() const { return trail_.Get(); }
  bool IsFollowingEquipChanges() const { return !subscriptions_.empty(); }

  static void Describe(platform::ClassBuilder<SkinPreviewController>& c);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceWeapon(const std::string& path);
  void PlaceHand(const std::string& path);
  void PlaceTrail(const std::string& path);
  void PlaceEquipped();
  void ShowBackground(int index);
  void SetLevelLightActive(bool active);
  void StopAnimation();
  void PlayShow();
  /// A new object from the template under `parent` at `at`'s world pose; null for an empty path
  /// or one that cannot be made (logged).
  platform::GameObject* Instantiate(const std::string& path, platform::Transform& parent, const platform::Transform* at,
                                    const char* what);

  platform::DiContainer* container_ = nullptr;
  SkinController* skinController_ = nullptr;
  platform::Ref<platform::GameObject> hand_;
  platform::Ref<platform::GameObject> trail_;
  std::shared_ptr<platform::RenderTexture> texture_;
  platform::Tween timer_;
  /// A Show ran before the component started: the start then leaves the stage as it is.
  bool opened_ = false;
  // Scoped: the skin controller lives in the project context, which may end first.
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace Game::Skins
