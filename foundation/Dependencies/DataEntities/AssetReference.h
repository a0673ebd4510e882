// SPDX-License-Identifier: MIT
// A settings asset that another asset refers to by its resource path ("Data/LevelEntityData").
// In an asset file it is the object {"path": "<resource path>"}; the referred asset is loaded
// through Resources::Load on first use and shared with every other reference to the same path.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/TypeOf.h"

namespace Dependencies::DataEntities {

template <class T>
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string path) : path_(std::move(path)) {}
  /// A reference to an asset made in code; it has no path.
  explicit AssetReference(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}

  const std::string& Path() const { return path_; }
  /// True when the reference names an asset or holds one.
  bool IsSet() const { return asset_ != nullptr || !path_.empty(); }
  /// The path for messages: the resource path, or "(made in code)".
  std::string Name() const { return path_.empty() ? std::string("(made in code)") : path_; }

  /// The asset, loaded on first use. Throws platform::AssetError when it cannot be loaded, and
  /// std::logic_error when the reference is empty.
  T& Get() const { return *Shared(); }
  const std::shared_ptr<T>& Shared() const {
    if (!asset_) {
      if (path_.empty())
        throw std::logic_error(fmt::format("an empty reference to a {}", platform::ClassOf<T>().DisplayName()));
      asset_ = platform::Resources::Load<T>(path_);
    }
    return asset_;
  }

  static void Describe(platform::ClassBuilder<AssetReference>& c) {
    c.Name("Dependencies.DataEntities.AssetReference`1[[" + platform::TypeOf<T>().Tag() + "]]", "Game");
    c.Field("path", &AssetReference::path_);
  }

 private:
  std::string path_;
  mutable std::shared_ptr<T> asset_;
};

}  // namespace Dependencies::DataEntities
