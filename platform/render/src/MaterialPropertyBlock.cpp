// SPDX-License-Identifier: MIT
#include "platform/MaterialPropertyBlock.h"

#include <algorithm>

#include "platform/Shader.h"

namespace platform {
namespace {
// Stores shader values by property id and reads them back with conversion between related types.
// Calls by name turn the name into an id and go on to the id version, and the getters all rest on
// one linear search. The helper here merges several lambdas into one visitor, so that each getter
// can treat a few stored types specially and let a generic lambda give the default for the others.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
// Deduces the lambda types, so a visitor can be written as Overload{...} without naming them.
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

void MaterialPropertyBlock::Set(int id, ShaderValue value) {
  // Overwriting in place keeps each id at most once, which the first-match search in Find relies
  // on.
  for (auto& e : entries_)
    if (e.id == id) {
      e.value = std::move(value);
      return;
    }
  entries_.push_back({id, std::move(value)});
}

// The pointer refers into entries_, so use it before the next Set, which may move the entries.
// Null tells a missing value from a stored zero, which the getters cannot.
const ShaderValue* MaterialPropertyBlock::Find(int id) const {
  for (const auto& e : entries_)
    if (e.id == id) return &e.value;
  return nullptr;
}

void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& other) {
  // On ids present in both blocks the other block's value wins; ids found only here are kept.
  for (const auto& e : other.entries_) Set(e.id, e.value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
  const ShaderValue* v = Find(id);
  if (!v) return 0.f;
  // On an equally good match a plain lambda beats the generic one, so floats and ints take their
  // own branch and other types give 0.
  return std::visit(
      Overload{[](float f) { return f; }, [](int i) { return static_cast<float>(i); }, [](const auto&) { return 0.f; }},
      *v);
}

int MaterialPropertyBlock::GetInt(int id) const {
  const ShaderValue* v = Find(id);
  if (!v) return 0;
  // A stored float is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
  return std::visit(
      Overload{[](float f) { return static_cast<int>(f); }, [](int i) { return i; }, [](const auto&) { return 0; }},
      *v);
}

Color MaterialPropertyBlock::GetColor(int id) const {
  const ShaderValue* v = Find(id);
  if (!v) return Color::Clear();
  // Colors and vectors are interchangeable component by component, with no color space conversion.
  return std::visit(
      Overload{[](const Color& c) { return c; }, [](const glm::vec4& x) { return Color(x.x, x.y, x.z, x.w); },
               [](const auto&) { return Color::Clear(); }},
      *v);
}

glm::vec4 MaterialPropertyBlock::GetVector(int id) const {
  const ShaderValue* v = Find(id);
  if (!v) return glm::vec4(0.f);
  return std::visit(
      Overload{[](const glm::vec4& x) { return x; }, [](const Color& c) { return glm::vec4(c.r, c.g, c.b, c.a); },
               [](const auto&) { return glm::vec4(0.f); }},
      *v);
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
  const ShaderValue* v = Find(id);
  if (!v) return nullptr;
  // A value of another type reads as null, just like a missing one.
  if (auto* t = std::get_if<std::shared_ptr<Texture>>(v)) return *t;
  return nullptr;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  // Each call by name pays for a name lookup; code that runs often can keep the id instead.
  SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
  SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const glm::vec4& value) {
  SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
  SetTexture(Shader::PropertyToID(name), std::move(value));
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
int MaterialPropertyBlock::GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
Color MaterialPropertyBlock::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
glm::vec4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  return GetVector(Shader::PropertyToID(name));
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
  return GetTexture(Shader::PropertyToID(name));
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

}  // namespace platform
