// SPDX-License-Identifier: MIT
// A reference to a settings asset by its path under the assets folder ("Settings/Player.json"),
// as scene files, object templates and other assets hold one: written as the path text. A reader
// that can load assets (the scene and template loader) loads the asset while it reads, so a bad
// path fails the file; any other reader keeps the path, and the asset is loaded on first use
// through the process-wide loader (installed by the scene layer at start-up).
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

  const std::string& Path() const { return path_; }
  bool IsEmpty() const { return path_.empty(); }
  bool IsLoaded() const { return object_ != nullptr; }
  /// Sets the path and the asset already loaded for it (null: load on first use).
  void Assign(std::string path, std::shared_ptr<void> object) {
    path_ = std::move(path);
    object_ = std::move(object);
  }

 protected:
  AssetRefBase() = default;
  explicit AssetRefBase(std::string path) : path_(std::move(path)) {}
  /// The asset (loaded now if it was not); null for an empty reference. Throws when the asset
  /// cannot be loaded or no loader is installed.
  void* Load(const ClassDesc& cls) const;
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

  /// The asset; null for an empty reference. Throws when it cannot be loaded.
  T* Get() const { return static_cast<T*>(Load(ClassOf<T>())); }
  std::shared_ptr<T> Shared() const {
    Get();
    return std::static_pointer_cast<T>(Loaded());
  }
  /// True when the reference names a path.
  explicit operator bool() const { return !IsEmpty(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
};

}  // namespace platform
