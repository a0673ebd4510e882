// SPDX-License-Identifier: MIT
#include "platform/GlContext.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "platform/Log.h"

namespace platform {
namespace {

bool DisplayPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

void AskForCoreProfile() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// The context must give at least 3.3 for the backend's shaders.
bool VersionIsEnough(std::string& error) {
  const int version = epoxy_gl_version();
  if (version >= 33) return true;
  error = fmt::format("the OpenGL context is version {}.{}, 3.3 is needed", version / 10, version % 10);
  return false;
}

// Keeps the GL driver's libraries loaded for the rest of the process once a context exists.
// SDL unloads them when its video subsystem stops, which would make the next context load and
// compile them anew, and leave the driver's allocations kept until exit without a library to
// name them by (the leak checker's suppressions match the driver's library names).
void PinDriverLibraries() {
  static bool pinned = false;
  if (pinned) return;
  pinned = true;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const char* name = info->dlpi_name;
        if (name &&
            (std::strstr(name, "_dri.so") || std::strstr(name, "libEGL_mesa") || std::strstr(name, "libGLX_mesa") ||
             std::strstr(name, "libgallium") || std::strstr(name, "libLLVM")))
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // takes a reference never given back
        return 0;
      },
      nullptr);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::CreateHidden(int width, int height, std::string& error, bool preferDisplay) {
  std::unique_ptr<GlContext> out(new GlContext());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    const bool offscreen = !(preferDisplay && DisplayPresent());
    // The hint overrides SDL_VIDEODRIVER only for this start; it is taken back afterwards so that
    // a window opened later in the process picks its driver as usual.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc != 0) {
      error = fmt::format("SDL video cannot start: {}", SDL_GetError());
      return nullptr;
    }
    out->ownsVideo_ = true;
  }
  AskForCoreProfile();
  out->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width > 0 ? width : 1,
                                  height > 0 ? height : 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!out->window_) {
    error = fmt::format("no window for an OpenGL context: {}", SDL_GetError());
    return nullptr;  // the destructor stops the video subsystem again
  }
  out->ownsWindow_ = true;
  out->context_ = SDL_GL_CreateContext(out->window_);
  if (!out->context_) {
    error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  if (!VersionIsEnough(error)) return nullptr;
  PinDriverLibraries();
  return out;
}

std::unique_ptr<GlContext> GlContext::CreateForWindow(SDL_Window* window, std::string& error) {
  if (!window) {
    error = "no window was given for the OpenGL context";
    return nullptr;
  }
  std::unique_ptr<GlContext> out(new GlContext());
  out->window_ = window;
  AskForCoreProfile();
  out->context_ = SDL_GL_CreateContext(window);
  if (!out->context_) {
    error = fmt::format("no OpenGL 3.3 core context for the window: {}", SDL_GetError());
    return nullptr;
  }
  if (!VersionIsEnough(error)) return nullptr;
  PinDriverLibraries();
  return out;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeCurrent() {
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0)
    Log::Error("The OpenGL context cannot be made current: {}", SDL_GetError());
}

void GlContext::SwapBuffers() {
  if (!ownsWindow_) SDL_GL_SwapWindow(window_);
}

bool GlContext::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void GlContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

}  // namespace platform
