// SPDX-License-Identifier: MIT
// Shows the skin preview stage's picture in a window: put on an object with a raw image, it
// gives the image the render texture the stage's camera draws into, so whatever the stage shows
// (the shop's equipped skins, an offered or rewarded skin) appears there. Without the stage (an
// interface without the game scene) the image keeps its colour alone.
#pragma once

#include <string_view>

#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Injectable.h"
#include "platform/TypeOf.h"

namespace UI::Windows {

class SkinPreviewPicture : public platform::Component, public platform::Injectable<SkinPreviewPicture> {
 public:
  static constexpr std::string_view MenuName = "UI/Windows/SkinPreviewPicture";

  void Construct(Game::Skins::SkinPreviewController* skinPreviewController) {
    skinPreviewController_ = skinPreviewController;
    Apply();
  }

  static void Describe(platform::ClassBuilder<SkinPreviewPicture>& c) {
    c.Name("UI.Windows.SkinPreviewPicture", "Game");
  }

 protected:
  void OnEnable() override { Apply(); }

 private:
  void Apply() {
    auto* image = GetGameObject().GetComponent<platform::RawImage>();
    if (!image || !skinPreviewController_) return;
    image->texture = skinPreviewController_->PreviewTexture();
  }

  Game::Skins::SkinPreviewController* skinPreviewController_ = nullptr;
};

}  // namespace UI::Windows
