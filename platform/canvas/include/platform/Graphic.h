// SPDX-License-Identifier: MIT
// What an interface element shows: a Graphic fills its RectTransform (on the same object) with
// a colour, and is a target of touches while raycastTarget is set. Image shows a sprite (or a
// plain colour without one), whole or filled to an amount; RawImage shows a texture as it is,
// such as the picture a camera draws into a render texture; Text shows a string. Headless runs
// draw nothing; the window's renderer draws them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Sprite.h"
#include "platform/TextLayout.h"
#include "platform/Texture.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Takes part in hit tests (an invisible target is a Graphic that draws nothing).
  bool raycastTarget = true;

  /// False for a graphic that only catches touches.
  virtual bool DrawsAnything() const { return true; }
  RectTransform* GetRectTransform() const;
  /// The colour's alpha times the alpha of every canvas group above (the one drawn).
  float EffectiveAlpha() const;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  /// Null draws the colour alone.
  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// For Horizontal: 0 fills from the left, 1 from the right; for Vertical: 0 bottom, 1 top;
  /// for the radial kinds the corner or edge the fill starts at.
  int fillOrigin = 0;
  /// 0..1; values outside are clamped when set.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool fillClockwise = true;
  bool preserveAspect = false;

 private:
  float fillAmount_ = 1.f;
};

class RawImage : public Graphic {
 public:
  /// A sprite's image or a render texture, stretched over the rectangle and tinted by the
  /// colour; null draws the colour alone. Set by code (a camera's picture is made at run time).
  std::shared_ptr<Texture> texture;
  /// The part of the texture shown, in texture coordinates (0..1, origin bottom-left).
  Rect uvRect{0.f, 0.f, 1.f, 1.f};
};

class Text : public Graphic {
 public:
  /// Where the text sits in its rectangle (the layout's nine alignments).
  using Alignment = TextAlignment;

  /// May hold the rich-text tags <color=#RRGGBB[AA]>…</color>, <color=name>…</color>,
  /// <size=N>…</size>, <b>…</b>, <i>…</i> and <link="id">…</link> when richText is set.
  std::string text;
  int fontSize = 40;
  Alignment alignment = Alignment::MiddleCenter;
  bool richText = true;

  /// The text with its rich-text tags removed (the text itself when richText is off).
  std::string PlainText() const;

  /// What the text is laid out with in a rectangle of `rectSize` canvas units on a canvas of
  /// `pixelsPerUnit` screen pixels per unit (the draw list's settings; white).
  TextLayoutSettings LayoutSettings(glm::vec2 rectSize, float pixelsPerUnit) const;
  /// The id of the <link> whose text lies under a screen point (pixels, origin bottom-left), as
  /// the text is laid out on its canvas now; nullopt when no link is there, the text is not
  /// under a canvas or has no rectangle, or richText is off.
  std::optional<std::string> LinkAt(const glm::vec2& screenPoint) const;

  /// The layout the interface's draw list last set this text in, kept while the text, its
  /// size and its rectangle stay the same.
  CachedTextLayout& LayoutCache() const { return layout_; }

 private:
  mutable CachedTextLayout layout_;
};

}  // namespace platform
