// SPDX-License-Identifier: MIT
#include "platform/Shader.h"

#include <unordered_map>
#include <vector>

#include "platform/RenderSystem.h"

namespace platform {
namespace {
// Gives shader property names integer ids and forwards global values and keywords to the render
// system. A name's id is its index in names, and ids is the reverse lookup; entries are added but
// not removed, so an id stays valid for the life of the table. Global values and keywords live in
// the current RenderSystem instead, and reaching them through Current may create it.
struct NameTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names{""};  // id 0 is never handed out
};
// A function-local static is built on the first call, so initializers in other source files can
// ask for ids whatever order they run in.
NameTable& Names() {
  static NameTable table;
  return table;
}
// Fetched again on each call rather than kept, because the block belongs to a render system that
// can go away with its engine.
MaterialPropertyBlock& Globals() { return RenderSystem::Current().GlobalProperties(); }
}  // namespace

int Shader::PropertyToID(std::string_view name) {
  auto& t = Names();
  std::string key(name);
  if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
  // The size before the push is the new index: the reserved entry makes it 1 for the first name
  // and 2 for the second.
  const int id = static_cast<int>(t.names.size());
  t.names.push_back(key);
  t.ids.emplace(std::move(key), id);
  return id;
}

std::string Shader::PropertyName(int id) {
  const auto& t = Names();
  // Id 0, negative ids and ids not handed out yet give an empty string; the sign is tested before
  // the cast, which would turn a negative id into a huge index.
  if (id <= 0 || static_cast<std::size_t>(id) >= t.names.size()) return {};
  return t.names[static_cast<std::size_t>(id)];
}

void Shader::SetGlobalFloat(std::string_view name, float value) { Globals().SetFloat(name, value); }
void Shader::SetGlobalFloat(int id, float value) { Globals().SetFloat(id, value); }
float Shader::GetGlobalFloat(std::string_view name) { return Globals().GetFloat(name); }
void Shader::SetGlobalInt(std::string_view name, int value) { Globals().SetInt(name, value); }
int Shader::GetGlobalInt(std::string_view name) { return Globals().GetInt(name); }
void Shader::SetGlobalColor(std::string_view name, const Color& value) { Globals().SetColor(name, value); }
Color Shader::GetGlobalColor(std::string_view name) { return Globals().GetColor(name); }
void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) { Globals().SetVector(name, value); }
glm::vec4 Shader::GetGlobalVector(std::string_view name) { return Globals().GetVector(name); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
  Globals().SetTexture(name, std::move(value));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) { return Globals().GetTexture(name); }

void Shader::EnableKeyword(std::string_view keyword) { RenderSystem::Current().GlobalKeywords().emplace(keyword); }

void Shader::DisableKeyword(std::string_view keyword) {
  auto& keywords = RenderSystem::Current().GlobalKeywords();
  // Disabling a keyword that is not enabled does nothing.
  if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
  const auto& keywords = RenderSystem::Current().GlobalKeywords();
  return keywords.find(keyword) != keywords.end();
}

}  // namespace platform
