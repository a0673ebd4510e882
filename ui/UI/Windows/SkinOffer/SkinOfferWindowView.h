// SPDX-License-Identifier: MIT
// What the two windows that offer a skin for a rewarded advertisement (the skin progress window
// and the level skin item window) show alike: the preview picture with its shine and a turning
// decoration, a header ("NEW WEAPON!", "NEW TRAIL!", "NEW HAND!"), the advertisement button with
// its waiting indicator, a skip button that fades in late, a continue button, the confetti and
// poof effects and the error toast. A locked view (SetViewInteractable(false)) takes no touch.
//
// While the view is active the decoration turns endlessly about its forward axis, once every
// 3.5 s, starting from the rotation it had when the view was made (tween "rotate_image", real
// time). Every field may be absent: what is missing is not shown.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "platform/CanvasGroup.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Selectable.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"

namespace UI::Windows::SkinOffer {

class SkinOfferWindowView : public Screens::Base::BaseWindowView {
 public:
  using ESkinType = ShopWindow::ShopCategory::ESkinType;

  static constexpr const char* kRotateTweenId = "rotate_image";
  /// Seconds per turn of the decoration.
  static constexpr float kRotationSeconds = 3.5f;
  /// Seconds the error toast stays.
  static constexpr float kErrorSeconds = 2.f;

  platform::Ref<platform::CanvasGroup> rootCanvasGroup;
  platform::Ref<platform::GameObject> previewSkinImage;
  platform::Ref<platform::Button> adsButton;
  platform::Ref<platform::Button> skipBtn;
  platform::Ref<platform::Button> continueBtn;
  /// The skip button's holder, shown with its fade-in.
  platform::Ref<platform::GameObject> skipBtnHolder;
  platform::Ref<Animation::NoThanksAnimation::AlphaAnimationController> skipAlphaAnimation;
  platform::Ref<platform::ParticleSystem> confetyParticle;
  platform::Ref<platform::ParticleSystem> poofParticle;
  platform::Ref<platform::GameObject> rotationImage;
  platform::Ref<platform::GameObject> shineImage;
  /// The header object; its label is headerText.
  platform::Ref<platform::GameObject> header;
  platform::Ref<platform::Text> headerText;
  platform::Ref<platform::Text> errorText;
  platform::Ref<platform::GameObject> errorBG;
  /// The waiting indicator on the advertisement button, and the button's caption it replaces.
  platform::Ref<platform::GameObject> loadGO;
  platform::Ref<platform::GameObject> adsTextGO;

  platform::Event<> AdsButtonClick;
  platform::Event<> ContinueClick;
  platform::Event<> SkipBtnClick;
  /// The application quits while the view is active.
  platform::Event<> OnAppQuit;

  /// "NEW WEAPON!", "NEW TRAIL!" or "NEW HAND!"; empty for any other category.
  static std::string HeaderFor(ESkinType category);

  /// The poof effect; the header, the preview picture and the shine shown; the header's text by
  /// category (left as it was for any other).
  virtual void ShowPreview(ESkinType category);
  /// The advertisement and skip buttons give way to the continue button.
  void SuccessAdsClicked();
  void ShowConfety();
  /// The message on the toast; kErrorSeconds of real time later the view is unlocked and the
  /// toast hidden.
  void ShowError(const std::string& message);
  /// The waiting indicator on and the caption off, or the reverse.
  void EnableLoadReward(bool enable);
  /// The root canvas group's interactable and touch-blocking flags follow `isInteractable`.
  void SetViewInteractable(bool isInteractable) override;
  bool IsViewInteractable() const { return interactable_; }
  /// The skip button's holder shown and its fade-in started.
  void StartSkip();
  /// The skip button hidden, its fade-in ended at once.
  void HideSkip();

  template <class T>
  static void DescribeFields(platform::ClassBuilder<T>& c) {
    c.Field("rootCanvasGroup", &T::rootCanvasGroup);
    c.Field("previewSkinImage", &T::previewSkinImage);
    c.Field("adsButton", &T::adsButton);
    c.Field("skipBtn", &T::skipBtn);
    c.Field("continueBtn", &T::continueBtn);
    c.Field("skipBtnHolder", &T::skipBtnHolder);
    c.Field("skipAlphaAnimation", &T::skipAlphaAnimation);
    c.Field("confetyParticle", &T::confetyParticle);
    c.Field("poofParticle", &T::poofParticle);
    c.Field("rotationImage", &T::rotationImage);
    c.Field("shineImage", &T::shineImage);
    c.Field("header", &T::header);
    c.Field("headerText", &T::headerText);
    c.Field("errorText", &T::errorText);
    c.Field("errorBG", &T::errorBG);
    c.Field("loadGO", &T::loadGO);
    c.Field("adsTextGO", &T::adsTextGO);
  }

 protected:
  static void SetActive(const platform::Ref<platform::GameObject>& object, bool active);
  static void SetActive(const platform::Ref<platform::Button>& button, bool active);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { OnAppQuit.Invoke(); }

 private:
  glm::quat startRotation_{1.f, 0.f, 0.f, 0.f};
  bool interactable_ = true;
  platform::Tween rotation_;
  platform::Sequence toast_;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::SkinOffer
