// SPDX-License-Identifier: MIT
#include "platform/Assets.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/AssetRef.h"
#include "platform/TypedJson.h"

namespace platform {
namespace {

// A cache entry keeps the class its object was made as, because the pointer is type-erased and
// Load<T> casts it without a check of its own.
struct CachedAsset {
  const ClassDesc* cls;
  std::shared_ptr<void> object;
};

struct AssetState {
  // References to assets read outside scene files load through the assets folder, unless
  // another loader was installed first.
  AssetState() {
    // Runs once, on the first call of S(), so a loader installed before then is kept.
    if (!AssetRefBase::HasLoader())
      AssetRefBase::SetLoader(
          [](std::string_view path, const ClassDesc& cls) { return Assets::LoadObject(path, cls); });
  }
  std::filesystem::path root = GAME_DEFAULT_ASSETS_DIR;
  // Keyed by the path as spelled: "a.json" and "./a.json" are separate entries. std::less<> lets a
  // string_view be looked up without building a string.
  std::map<std::string, CachedAsset, std::less<>> cache;
};

AssetState& S() {
  static AssetState state;
  return state;
}

}  // namespace

const std::filesystem::path& Assets::Root() { return S().root; }

void Assets::SetRoot(std::filesystem::path root) {
  S().root = std::move(root);
  // Keys are relative to the root, so old entries would answer for files in the new folder.
  // Objects that callers still hold stay alive.
  S().cache.clear();
}

std::filesystem::path Assets::Resolve(std::string_view assetPath) {
  const std::filesystem::path relative(assetPath);
  bool ok = !assetPath.empty() && relative.is_relative() && assetPath.find('\\') == std::string_view::npos;
  // Compares whole steps: "a..b.json" passes, while "a/../b.json" is refused even though it would
  // end up inside.
  for (const auto& part : relative)
    if (part == "..") ok = false;
  if (!ok) throw AssetError(fmt::format("Asset path '{}' is not a path inside the assets folder", assetPath));
  return S().root / relative;
}

bool Assets::Exists(std::string_view assetPath) {
  try {
    return std::filesystem::is_regular_file(Resolve(assetPath));
  } catch (const AssetError&) {
    return false;
  }
}

std::string Assets::ReadText(std::string_view assetPath) {
  const auto file = Resolve(assetPath);
  std::error_code ec;
  // Tested first because opening a folder as a stream can succeed on some platforms. With the
  // error code, a missing file doesn't throw here but reaches the open check below.
  if (std::filesystem::is_directory(file, ec))
    throw AssetError(fmt::format("Asset '{}' is a folder, not a file ({})", assetPath, file.string()));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(fmt::format("Asset '{}' not found (looked for {})", assetPath, file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw AssetError(fmt::format("Asset '{}' could not be read", assetPath));
  return text.str();
}

std::shared_ptr<void> Assets::LoadObject(std::string_view assetPath, const ClassDesc& cls) {
  auto& cache = S().cache;
  if (auto it = cache.find(assetPath); it != cache.end()) {
    // Descriptors are compared by address, so asking for a base class of the cached object's class
    // is refused too.
    if (it->second.cls != &cls)
      throw AssetError(fmt::format("Asset '{}' was loaded as {}, not as {}", assetPath, it->second.cls->DisplayName(),
                                   cls.DisplayName()));
    return it->second.object;
  }
  if (!cls.CanCreate()) throw AssetError(fmt::format("{} cannot be made from an asset", cls.DisplayName()));
  // The deleter holds a reference to the descriptor, which must therefore outlive the object.
  std::shared_ptr<void> object(cls.Create(), [&cls](void* p) { cls.Destroy(p); });
  FillObject(assetPath, object.get(), cls);
  // Stored only once filled: if FillObject throws, the object is destroyed and the next load tries
  // again.
  cache.emplace(std::string(assetPath), CachedAsset{&cls, object});
  return object;
}

void Assets::FillObject(std::string_view assetPath, void* target, const ClassDesc& cls) {
  const std::string text = ReadText(assetPath);
  try {
    const auto json = TypedJson::Parse(text);
    if (!json.is_object()) throw JsonError("the document is not an object");
    // Checked before filling, so a mismatch leaves the target untouched.
    if (auto type = json.find("$type");
        type != json.end() && (!type->is_string() || type->get<std::string>() != cls.Tag()))
      throw JsonError(fmt::format("its \"$type\" is {}, expected \"{}\"", type->dump(), cls.Tag()));
    TypedJson::FillJson(json, ValueRef{&cls, target}, fmt::format("Asset '{}'", assetPath));
  } catch (const JsonError& e) {
    throw AssetError(fmt::format("Asset '{}' cannot be read: {}", assetPath, e.what()));
  }
}

void Assets::ClearCache() { S().cache.clear(); }

std::string Resources::AssetPath(std::string_view resourcePath) {
  // "UI/Menu" gives "Resources/UI/Menu.json"; the path is checked later, by Resolve.
  return fmt::format("Resources/{}.json", resourcePath);
}

}  // namespace platform
