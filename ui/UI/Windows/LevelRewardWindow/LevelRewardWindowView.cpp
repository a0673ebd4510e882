// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowView.h"

#include <fmt/format.h>

#include "platform/BuiltInComponents.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Windows::LevelRewardWindow {

namespace {

// Puts a reward on screen and reports the claim. ShowReward chooses the header, the picture and
// the coin line by the kind of reward, then plays both particle effects; a click on the claim
// button is only passed on through OnClaimClicked, so granting is left to the subscriber. OnEnable
// and OnDisable start and stop the endless turn of the image, which is found again by its tween
// id. Scene references are tested before use, so an unset one is skipped.
void SetActive(const platform::Ref<platform::GameObject>& ref, bool active) {
  if (auto* go = ref.Get()) go->SetActive(active);
}

}  // namespace

void LevelRewardWindowView::Awake() {
  if (auto* button = claimBtn.Get()) claim_ = button->onClick.SubscribeScoped([this] { OnClaimClicked.Invoke(); });
}

void LevelRewardWindowView::OnDestroy() {
  claim_.Reset();
  // The turn loops without end, so it has to be stopped here or it could go on driving the
  // transform of a destroyed image.
  platform::Tween::KillById(kRotateTweenId);
}

void LevelRewardWindowView::OnEnable() {
  auto* image = rotationImage.Get();
  if (!image) return;
  // Ends a turn that is still running, so that two tweens never drive the same image.
  platform::Tween::KillById(kRotateTweenId);
  platform::Transform& transform = image->GetGameObject().GetTransform();
  // Every turn starts from the rest rotation, not from the angle at which the last one was
  // stopped.
  transform.SetLocalEulerAngles(startLocalRotate);
  // The target lies a whole turn past the start, for example z from 30 to 390 degrees.
  // FastBeyond360 keeps that full path, where a shortest-path rotation would see equal angles and
  // not move. With linear easing the jump back on each restart does not show, as both ends look
  // the same.
  platform::Tween::LocalRotate(transform, startLocalRotate + glm::vec3(0.f, 0.f, 360.f), kRotationSeconds,
                               platform::RotateMode::FastBeyond360)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Restart)
      .SetId(kRotateTweenId);
}

void LevelRewardWindowView::OnDisable() { platform::Tween::KillById(kRotateTweenId); }

void LevelRewardWindowView::SetViewInteractable(bool isInteractable) {
  interactable_ = isInteractable;
  if (auto* button = claimBtn.Get()) button->SetInteractable(isInteractable);
}

void LevelRewardWindowView::ShowMoneyLine(bool shown, std::int32_t moneyCount) {
  SetActive(moneyInfoGO, shown);
  // The text is written only for a visible line, so 250 coins read "+250" and a hidden line keeps
  // its old text.
  if (auto* text = moneyInfoText.Get(); text && shown) text->text = fmt::format("+{}", moneyCount);
}

void LevelRewardWindowView::ShowReward(ERewardType rewardType, std::int32_t moneyCount) {
  auto* header = headerText.Get();
  switch (rewardType) {
    case ERewardType::Money:
    case ERewardType::Gift: {
      const bool gift = rewardType == ERewardType::Gift;
      if (header) {
        header->color = rewardTextColor;
        header->text = "REWARD!";
      }
      // Both branches set all three pictures, because the same view can be shown again with
      // another kind of reward.
      SetActive(giftGO, gift);
      SetActive(moneyGO, !gift);
      SetActive(skinPreviewImage, false);
      // A gift of 0 coins hides the line, while a money reward shows it whatever the amount.
      ShowMoneyLine(!gift || moneyCount > 0, moneyCount);
      break;
    }
    case ERewardType::Weapon:
    case ERewardType::Trail:
    case ERewardType::Hand:
      if (header) {
        header->color = skinTextcolor;
        header->text = rewardType == ERewardType::Weapon  ? "NEW WEAPON!"
                       : rewardType == ERewardType::Trail ? "NEW TRAIL!"
                                                          : "NEW HAND!";
      }
      SetActive(moneyGO, false);
      SetActive(giftGO, false);
      SetActive(skinPreviewImage, true);
      ShowMoneyLine(false, 0);
      break;
    case ERewardType::None:
      break;
  }
  ShowPoof();
  ShowConfety();
}

void LevelRewardWindowView::ShowPoof() {
  if (auto* particle = poofParticle.Get()) particle->Play();
}

void LevelRewardWindowView::ShowConfety() {
  if (auto* particle = confetyParticle.Get()) particle->Play();
}

void LevelRewardWindowView::Describe(platform::ClassBuilder<LevelRewardWindowView>& c) {
  // The registered names are strings of their own: renaming a member in C++ does not change the
  // name its field is registered under.
  c.Name("UI.Windows.LevelRewardWindow.LevelRewardWindowView", "Game");
  c.Base<Screens::Base::BaseWindowView>();
  c.Field("claimBtn", &LevelRewardWindowView::claimBtn);
  c.Field("rotationImage", &LevelRewardWindowView::rotationImage);
  c.Field("skinPreviewImage", &LevelRewardWindowView::skinPreviewImage);
  c.Field("moneyGO", &LevelRewardWindowView::moneyGO);
  c.Field("giftGO", &LevelRewardWindowView::giftGO);
  c.Field("headerText", &LevelRewardWindowView::headerText);
  c.Field("poofParticle", &LevelRewardWindowView::poofParticle);
  c.Field("confetyParticle", &LevelRewardWindowView::confetyParticle);
  c.Field("moneyInfoText", &LevelRewardWindowView::moneyInfoText);
  c.Field("moneyInfoGO", &LevelRewardWindowView::moneyInfoGO);
  c.Field("moneySprite", &LevelRewardWindowView::moneySprite);
  c.Field("skinTextcolor", &LevelRewardWindowView::skinTextcolor);
  c.Field("rewardTextColor", &LevelRewardWindowView::rewardTextColor);
  c.Field("startLocalRotate", &LevelRewardWindowView::startLocalRotate);
}

}  // namespace UI::Windows::LevelRewardWindow
