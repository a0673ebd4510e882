// SPDX-License-Identifier: MIT
// An image that a camera (or a blit) draws into and a material can sample. Its pixels live with
// the backend; the model holds its size, depth buffer bits and whether the backend should hold
// storage for it.
#pragma once

#include "platform/Texture.h"

namespace platform {

class RenderTexture final : public Texture {
 public:
  /// `depth` is the depth buffer's bits: 0 (none), 16, 24 or 32. Throws std::invalid_argument
  /// for another depth or a side outside 1..kMaxSize.
  RenderTexture(int width, int height, int depth = 24);

  int Depth() const { return depth_; }
  /// Asks the backend for storage (it also gets it the first time a camera draws into it).
  void Create() { created_ = true; }
  /// Lets the backend free the storage; the texture can be created again.
  void Release() { created_ = false; }
  bool IsCreated() const { return created_; }

 private:
  int depth_;
  bool created_ = false;
};

}  // namespace platform
