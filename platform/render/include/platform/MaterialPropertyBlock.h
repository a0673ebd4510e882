// SPDX-License-Identifier: MIT
// Shader property values by property id (Shader::PropertyToID) or name: floats, integers,
// colours, 4-vectors and textures. A material keeps its values in one; a renderer can carry one
// more whose values override its materials' for that renderer only (no material copies).
//
// Reading a property that was never set gives the zero value (0, transparent black, a zero
// vector, no texture). Numbers convert between float and integer (integers truncate), and
// colours and vectors read as each other; any other kind reads as the zero value.
#pragma once

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"

namespace platform {

class Texture;

using ShaderValue = std::variant<float, int, Color, glm::vec4, std::shared_ptr<Texture>>;

class MaterialPropertyBlock {
 public:
  struct Entry {
    int id;
    ShaderValue value;
  };

  void SetFloat(int id, float value) { Set(id, value); }
  void SetFloat(std::string_view name, float value);
  void SetInt(int id, int value) { Set(id, value); }
  void SetInt(std::string_view name, int value);
  void SetColor(int id, const Color& value) { Set(id, value); }
  void SetColor(std::string_view name, const Color& value);
  void SetVector(int id, const glm::vec4& value) { Set(id, value); }
  void SetVector(std::string_view name, const glm::vec4& value);
  void SetTexture(int id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  int GetInt(int id) const;
  int GetInt(std::string_view name) const;
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const;
  glm::vec4 GetVector(int id) const;
  glm::vec4 GetVector(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(int id) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  bool HasProperty(int id) const { return Find(id) != nullptr; }
  bool HasProperty(std::string_view name) const;
  /// The stored value, or null.
  const ShaderValue* Find(int id) const;
  /// In the order the properties were first set.
  const std::vector<Entry>& Entries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  /// Sets every property of `other` here (its values win).
  void Merge(const MaterialPropertyBlock& other);

 private:
  void Set(int id, ShaderValue value);
  std::vector<Entry> entries_;
};

}  // namespace platform
