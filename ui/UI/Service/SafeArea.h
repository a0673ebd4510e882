// SPDX-License-Identifier: MIT
// Fits a panel to the part of the screen clear of notches and system bars: the panel's anchors
// become the safe rectangle as fractions of the screen, edge by edge as the confirm flags allow
// (an edge whose flag is off stays at the screen's edge). It fits when it wakes and again in any
// frame the safe rectangle changed (a rotation, a window resize).
//
// With isRunInEditor set it fits to a notched phone's portrait safe rectangle on any screen, so
// the layout can be seen with a notch. A screen without a size has nothing to fit to: the panel
// keeps its anchors until the screen has one.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/TypeOf.h"

namespace UI::Service {

class SafeArea : public platform::Component {
 public:
  enum class SimDevice { None = 0, iPhoneX = 1 };

  /// A notched phone's safe rectangles, normalised (x, y, width, height).
  struct NotchedPhone {
    glm::vec4 portrait;
    glm::vec4 landscape;
  };
  static constexpr NotchedPhone NSA_iPhoneX{{0.f, 0.041871920f, 1.f, 0.90394092f},
                                            {0.054187193f, 0.056f, 0.89162564f, 0.944f}};
  /// The device simulated inside an editor. This program has no editor, so only
  /// isRunInEditor shows the notch.
  static inline SimDevice Sim = SimDevice::None;

  // ---- Set in the template ------------------------------------------------------------------
  /// The fitted panel; the object's own rectangle when none is set.
  platform::Ref<platform::RectTransform> panel;
  bool isRunInEditor = false;
  bool confirmXmin = true;
  bool confirmXmax = true;
  bool confirmYmin = true;
  bool confirmYmax = true;

  struct Anchors {
    glm::vec2 min;
    glm::vec2 max;
  };
  struct Edges {
    bool xMin = true;
    bool xMax = true;
    bool yMin = true;
    bool yMax = true;
  };
  /// The anchors that fit `safeRect` (pixels: x, y, width, height) on a screen of `screenSize`
  /// pixels, for the edges allowed; nothing for a screen without a size.
  static std::optional<Anchors> FitAnchors(const glm::vec4& safeRect, const glm::vec2& screenSize, Edges edges);

  /// The safe rectangle it fitted to last (pixels); (0, 0, 0, 0) before the first fit.
  const glm::vec4& LastSafeArea() const { return lastSafeArea_; }

  static void Describe(platform::ClassBuilder<SafeArea>& c);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  glm::vec4 GetSafeArea() const;
  void ApplySafeArea(const glm::vec4& rect);

  glm::vec4 lastSafeArea_{0.f};
  bool loggedNoScreen_ = false;
};

}  // namespace UI::Service
