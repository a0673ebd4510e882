// SPDX-License-Identifier: MIT
// The OpenGL 3.3 backend: draws each camera's list (meshes with the lit or unlit material,
// particles as billboards, trails and lines as camera-facing strips, render-texture targets),
// then the interface over the 3D view, into a frame of the screen's size; EndFrame shows that
// frame on the window's drawable inside the present rectangle (letterboxed) and keeps it for
// ReadPixels. Needs a current context (GlContext) for its whole life.
//
// Shaders are files of the assets folder ("Shaders/<name>.vert" and ".frag"); one that fails
// to compile or link is logged naming the file and the driver's message and drawn with a
// visible placeholder. Uploaded meshes, textures and glyph atlases are cached by their Uid and
// re-uploaded when their version moves; entries unused for a while are freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color32.h"
#include "platform/IRenderBackend.h"
#include "platform/Rect.h"

namespace platform {

struct RenderStats {
  int cameras = 0;
  /// glDraw* calls issued in the frame, interface included.
  int drawCalls = 0;
  std::int64_t triangles = 0;
};

class GlRenderBackend final : public IRenderBackend {
 public:
  /// `shaderFolder` holds the shader files (default: the assets folder's "Shaders").
  explicit GlRenderBackend(std::filesystem::path shaderFolder = {});
  ~GlRenderBackend() override;

  void BeginFrame(const FrameInfo& frame) override;
  void RenderCamera(const CameraDrawList& list) override;
  void EndFrame() override;

  /// Where EndFrame puts the frame on a drawable of `drawableWidth` x `drawableHeight` pixels
  /// (origin lower-left); the rest is cleared to black. Default: the whole drawable.
  void SetPresentRect(const Rect& rect, int drawableWidth, int drawableHeight);
  /// Draw the interface over the 3D view (default on).
  void SetDrawInterface(bool on) { drawInterface_ = on; }

  /// The last finished frame, screen-sized, bottom row first; empty before the first frame.
  std::vector<Color32> ReadPixels(int& width, int& height) const;
  /// The window's drawable as EndFrame left it (the frame in the present rectangle, black
  /// around it), bottom row first; read before the buffers are swapped.
  std::vector<Color32> ReadPresentedPixels(int& width, int& height) const;
  /// Meshes, textures and render-texture framebuffers held on the GPU.
  std::size_t CachedObjectCount() const;
  const RenderStats& LastFrameStats() const { return lastStats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool drawInterface_ = true;
  RenderStats lastStats_;
};

/// Writes an image (bottom row first, as ReadPixels gives it) as a PNG; false with `error` set
/// when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<Color32>& pixels,
              std::string& error);

}  // namespace platform
