// SPDX-License-Identifier: MIT
// Assets authored with the game: files under the assets folder, read through the field
// registry. A settings asset is a type-tagged JSON document (the save-file format) that fills a
// new object of its class; loads are cached by path, so every caller shares one object.
//
// Paths are relative to the assets folder, use "/" and never leave it: an absolute path, a ".."
// step or a backslash is refused. Resources::Load(path) reads "Resources/<path>.json", the
// engine's "load by resource path". A key of an asset that no member takes is logged as a
// warning and ignored. An AssetRef read from an asset loads through here on first use.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/TypeOf.h"

namespace platform {

/// A missing, malformed or unsuitable asset; the message names the file.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Assets {
 public:
  /// The assets folder. Defaults to the folder the build was configured from.
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);

  /// The file for an asset path; throws AssetError for a path that would leave the folder.
  static std::filesystem::path Resolve(std::string_view assetPath);
  static bool Exists(std::string_view assetPath);
  /// The file's text; throws AssetError when it cannot be read or names a folder.
  static std::string ReadText(std::string_view assetPath);

  /// The settings asset at `assetPath` (with its extension) as an object of class `cls`, cached
  /// by path. The document's "$type", when present, must be the class's own tag. Throws AssetError.
  static std::shared_ptr<void> LoadObject(std::string_view assetPath, const ClassDesc& cls);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view assetPath) {
    return std::static_pointer_cast<T>(LoadObject(assetPath, ClassOf<T>()));
  }
  /// Fills `target` from the settings asset at `assetPath`, bypassing the cache (for an object
  /// its owner keeps, such as an installer a context takes over). Throws AssetError.
  static void FillObject(std::string_view assetPath, void* target, const ClassDesc& cls);
  template <class T>
  static std::unique_ptr<T> LoadNew(std::string_view assetPath) {
    auto object = std::make_unique<T>();
    FillObject(assetPath, object.get(), ClassOf<T>());
    return object;
  }
  /// Forgets every cached asset (the next load reads the file again).
  static void ClearCache();
};

class Resources {
 public:
  /// "Resources/<path>.json" under the assets folder.
  static std::string AssetPath(std::string_view resourcePath);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view resourcePath) {
    return Assets::Load<T>(AssetPath(resourcePath));
  }
  /// A new, uncached object filled from the resource.
  template <class T>
  static std::unique_ptr<T> LoadNew(std::string_view resourcePath) {
    return Assets::LoadNew<T>(AssetPath(resourcePath));
  }
};

}  // namespace platform
