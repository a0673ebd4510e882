// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/SkinOffer/SkinOfferWindowView.h"

#include "platform/Clock.h"
#include "platform/Ease.h"
#include "platform/Transform.h"
#include "platform/TweenSettings.h"

namespace UI::Windows::SkinOffer {

// Applies the controller's requests to scene objects that may be absent: each reference is looked
// up and tested at the moment of use, so an unset one skips just its own step. Awake comes first,
// because it forwards the three buttons to the public events and records the rotation that
// OnEnable later restores. OnEnable and OnDisable start and stop the timed work, and the other
// methods switch objects while the window is up. The error toast finishes later through a callback
// that unlocks the view again.
std::string SkinOfferWindowView::HeaderFor(ESkinType category) {
  switch (category) {
    case ESkinType::Weapons:
      return "NEW WEAPON!";
    case ESkinType::Trails:
      return "NEW TRAIL!";
    case ESkinType::Hands:
      return "NEW HAND!";
    default:
      return {};
  }
}

void SkinOfferWindowView::SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (auto* go = object.Get()) go->SetActive(active);
}

void SkinOfferWindowView::SetActive(const platform::Ref<platform::Button>& button, bool active) {
  if (auto* b = button.Get()) b->GetGameObject().SetActive(active);
}

void SkinOfferWindowView::Awake() {
  if (auto* go = rotationImage.Get()) startRotation_ = go->GetTransform().LocalRotation();
  if (auto* button = adsButton.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { AdsButtonClick.Invoke(); }));
  if (auto* button = continueBtn.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { ContinueClick.Invoke(); }));
  if (auto* button = skipBtn.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { SkipBtnClick.Invoke(); }));
}

void SkinOfferWindowView::OnEnable() {
  rotation_.Kill();
  if (auto* go = rotationImage.Get()) {
    platform::Transform& transform = go->GetTransform();
    // The turn is relative to the current rotation, so it is put back first; otherwise a
    // decoration stopped at 100 degrees would start its next showing from there.
    transform.SetLocalRotation(startRotation_);
    // FastBeyond360 allows the full circle, where a shortest-path turn of 360 degrees would not
    // move at all. Linear easing keeps the speed even where one loop meets the next.
    rotation_ = platform::Tween::LocalRotate(transform, {0.f, 0.f, -360.f}, kRotationSeconds,
                                             platform::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(platform::Ease::Linear)
                    .SetLoops(-1)
                    .SetId(kRotateTweenId)
                    .SetTarget(*this)
                    .SetUpdate(platform::Clock::Real);
  }
}

void SkinOfferWindowView::OnDisable() {
  rotation_.Kill();
  toast_.Kill();
  // The toast's completion is what normally hides this, and the sequence has just been killed, so
  // it is hidden here by hand.
  SetActive(errorBG, false);
}

void SkinOfferWindowView::OnDestroy() {
  rotation_.Kill();
  toast_.Kill();
  subscriptions_.clear();
}

void SkinOfferWindowView::ShowPreview(ESkinType category) {
  if (auto* poof = poofParticle.Get()) poof->Play();
  SetActive(header, true);
  SetActive(previewSkinImage, true);
  SetActive(shineImage, true);
  const std::string text = HeaderFor(category);
  if (auto* label = headerText.Get(); label && !text.empty()) label->text = text;
}

void SkinOfferWindowView::SuccessAdsClicked() {
  SetActive(adsButton, false);
  HideSkip();
  SetActive(continueBtn, true);
}

void SkinOfferWindowView::ShowConfety() {
  if (auto* confetti = confetyParticle.Get()) confetti->Play();
}

void SkinOfferWindowView::ShowError(const std::string& message) {
  if (auto* text = errorText.Get()) text->text = message;
  SetActive(errorBG, true);
  // An earlier toast must not end the new one: with errors at 0 s and 1.5 s, the first timer would
  // hide the second message at 2 s, while now it stays until 3.5 s.
  toast_.Kill();
  // The callback looks the view up again when the time is over and does nothing if it is gone.
  platform::Ref<SkinOfferWindowView> self(this);
  toast_ = platform::Sequence::Create();
  toast_.AppendInterval(kErrorSeconds).SetUpdate(platform::Clock::Real).OnComplete([self] {
    auto* view = self.Get();
    if (!view) return;
    view->SetViewInteractable(true);
    SetActive(view->errorBG, false);
  });
}

void SkinOfferWindowView::EnableLoadReward(bool enable) {
  SetActive(loadGO, enable);
  SetActive(adsTextGO, !enable);
}

void SkinOfferWindowView::SetViewInteractable(bool isInteractable) {
  // Recorded outside the group test, so IsViewInteractable answers correctly even without a canvas
  // group.
  interactable_ = isInteractable;
  if (auto* group = rootCanvasGroup.Get()) {
    group->interactable = isInteractable;
    group->blocksRaycasts = isInteractable;
  }
}

void SkinOfferWindowView::StartSkip() {
  SetActive(skipBtnHolder, true);
  SetActive(skipBtn, true);
  if (auto* fade = skipAlphaAnimation.Get()) fade->StartAnimation();
}

void SkinOfferWindowView::HideSkip() {
  if (auto* fade = skipAlphaAnimation.Get()) fade->EndAnimationImmediately();
  SetActive(skipBtnHolder, false);
  SetActive(skipBtn, false);
}

}  // namespace UI::Windows::SkinOffer
