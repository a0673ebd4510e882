// SPDX-License-Identifier: MIT
// Pictures without a display: a hidden OpenGL context (SDL's offscreen video driver on the
// software rasteriser) with the OpenGL backend as the current engine's renderer, so that a
// headless run draws every frame as the window would and can write the last one as a PNG.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class GlContext;
class GlRenderBackend;
}  // namespace platform

namespace app {

class PictureRenderer {
 public:
  /// The hidden context of `width` x `height` pixels and the backend on the current engine's
  /// render system; null with `error` set when no context or no backend can be had.
  static std::unique_ptr<PictureRenderer> Start(int width, int height, std::string& error);
  /// Puts the null backend back (its GPU objects go while the context is there), then ends
  /// the context.
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  /// Writes the last frame drawn as a PNG; false with `error` set when there is none or the
  /// file cannot be written.
  bool WriteLastFrame(const std::filesystem::path& file, std::string& error) const;

 private:
  PictureRenderer() = default;
  std::unique_ptr<platform::GlContext> gl_;
  platform::GlRenderBackend* backend_ = nullptr;  // owned by the engine's render system
};

}  // namespace app
