// SPDX-License-Identifier: MIT
// A light source. A directional light shines along its transform's forward from infinitely
// far; a point light shines from its position up to `range`; a spot light along its forward in
// a cone of `spotAngle` degrees, up to `range`.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  /// The enabled lights on active objects, in the order they were enabled.
  static std::vector<Light*> AllLights();

  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  /// World units.
  float Range() const { return range_; }
  void SetRange(float range) { range_ = range; }
  /// Full cone angle, degrees.
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  LightShadows Shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::White();
  float intensity_ = 1.f;
  float range_ = 10.f;
  float spotAngle_ = 30.f;
  LightShadows shadows_ = LightShadows::None;
};

}  // namespace platform
