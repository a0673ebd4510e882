// SPDX-License-Identifier: MIT
// How a tween interpolates a value type. A type T can be tweened when TweenTraits<T> gives:
//   Lerp(a, b, t)     a at t = 0, b at t = 1 (exactly), extrapolating outside 0..1
//   Add(a, d)         a moved by the difference d (relative end values, incremental loops)
//   Sub(b, a)         the difference that takes a to b: Add(a, Sub(b, a)) == b
//   Scale(d, k)       the difference d applied k times
//   Distance(a, b)    how far apart a and b are (speed-based tweens divide it by the speed)
// Provided here: float, glm vec2/vec3/vec4, glm quat (shortest-way slerp) and Color.
#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Color.h"

namespace platform {

template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  // a·(1−t) + b·t rather than a + (b−a)·t: it lands on a and b exactly at the ends.
  static float Lerp(float a, float b, float t) { return a * (1.f - t) + b * t; }
  static float Add(float a, float d) { return a + d; }
  static float Sub(float b, float a) { return b - a; }
  static float Scale(float d, int k) { return d * static_cast<float>(k); }
  static double Distance(float a, float b) { return std::fabs(static_cast<double>(b) - a); }
};

namespace detail {
template <class V>
struct VectorTweenTraits {
  static V Lerp(const V& a, const V& b, float t) { return a * (1.f - t) + b * t; }
  static V Add(const V& a, const V& d) { return a + d; }
  static V Sub(const V& b, const V& a) { return b - a; }
  static V Scale(const V& d, int k) { return d * static_cast<float>(k); }
  static double Distance(const V& a, const V& b) { return glm::length(b - a); }
};
}  // namespace detail

template <>
struct TweenTraits<glm::vec2> : detail::VectorTweenTraits<glm::vec2> {};
template <>
struct TweenTraits<glm::vec3> : detail::VectorTweenTraits<glm::vec3> {};
template <>
struct TweenTraits<glm::vec4> : detail::VectorTweenTraits<glm::vec4> {};

/// Rotations take the shortest way; differences compose on the right (local space).
template <>
struct TweenTraits<glm::quat> {
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return glm::normalize(glm::slerp(a, b, t));
  }
  static glm::quat Add(const glm::quat& a, const glm::quat& d) { return glm::normalize(a * d); }
  static glm::quat Sub(const glm::quat& b, const glm::quat& a) { return glm::normalize(glm::inverse(a) * b); }
  static glm::quat Scale(const glm::quat& d, int k) {
    const float angle = glm::angle(d);
    if (angle < 1e-7f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return glm::angleAxis(angle * static_cast<float>(k), glm::axis(d));
  }
  /// Degrees between the two rotations.
  static double Distance(const glm::quat& a, const glm::quat& b) {
    const float d = std::fabs(glm::dot(a, b));
    return glm::degrees(2.0 * std::acos(static_cast<double>(std::fmin(d, 1.f))));
  }
};

template <>
struct TweenTraits<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    const float u = 1.f - t;
    return Color(a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t);
  }
  static Color Add(const Color& a, const Color& d) { return Color(a.r + d.r, a.g + d.g, a.b + d.b, a.a + d.a); }
  static Color Sub(const Color& b, const Color& a) { return Color(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a); }
  static Color Scale(const Color& d, int k) {
    const auto f = static_cast<float>(k);
    return Color(d.r * f, d.g * f, d.b * f, d.a * f);
  }
  static double Distance(const Color& a, const Color& b) {
    return glm::length(glm::vec4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
  }
};

}  // namespace platform
