// SPDX-License-Identifier: MIT
// The level reward window's view: a header ("REWARD!" for coins and gifts, "NEW WEAPON!",
// "NEW TRAIL!" or "NEW HAND!" over the 3D skin preview), the coin or gift picture with the coin
// line "+N", an image that turns behind the reward while the view is visible, two particle
// effects played on every show, and one claim button.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"
#include "ui/UI/Windows/LevelRewardWindow/ERewardType.h"

namespace UI::Windows::LevelRewardWindow {

class LevelRewardWindowView : public Screens::Base::BaseWindowView {
 public:
  static constexpr const char* kRotateTweenId = "rotate_image_level_reward";
  /// Seconds per whole turn of the turning image.
  static constexpr float kRotationSeconds = 7.f;

  platform::Ref<platform::Button> claimBtn;
  /// Turns behind the reward while the view is visible.
  platform::Ref<platform::Image> rotationImage;
  /// The surface that shows the 3D skin preview.
  platform::Ref<platform::GameObject> skinPreviewImage;
  platform::Ref<platform::GameObject> moneyGO;
  platform::Ref<platform::GameObject> giftGO;
  platform::Ref<platform::Text> headerText;
  platform::Ref<platform::ParticleSystem> poofParticle;
  platform::Ref<platform::ParticleSystem> confetyParticle;
  platform::Ref<platform::Text> moneyInfoText;
  /// The coin amount line.
  platform::Ref<platform::GameObject> moneyInfoGO;
  /// The coin picture's sprite (resource path).
  std::string moneySprite;
  /// Header colour of skin rewards.
  platform::Color skinTextcolor = platform::Color::White();
  /// Header colour of coin and gift rewards.
  platform::Color rewardTextColor = platform::Color::White();
  /// The turning image's rest rotation (Euler degrees).
  glm::vec3 startLocalRotate{0.f};

  /// Raised by the claim button.
  platform::Event<> OnClaimClicked;

  /// Shows the reward of that kind (coins: `moneyCount`; a gift shows its coin line when it has
  /// coins), then plays both particle effects.
  void ShowReward(ERewardType rewardType, std::int32_t moneyCount);
  void ShowPoof();
  void ShowConfety();
  void SetViewInteractable(bool isInteractable) override;
  bool IsViewInteractable() const { return interactable_; }

  static void Describe(platform::ClassBuilder<LevelRewardWindowView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowMoneyLine(bool shown, std::int32_t moneyCount);
  platform::ScopedSubscription claim_;
  bool interactable_ = false;
};

}  // namespace UI::Windows::LevelRewardWindow
