// SPDX-License-Identifier: MIT
#include "DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "platform/Application.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GlContext.h"
#include "platform/GlRenderBackend.h"
#include "platform/Input.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"
#include "platform/SdlTouchSource.h"

namespace app {
namespace {

// Joins an SDL window to the engine: Open creates the window, its OpenGL context, the render
// backend and the mouse-driven touch source, and the destructor takes them down again. The frame
// loop calls PumpEvents, steps the engine by FrameSeconds and then calls Present; these three need
// an Open that succeeded. Size changes go through UpdateViewport, which keeps the touch mapping,
// the game's screen and the present rectangle in agreement, while other window events go to
// RelayWindowEvent.
constexpr int kDefaultFrameRate = 60;
constexpr int kMinWindowWidth = 90;  // a window too small to show anything is not allowed
constexpr int kMinWindowHeight = 160;

// The frame rate the window keeps to: the application's target, 60 when it has none that fits.
int FrameRateCap() {
  const int target = platform::Application::TargetFrameRate();
  // Both bounds are inclusive: 1 and 240 are kept, while -1, 0 and 241 become 60. The result is at
  // least 1, so Present can divide by it.
  return target >= 1 && target <= 240 ? target : kDefaultFrameRate;
}

}  // namespace

void SetGameScreen(int width, int height) {
  platform::Screen::SetResolution(width, height);
  // Reads the width back from Screen, so the resolution has to be set first. A screen half the
  // default width gets half the default density.
  platform::Screen::SetDpi(platform::Screen::kDefaultDpi * static_cast<float>(platform::Screen::Width()) /
                           static_cast<float>(platform::Screen::kDefaultWidth));
}

void RelayWindowEvent(platform::Engine& engine, int windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!platform::Application::HasFocus()) engine.SetApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (platform::Application::HasFocus()) engine.SetApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // A phone's application that leaves the screen loses focus first; the saves hang on that.
      if (platform::Application::HasFocus()) engine.SetApplicationFocus(false);
      if (!platform::Application::IsPaused()) engine.SetApplicationPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      // Ends the pause only; the focus comes back with the window's own FOCUS_GAINED event.
      if (platform::Application::IsPaused()) engine.SetApplicationPause(false);
      break;
    default:
      break;
  }
}

struct DesktopWindow::Impl {
  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  std::unique_ptr<platform::GlContext> gl;
  platform::GlRenderBackend* backend = nullptr;  // owned by the engine's render system
  std::shared_ptr<platform::SdlTouchSource> touch;
  platform::WindowViewport viewport;
  bool viewportSet = false;
  Uint64 lastTicks = 0;
  Uint64 frameStart = 0;

  // The screen follows the window: the letterboxed rectangle of its drawable is the game's
  // screen, the backend's present rectangle and the mouse's mapping.
  void UpdateViewport() {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    // This size is in points and the drawable's is in pixels. On a high-density display a 405x720
    // window may have an 810x1440 drawable, so the mapping needs both.
    SDL_GetWindowSize(window, &ww, &wh);
    gl->DrawableSize(dw, dh);
    const auto v = platform::WindowViewport::Letterboxed(ww, wh, dw, dh, kPhoneAspectWidth, kPhoneAspectHeight);
    // The flag lets the first call through even if the result equals a default-made viewport;
    // later calls with an unchanged result do nothing.
    if (viewportSet && v == viewport) return;
    viewport = v;
    viewportSet = true;
    touch->SetViewport(v);
    SetGameScreen(v.screen.width, v.screen.height);
    backend->SetPresentRect(platform::Rect(static_cast<float>(v.screen.x), static_cast<float>(v.screen.y),
                                           static_cast<float>(v.screen.width), static_cast<float>(v.screen.height)),
                            v.drawableWidth, v.drawableHeight);
  }
};

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  Impl& w = *impl_;
  // Noted at once, so that the destructor shuts SDL down even when a later step of Open fails.
  w.sdlStarted = true;
  // SDL reads these attributes when it creates the window, so they have to be set before that.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(w.window, kMinWindowWidth, kMinWindowHeight);
  w.gl = platform::GlContext::CreateForWindow(w.window, error);
  if (!w.gl) return false;
  if (!w.gl->SetVsync(true))
    platform::Log::Info("The display refused vertical sync; frames are capped at {} per second", FrameRateCap());
  try {
    auto backend = std::make_unique<platform::GlRenderBackend>();
    // The plain pointer is taken before the move, which hands ownership to the render system.
    w.backend = backend.get();
    platform::RenderSystem::Current().SetBackend(std::move(backend));
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // The left mouse button is the finger.
  w.touch = std::make_shared<platform::SdlTouchSource>(width, height);
  // Needs the context, the backend and the touch source, so it comes after all three are made.
  w.UpdateViewport();
  platform::Input::SetTouchSource(w.touch);
  platform::AudioSystem::Current().UseBackend(platform::AudioBackend::SdlDevice);
  w.lastTicks = w.frameStart = SDL_GetPerformanceCounter();
  return true;
}

DesktopWindow::~DesktopWindow() {
  Impl& w = *impl_;
  if (platform::Engine::Exists()) {
    if (w.touch) platform::AudioSystem::Current().UseBackend(platform::AudioBackend::Silent);
    // The backend's GPU objects go while their context is still there.
    if (w.backend)
      if (platform::RenderSystem* render = platform::RenderSystem::Find()) render->SetBackend(nullptr);
    if (w.touch && platform::Input::TouchSource() == w.touch) platform::Input::SetTouchSource(nullptr);
  }
  // The context goes before its window, and the window before SDL itself. Left to the member's own
  // destructor, the context would outlive both.
  w.gl.reset();
  if (w.window) SDL_DestroyWindow(w.window);
  if (w.sdlStarted) SDL_Quit();
}

bool DesktopWindow::PumpEvents() {
  auto& engine = platform::Engine::Current();
  Impl& w = *impl_;
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    w.touch->HandleEvent(e);
    // The loop goes on after a quit, so the events queued behind it are still handled before the
    // result is returned.
    if (e.type == SDL_QUIT) open = false;
    if (e.type != SDL_WINDOWEVENT) continue;
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
      w.UpdateViewport();  // before the events behind it are mapped
    else
      RelayWindowEvent(engine, e.window.event);
  }
  return open && !platform::Application::QuitRequested();
}

void DesktopWindow::Present() {
  Impl& w = *impl_;
  w.gl->SwapBuffers();
  // Vertical sync may be refused or run faster than the game's rate: the rest of the frame is
  // waited out here.
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double minSeconds = 1.0 / FrameRateCap();
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - w.frameStart) / frequency;
  // At 60 frames per second a frame lasts 16.67 ms; after 10 ms of work the remaining 6.67 ms is
  // cut to a wait of 6 whole milliseconds.
  if (elapsed < minSeconds) SDL_Delay(static_cast<Uint32>((minSeconds - elapsed) * 1000.0));
  // Taken after the wait, so a late frame does not shorten the ones that follow.
  w.frameStart = SDL_GetPerformanceCounter();
}

float DesktopWindow::FrameSeconds() {
  Impl& w = *impl_;
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - w.lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
  // Keeps the real time, not the clamped one: after a stall of 2.5 s the game advances 0.1 s and
  // the rest is dropped, not caught up later.
  w.lastTicks = now;
  return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

}  // namespace app
