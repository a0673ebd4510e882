// SPDX-License-Identifier: MIT
// The common part of images a material can sample: size in pixels and sampling settings.
#pragma once

#include <cstdint>
#include <string>

#include "platform/RenderUid.h"

namespace platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture {
 public:
  static constexpr int kMaxSize = 16384;

  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Never the same for two textures alive or gone.
  std::uint64_t Uid() const { return uid_.Value(); }

  FilterMode GetFilterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

 protected:
  /// Throws std::invalid_argument unless both sides are 1..kMaxSize pixels.
  Texture(int width, int height);

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  RenderUid uid_;
};

}  // namespace platform
