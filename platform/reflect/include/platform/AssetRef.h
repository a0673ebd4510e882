// SPDX-License-Identifier: MIT
// The one reference to a settings asset: scene files, object templates, settings assets and
// data tables hold it as the asset's path under the assets folder, with its extension
// ("Settings/PlayerSettings.json", "Resources/Data/LevelEntityData.json"); null or "" for
// none. A reader that can load assets (the scene and template loader) loads the asset while it
// reads, so a bad path fails the file; any other reader keeps the path, and the asset is
// loaded on first use through the process-wide loader (the assets layer installs it when it is
// first used) and shared with every other reference to the same path. Code may also make a
// reference that holds an asset it made itself, without a path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class ClassDesc;
template <class T>
const ClassDesc& ClassOf();

class AssetRefBase {
 public:
  /// Loads the asset at `path` as an object of exactly `cls`; throws when it cannot.
  using Loader = std::function<std::shared_ptr<void>(std::string_view path, const ClassDesc& cls)>;
  /// The loader for references whose asset was not loaded while reading. Main thread.
  static void SetLoader(Loader loader);
  static bool HasLoader();

  /// The asset path; empty for none or for an asset made in code.
  const std::string& Path() const { return path_; }
  bool IsEmpty() const { return path_.empty() && object_ == nullptr; }
  /// True when the reference names a path or holds an asset.
  bool IsSet() const { return !IsEmpty(); }
  bool IsLoaded() const { return object_ != nullptr; }
  /// The reference for messages: its path, or "(made in code)".
  std::string Name() const { return path_.empty() ? std::string("(made in code)") : path_; }
  /// Sets the path and the asset already loaded for it (null: load on first use).
  void Assign(std::string path, std::shared_ptr<void> object) {
    path_ = std::move(path);
    object_ = std::move(object);
  }

 protected:
  AssetRefBase() = default;
  explicit AssetRefBase(std::string path) : path_(std::move(path)) {}
  explicit AssetRefBase(std::shared_ptr<void> object) : object_(std::move(object)) {}
  /// The asset (loaded now if it was not); null for an empty reference. Throws when the asset
  /// cannot be loaded or no loader is installed.
  void* Load(const ClassDesc& cls) const;
  /// Throws std::logic_error naming `cls` when the reference is empty.
  void RequireSet(const ClassDesc& cls) const;
  const std::shared_ptr<void>& Loaded() const { return object_; }

 private:
  std::string path_;
  mutable std::shared_ptr<void> object_;
};

template <class T>
class AssetRef : public AssetRefBase {
 public:
  using AssetType = T;

  AssetRef() = default;
  explicit AssetRef(std::string path) : AssetRefBase(std::move(path)) {}
  /// A reference to an asset made in code; it has no path.
  explicit AssetRef(std::shared_ptr<T> asset) : AssetRefBase(std::static_pointer_cast<void>(std::move(asset))) {}

  /// The asset; null for an empty reference. Throws when it cannot be loaded.
  T* Get() const { return static_cast<T*>(Load(ClassOf<T>())); }
  /// The asset, shared; null for an empty reference. Throws when it cannot be loaded.
  std::shared_ptr<T> Shared() const {
    Get();
    return std::static_pointer_cast<T>(Loaded());
  }
  explicit operator bool() const { return IsSet(); }
  /// The asset. Throws std::logic_error for an empty reference, and what the loader throws
  /// (AssetError) when it cannot be loaded.
  T& operator*() const {
    RequireSet(ClassOf<T>());
    return *Get();
  }
  T* operator->() const { return &**this; }
};

}  // namespace platform
