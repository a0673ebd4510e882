// SPDX-License-Identifier: MIT
#include "platform/Material.h"

#include "platform/Shader.h"

namespace platform {

// Builds materials from a shader name, which also serves as the first display name, and handles
// copies, keywords and cached property ids.
Material::Material(std::string shaderName) : name_(shaderName), shader_(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Instantiate(const Material& other) {
  auto copy = std::make_shared<Material>(other);
  // The suffix is added per copy, so an instance of an instance carries it twice.
  copy->name_ += " (Instance)";
  return copy;
}

void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Properties and keywords are replaced, not merged; name and shader stay.
  properties_ = other.properties_;
  keywords_ = other.keywords_;
}

int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  // The static makes the name lookup run once.
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

}  // namespace platform
