// SPDX-License-Identifier: MIT
// An OpenGL 3.3 core context made through SDL: either for a window the caller opened with
// SDL_WINDOW_OPENGL, or on a hidden window of its own for pictures without a display (SDL's
// offscreen video driver on Mesa's software rasteriser when no display is set). The context is
// current on the calling thread from creation on; the GL functions are resolved through libepoxy.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

class GlContext {
 public:
  /// A context on a hidden window of `width` x `height` pixels; SDL's video subsystem is
  /// started with the offscreen driver unless a display is set and `preferDisplay` is true.
  /// Null with `error` set when no context can be had.
  static std::unique_ptr<GlContext> CreateHidden(int width, int height, std::string& error, bool preferDisplay = false);
  /// The context of `window` (made with SDL_WINDOW_OPENGL; the caller keeps the window).
  static std::unique_ptr<GlContext> CreateForWindow(SDL_Window* window, std::string& error);

  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  void MakeCurrent();
  /// Shows the window's back buffer (nothing for a hidden context's pictures).
  void SwapBuffers();
  /// Asks for vertical sync; false when the driver refuses.
  bool SetVsync(bool on);
  /// The window's drawable size in pixels.
  void DrawableSize(int& width, int& height) const;
  SDL_Window* Window() const { return window_; }

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsWindow_ = false;
  bool ownsVideo_ = false;
};

}  // namespace platform
