// SPDX-License-Identifier: MIT
#include "GlResources.h"

#include <array>

#include "GlPrograms.h"
#include "platform/Color32.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/RenderTexture.h"
#include "platform/Texture2D.h"

namespace platform::gl {
namespace {

// Interleaved vertex: position 3, normal 3, colour 4, uv 2 floats.
constexpr int kMeshFloats = 12;

// Leaves the new texture bound to GL_TEXTURE_2D, and the callers rely on it: the ApplySampling and
// glGenerateMipmap calls that follow act on whatever is bound there.
GLuint MakeTexture(int width, int height, const void* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are read tightly packed, whatever alignment was set before. With 8 in force, a row of 3
  // pixels (12 bytes) would be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return id;
}

}  // namespace

void ApplySampling(FilterMode filter, TextureWrapMode wrap, bool hasMipmaps) {
  GLint minFilter = GL_LINEAR;
  GLint magFilter = GL_LINEAR;
  if (filter == FilterMode::Point) minFilter = magFilter = GL_NEAREST;
  // Only the minifying filter can use mipmaps. Without them Trilinear stays at GL_LINEAR, since a
  // mipmap filter on a texture with a single level makes it incomplete.
  if (filter == FilterMode::Trilinear && hasMipmaps) minFilter = GL_LINEAR_MIPMAP_LINEAR;
  GLint w = GL_REPEAT;
  if (wrap == TextureWrapMode::Clamp) w = GL_CLAMP_TO_EDGE;
  if (wrap == TextureWrapMode::Mirror) w = GL_MIRRORED_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// ---- meshes ----

MeshCache::~MeshCache() { Evict(INT64_MAX); }

// A new entry has version 0, which could equal the mesh's own, so the missing vao is tested too.
// The reference stays valid while other meshes are added, until Evict erases the entry.
const GpuMesh& MeshCache::Get(const Mesh& mesh, std::int64_t frame) {
  GpuMesh& gpu = entries_[mesh.Uid()];
  if (gpu.version != mesh.Version() || !gpu.vao) Upload(mesh, gpu);
  gpu.lastUsed = frame;
  return gpu;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  const std::size_t count = mesh.VertexCount();
  const auto& positions = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& colors = mesh.Colors();
  // An optional stream counts only if it has one entry per vertex. Otherwise each vertex gets the
  // default (normal straight up, white, uv 0), which also keeps the loop from indexing past a
  // shorter list.
  const bool hasNormals = normals.size() == count;
  const bool hasColors = colors.size() == count;
  const bool hasUv = mesh.HasUVs(0) && mesh.GetUVs(0).size() == count;
  vertexScratch_.resize(count * kMeshFloats);
  for (std::size_t i = 0; i < count; ++i) {
    float* v = &vertexScratch_[i * kMeshFloats];
    const glm::vec3 n = hasNormals ? normals[i] : glm::vec3(0.f, 1.f, 0.f);
    const Color c = hasColors ? colors[i] : Color::White();
    const glm::vec4 uv = hasUv ? mesh.GetUVs(0)[i] : glm::vec4(0.f);
    const float values[kMeshFloats] = {
        positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
    std::copy(values, values + kMeshFloats, v);
  }
  // All submeshes share one index buffer, each remembered as its start and length counted in
  // indices, not bytes. Submeshes of 6 and 3 indices give (0, 6) and (6, 3).
  indexScratch_.clear();
  gpu.submeshes.clear();
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const auto& tris = mesh.GetTriangles(s);
    gpu.submeshes.emplace_back(static_cast<std::uint32_t>(indexScratch_.size()),
                               static_cast<std::uint32_t>(tris.size()));
    indexScratch_.insert(indexScratch_.end(), tris.begin(), tris.end());
  }
  // The names are made once per entry; a later upload refills the same buffers.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  // The vertex array must be bound first, because it records the index buffer binding and the
  // attribute layout set below.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)), vertexScratch_.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)),
               indexScratch_.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = kMeshFloats * sizeof(float);
  // Turns an offset in floats into the byte offset GL expects: normals start at 12, colours at 24
  // and uvs at 40 within a stride of 48 bytes.
  const auto at = [](int floats) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * 4)); };
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
  glEnableVertexAttribArray(kAttribNormal);
  glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, at(3));
  glEnableVertexAttribArray(kAttribColor);
  glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride, at(6));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, at(10));
  // Unbound so that a later index buffer binding does not change this mesh's vertex array.
  glBindVertexArray(0);
  gpu.version = mesh.Version();
}

void MeshCache::Evict(std::int64_t before) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The comparison is strict: with `before` at 100, an entry last used in frame 99 goes and one
    // used in frame 100 stays.
    if (it->second.lastUsed < before) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- render targets ----

bool RenderTarget::Make(int w, int h, int bits) {
  // Drops any earlier storage, so the same target can be made again at another size.
  Free();
  width = w;
  height = h;
  depthBits = bits;
  // Passing null instead would leave the texture's first contents undefined.
  const std::vector<Color32> clear(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  color = MakeTexture(w, h, clear.data());
  // Uses the target's own filter and wrap, so these must be set before Make is called.
  ApplySampling(filter, wrap, false);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (bits > 0) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // 32 bits or more give a float depth buffer, any smaller positive number 24 bits: a request
    // for 16 gets 24.
    glRenderbufferStorage(GL_RENDERBUFFER, bits >= 32 ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The status had to be read while the framebuffer was bound. Framebuffer 0 is bound on return,
  // not the one bound before the call.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Free();
  return ok;
}

void RenderTarget::Free() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteTextures(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  // Zeroed names make a second Free harmless, and a zero fbo tells Target that there is no
  // storage.
  fbo = color = depth = 0;
}

// ---- textures ----

TextureCache::~TextureCache() {
  // Deleting GL objects needs the context still current, so the cache must go before it does.
  Evict(INT64_MAX);
  if (white_) glDeleteTextures(1, &white_);
  if (checker_) glDeleteTextures(1, &checker_);
}

void TextureCache::Init() {
  const Color32 white(255, 255, 255, 255);
  white_ = MakeTexture(1, 1, &white);
  ApplySampling(FilterMode::Point, TextureWrapMode::Repeat, false);
  // Magenta and black squares of 4 x 4 pixels: unmistakable where a texture is missing.
  constexpr int kSide = 16;
  // A side holds four squares, an even number, so the pattern continues unbroken when it repeats.
  // Pixel (5, 0) gives 1 + 0, odd, so black; (5, 5) gives 2, so magenta.
  std::array<Color32, kSide * kSide> pixels{};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      pixels[y * kSide + x] = ((x / 4 + y / 4) % 2 == 0) ? Color32(255, 0, 255, 255) : Color32(0, 0, 0, 255);
  checker_ = MakeTexture(kSide, kSide, pixels.data());
  ApplySampling(FilterMode::Point, TextureWrapMode::Repeat, false);
  glBindTexture(GL_TEXTURE_2D, 0);
}

GLuint TextureCache::Refuse(const Texture& texture, const char* why) {
  // insert reports true only for a Uid not yet in the set, so a texture is logged once even if it
  // is refused every frame or later for another reason.
  if (refused_.insert(texture.Uid()).second)
    Log::Error("Texture '{}' cannot be drawn: {}; a checker is shown in its place", texture.Name(), why);
  return checker_;
}

// Returns a name without promising that it is bound; only some paths bind it, so the caller binds
// it itself.
GLuint TextureCache::Resolve(const Texture* texture, std::int64_t frame, const RenderTarget* drawingTarget) {
  if (!texture) return white_;
  if (const auto* image = dynamic_cast<const Texture2D*>(texture)) return Upload(*image, frame);
  if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
    RenderTarget* target = Target(*rt, frame);
    if (!target) return checker_;
    if (target == drawingTarget) return white_;  // a camera cannot sample what it draws into
    // A change of sampling needs no new storage; it is applied to the existing colour texture and
    // remembered, so GL is called only when something differs.
    if (target->filter != rt->GetFilterMode() || target->wrap != rt->WrapMode()) {
      target->filter = rt->GetFilterMode();
      target->wrap = rt->WrapMode();
      glBindTexture(GL_TEXTURE_2D, target->color);
      ApplySampling(target->filter, target->wrap, false);
    }
    return target->color;
  }
  return Refuse(*texture, "it is neither an image nor a render texture");
}

GLuint TextureCache::Upload(const Texture2D& texture, std::int64_t frame) {
  const auto& pixels = texture.GetPixels32();
  const std::size_t expected = static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
  // Checked before an entry is made, and it keeps GL from reading past the end of the pixels.
  if (pixels.size() != expected) return Refuse(texture, "its pixels do not fill its size");
  GpuTexture& gpu = textures_[texture.Uid()];
  gpu.lastUsed = frame;
  const bool mipmaps = texture.GetFilterMode() == FilterMode::Trilinear;
  if (gpu.id && gpu.version == texture.AppliedVersion()) {
    if (gpu.filter != texture.GetFilterMode() || gpu.wrap != texture.WrapMode()) {
      glBindTexture(GL_TEXTURE_2D, gpu.id);
      // An image uploaded under another filter has only its base level, so the smaller levels must
      // exist before Trilinear sampling is set.
      if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
      gpu.filter = texture.GetFilterMode();
      gpu.wrap = texture.WrapMode();
      ApplySampling(gpu.filter, gpu.wrap, mipmaps);
    }
    return gpu.id;
  }
  if (gpu.id) glDeleteTextures(1, &gpu.id);
  // Clears errors left by earlier calls, so that the check after the upload sees only its own.
  while (glGetError() != GL_NO_ERROR) {
  }
  gpu.id = MakeTexture(texture.Width(), texture.Height(), pixels.data());
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &gpu.id);
    // Erasing ends the life of `gpu`, which must not be used afterwards. With no entry kept, the
    // next Resolve tries the upload again.
    textures_.erase(texture.Uid());
    return Refuse(texture, "the driver refuses its image");
  }
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  gpu.version = texture.AppliedVersion();
  gpu.filter = texture.GetFilterMode();
  gpu.wrap = texture.WrapMode();
  ApplySampling(gpu.filter, gpu.wrap, mipmaps);
  return gpu.id;
}

RenderTarget* TextureCache::Target(const RenderTexture& texture, std::int64_t frame) {
  RenderTarget& target = targets_[texture.Uid()];
  target.lastUsed = frame;
  // A new entry has a zero fbo and fails this test, as does any change of size or depth; both lead
  // to Make.
  if (target.fbo && target.width == texture.Width() && target.height == texture.Height() &&
      target.depthBits == texture.Depth())
    return &target;
  // Set ahead of Make, which applies them to the new colour texture.
  target.filter = texture.GetFilterMode();
  target.wrap = texture.WrapMode();
  if (!target.Make(texture.Width(), texture.Height(), texture.Depth())) {
    targets_.erase(texture.Uid());
    Refuse(texture, "the driver refuses a framebuffer of its size");
    return nullptr;
  }
  return &target;
}

void TextureCache::Evict(std::int64_t before) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsed < before) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.lastUsed < before) {
      // RenderTarget has no destructor that releases its GL objects, so they are freed before the
      // entry is erased.
      it->second.Free();
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::gl
