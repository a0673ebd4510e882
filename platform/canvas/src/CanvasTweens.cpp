// SPDX-License-Identifier: MIT
#include "platform/CanvasTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

namespace platform::CanvasTweens {
namespace {

// A value of a component, read and written through a handle so that a destroyed component is
// never touched (the tween dies with its target object anyway).
template <class T, class C, class Get, class Set>
Tween Of(C& component, Get get, Set set, T end, float duration) {
  Ref<C> ref(&component);
  return Tween::To<T>(
      [ref, get]() -> T {
        const C* c = ref.Get();
        // A component that is gone reads as a zero value, and writes to it are dropped.
        return c ? get(*c) : T{};
      },
      [ref, set](T v) {
        if (C* c = ref.Get()) set(*c, v);
      },
      end, duration);
}

template <class Get, class Set>
Tween RectTween(RectTransform& rect, Get get, Set set, const glm::vec2& end, float duration) {
  // The target is the Transform, not the RectTransform, so the rectangle tweens and PunchScale on
  // one object share the same target.
  return Of<glm::vec2>(rect, get, set, end, duration).SetTarget(rect.GetTransform());
}

}  // namespace

Tween AnchorPos(RectTransform& rect, const glm::vec2& position, float duration) {
  return RectTween(
      rect, [](const RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); }, position, duration);
}

Tween AnchorPosX(RectTransform& rect, float x, float duration) {
  return Of<float>(
             rect, [](const RectTransform& r) { return r.AnchoredPosition().x; },
             [](RectTransform& r, float v) {
               // The y is read afresh at each write, so AnchorPosX and AnchorPosY can run together
               // on one element. AnchorPos writes both axes and would override either.
               r.SetAnchoredPosition({v, r.AnchoredPosition().y});
             },
             x, duration)
      .SetTarget(rect.GetTransform());
}

Tween AnchorPosY(RectTransform& rect, float y, float duration) {
  return Of<float>(
             rect, [](const RectTransform& r) { return r.AnchoredPosition().y; },
             [](RectTransform& r, float v) {
               r.SetAnchoredPosition({r.AnchoredPosition().x, v});
             },
             y, duration)
      .SetTarget(rect.GetTransform());
}

// Animates the size beyond the anchors' span, which is the full size only when the anchors
// coincide: under a parent 400 wide, anchors from 0 to 1 and a delta of -40 give a width of 360.
Tween SizeDelta(RectTransform& rect, const glm::vec2& size, float duration) {
  return RectTween(
      rect, [](const RectTransform& r) { return r.SizeDelta(); },
      [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); }, size, duration);
}

Tween FillAmount(Image& image, float amount, float duration) {
  return Of<float>(
             image, [](const Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); },
             amount, duration)
      .SetTarget(image);
}

// Writes the whole colour, alpha included, so it and a Fade of the same graphic overwrite each
// other.
Tween ColorTo(Graphic& graphic, const Color& color, float duration) {
  return Of<Color>(
             graphic, [](const Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; }, color,
             duration)
      .SetTarget(graphic);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
  Ref<Graphic> ref(&graphic);
  return Tween::Fade(
             [ref] {
               const Graphic* g = ref.Get();
               return g ? g->color : Color();
             },
             [ref](Color c) {
               if (Graphic* g = ref.Get()) g->color = c;
             },
             alpha, duration)
      .SetTarget(graphic);
}

// Changes alpha alone: a group faded to 0 still takes touches until its interactable or
// blocksRaycasts is switched off.
Tween Fade(CanvasGroup& group, float alpha, float duration) {
  return Of<float>(
             group, [](const CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; }, alpha,
             duration)
      .SetTarget(group);
}

// Swings the scale around its starting value and ends on that value. A second punch begun in
// mid-swing takes the swung scale as its start and comes to rest there, so overlapping punches can
// leave the object at another size.
Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
  struct State {
    Ref<Transform> ref;
    glm::vec3 punch;
    int swings;
    float elasticity;
    glm::vec3 start{1.f};
    bool started = false;
    float progress = 0.f;
  };
  // Both callbacks share one State, since the getter stores the start scale that the setter needs.
  // At least one swing is kept because the count is a divisor; an elasticity that is not finite
  // counts as 1.
  auto s = std::make_shared<State>(State{Ref<Transform>(&transform), punch, std::max(vibrato, 1),
                                         std::isfinite(elasticity) ? std::clamp(elasticity, 0.f, 1.f) : 1.f});
  // The tween runs a progress from 0 to 1; the start scale is read once, when it starts.
  return Tween::To<float>(
             [s] {
               // Taken once only: a later read would find a scale already moved by the punch.
               if (!s->started)
                 if (const Transform* t = s->ref.Get()) {
                   s->start = t->LocalScale();
                   s->started = true;
                 }
               return s->progress;
             },
             [s](float p) {
               s->progress = p;
               Transform* t = s->ref.Get();
               // Without a start scale read from the object, a write would swing around the
               // default of 1.
               if (!t || !s->started) return;
               // Swing k of n goes out and back over 1/n of the time, k/n smaller than the first;
               // every second swing goes the other way, by `elasticity` of its size.
               glm::vec3 offset(0.f);
               // Both ends keep a zero offset, so the last write restores the start scale exactly,
               // with no rounding left over from the sine.
               if (p > 0.f && p < 1.f) {
                 const float at = p * static_cast<float>(s->swings);
                 // Just below 1 the product can round up to the number of swings; the cap keeps k
                 // on the last one.
                 const int k = std::min(static_cast<int>(at), s->swings - 1);
                 const float local = at - static_cast<float>(k);
                 const float size = static_cast<float>(s->swings - k) / static_cast<float>(s->swings);
                 const float side = (k % 2 == 0) ? 1.f : -s->elasticity;
                 // For a punch of 0.2, 4 swings and elasticity 0.5, p = 0.375 gives at = 1.5, so k
                 // = 1 and local = 0.5: the sine is 1, size 0.75, side -0.5, and the offset
                 // -0.075.
                 offset = s->punch * (std::sin(local * std::numbers::pi_v<float>) * size * side);
               }
               t->SetLocalScale(s->start + offset);
             },
             1.f, duration)
      .SetEase(Ease::Linear)
      .SetTarget(transform);
}

}  // namespace platform::CanvasTweens
