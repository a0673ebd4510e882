// SPDX-License-Identifier: MIT
// Shader property ids and the global shader state.
//
// A property name maps to one id for the whole process (look it up once, as callers that set
// properties every frame should). Global values and keywords belong to the current engine's
// render system: every material sees them unless it sets the property itself; the last value
// set wins and nothing restores earlier ones. The global calls need an engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/Color.h"

namespace platform {

class Texture;

class Shader {
 public:
  /// The id of a property name; the same name always gives the same id (ids start at 1).
  static int PropertyToID(std::string_view name);
  /// The name of an id; empty for an id never handed out.
  static std::string PropertyName(int id);

  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static float GetGlobalFloat(std::string_view name);
  static void SetGlobalInt(std::string_view name, int value);
  static int GetGlobalInt(std::string_view name);
  static void SetGlobalColor(std::string_view name, const Color& value);
  static Color GetGlobalColor(std::string_view name);
  static void SetGlobalVector(std::string_view name, const glm::vec4& value);
  static glm::vec4 GetGlobalVector(std::string_view name);
  /// A null texture is stored as such (the property is set to "no texture").
  static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
  static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
};

}  // namespace platform
