// SPDX-License-Identifier: MIT
#include "DesktopWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/SdlTouchSource.h"

namespace app {

struct DesktopWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Uint64 lastTicks = 0;
  std::shared_ptr<platform::SdlTouchSource> touch;
};

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  impl_ = new Impl();
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    error = SDL_GetError();
    return false;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) {
    error = SDL_GetError();
    return false;
  }
  impl_->lastTicks = SDL_GetPerformanceCounter();
  int drawableW = width, drawableH = height;
  SDL_GetRendererOutputSize(impl_->renderer, &drawableW, &drawableH);
  platform::Screen::SetResolution(drawableW, drawableH);
  // The left mouse button is the finger.
  impl_->touch = std::make_shared<platform::SdlTouchSource>(width, height);
  platform::Input::SetTouchSource(impl_->touch);
  platform::AudioSystem::Current().UseBackend(platform::AudioBackend::SdlDevice);
  return true;
}

DesktopWindow::~DesktopWindow() {
  if (impl_) {
    if (platform::Engine::Exists()) platform::AudioSystem::Current().UseBackend(platform::AudioBackend::Silent);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    delete impl_;
  }
  SDL_Quit();
}

bool DesktopWindow::PumpEvents() {
  auto& engine = platform::Engine::Current();
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    impl_->touch->HandleEvent(e);
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine.SetApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          engine.SetApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          engine.SetApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          engine.SetApplicationPause(false);
          break;
        default:
          break;
      }
    }
  }
  return open && !platform::Application::QuitRequested();
}

void DesktopWindow::Present() {
  // Until the renderer exists the window shows the game's background colour.
  SDL_SetRenderDrawColor(impl_->renderer, 24, 28, 40, 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderPresent(impl_->renderer);
}

float DesktopWindow::FrameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds =
      static_cast<double>(now - impl_->lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
  impl_->lastTicks = now;
  return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

}  // namespace app
