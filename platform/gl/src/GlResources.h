// SPDX-License-Identifier: MIT
// GPU copies of the render model's meshes and textures and the framebuffers of render textures,
// cached by the assets' never-reused Uid and uploaded again when their version moves. Entries
// unused for a number of frames are freed (Evict).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/Texture.h"

namespace platform {
class Mesh;
class RenderTexture;
class Texture2D;
}  // namespace platform

namespace platform::gl {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  std::uint64_t version = 0;
  std::int64_t lastUsed = 0;
  /// First index and index count of each submesh.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> submeshes;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  /// The mesh on the GPU, uploaded first when new or changed.
  const GpuMesh& Get(const Mesh& mesh, std::int64_t frame);
  /// Frees the meshes not drawn since `before`.
  void Evict(std::int64_t before);
  std::size_t Size() const { return entries_.size(); }

 private:
  void Upload(const Mesh& mesh, GpuMesh& gpu);
  std::unordered_map<std::uint64_t, GpuMesh> entries_;
  std::vector<float> vertexScratch_;
  std::vector<std::uint32_t> indexScratch_;
};

/// A colour texture with an optional depth buffer, drawn into through its framebuffer.
struct RenderTarget {
  GLuint fbo = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
  int depthBits = 0;
  std::int64_t lastUsed = 0;
  FilterMode filter = FilterMode::Bilinear;
  TextureWrapMode wrap = TextureWrapMode::Clamp;

  /// (Re)makes the storage for `width` x `height` with `depthBits` of depth (0: none); the
  /// colour starts transparent black. False when the driver refuses the framebuffer.
  bool Make(int w, int h, int bits);
  void Free();
};

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Makes the white and checker textures (needs a current context).
  void Init();
  /// The GL texture to sample for `texture`: white for none; a render texture's colour (its
  /// storage made on first use; white while it is the target being drawn, `drawingTarget`); a
  /// checker, logged once with the texture's name, for one that cannot be drawn.
  GLuint Resolve(const Texture* texture, std::int64_t frame, const RenderTarget* drawingTarget);
  /// The framebuffer of a render texture, made or resized to match it; null when the driver
  /// refuses one (logged once).
  RenderTarget* Target(const RenderTexture& texture, std::int64_t frame);
  GLuint White() const { return white_; }
  GLuint Checker() const { return checker_; }
  /// Frees the textures and framebuffers not used since `before`.
  void Evict(std::int64_t before);
  std::size_t Size() const { return textures_.size() + targets_.size(); }

 private:
  struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
  };
  GLuint Upload(const Texture2D& texture, std::int64_t frame);
  GLuint Refuse(const Texture& texture, const char* why);

  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  std::unordered_map<std::uint64_t, RenderTarget> targets_;
  std::set<std::uint64_t> refused_;
  GLuint white_ = 0;
  GLuint checker_ = 0;
};

/// Sampling settings of a texture as GL parameters (for the bound 2D texture).
void ApplySampling(FilterMode filter, TextureWrapMode wrap, bool hasMipmaps);

}  // namespace platform::gl
