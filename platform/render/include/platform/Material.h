// SPDX-License-Identifier: MIT
// What a surface is drawn with: a shader by name, property values the shader reads by property
// name ("_Color", "_CutoffValue", "_GrayscaleProgress", ...), shader keywords and the render
// queue that orders drawing. The backend maps the shader name to its program.
//
// Materials are shared assets (std::shared_ptr): a change reaches every renderer that uses the
// material. Renderer::GetMaterial hands out a renderer's own copy for changes meant for one
// object. HasProperty tells whether the material holds a value for the property.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/MaterialPropertyBlock.h"

namespace platform {

class Material {
 public:
  static constexpr int kGeometryQueue = 2000;
  /// Queues above this are drawn back to front (transparent); the others front to back.
  static constexpr int kAlphaTestQueueEnd = 2500;
  static constexpr int kTransparentQueue = 3000;

  explicit Material(std::string shaderName);
  /// A copy of every value of `other`; its name gets " (Instance)" appended.
  static std::shared_ptr<Material> Instantiate(const Material& other);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& ShaderName() const { return shader_; }
  void SetShaderName(std::string shaderName) { shader_ = std::move(shaderName); }
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  void SetFloat(int id, float v) { properties_.SetFloat(id, v); }
  void SetFloat(std::string_view name, float v) { properties_.SetFloat(name, v); }
  float GetFloat(int id) const { return properties_.GetFloat(id); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  void SetInt(int id, int v) { properties_.SetInt(id, v); }
  void SetInt(std::string_view name, int v) { properties_.SetInt(name, v); }
  int GetInt(int id) const { return properties_.GetInt(id); }
  int GetInt(std::string_view name) const { return properties_.GetInt(name); }
  void SetColor(int id, const Color& c) { properties_.SetColor(id, c); }
  void SetColor(std::string_view name, const Color& c) { properties_.SetColor(name, c); }
  Color GetColor(int id) const { return properties_.GetColor(id); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  void SetVector(int id, const glm::vec4& v) { properties_.SetVector(id, v); }
  void SetVector(std::string_view name, const glm::vec4& v) { properties_.SetVector(name, v); }
  glm::vec4 GetVector(int id) const { return properties_.GetVector(id); }
  glm::vec4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  void SetTexture(int id, std::shared_ptr<Texture> t) { properties_.SetTexture(id, std::move(t)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { properties_.SetTexture(name, std::move(t)); }
  std::shared_ptr<Texture> GetTexture(int id) const { return properties_.GetTexture(id); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
  bool HasProperty(int id) const { return properties_.HasProperty(id); }
  bool HasProperty(std::string_view name) const { return properties_.HasProperty(name); }

  /// "_Color".
  Color GetColor() const { return GetColor(ColorId()); }
  void SetColor(const Color& c) { SetColor(ColorId(), c); }
  /// "_MainTex".
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& Keywords() const { return keywords_; }

  /// Takes every property value and keyword of `other` (shader, name and queue stay).
  void CopyPropertiesFromMaterial(const Material& other);
  const MaterialPropertyBlock& Properties() const { return properties_; }

 private:
  static int ColorId();
  static int MainTexId();

  std::string name_;
  std::string shader_;
  int renderQueue_ = kGeometryQueue;
  MaterialPropertyBlock properties_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace platform
