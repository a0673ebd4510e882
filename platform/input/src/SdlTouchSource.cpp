// SPDX-License-Identifier: MIT
#include "platform/SdlTouchSource.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Screen.h"

namespace platform {
namespace {

// SDL's button numbers against the engine's: 0 left, 1 right, 2 middle.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

SdlTouchSource::SdlTouchSource(int windowWidth, int windowHeight)
    : viewport_(WindowViewport::Stretched(windowWidth, windowHeight)) {}

void SdlTouchSource::SetWindowSize(int width, int height) {
  if (width < 1 || height < 1) return;
  viewport_ = WindowViewport::Stretched(width, height);
}

void SdlTouchSource::SetViewport(const WindowViewport& viewport) {
  viewport_ = viewport;
  viewport_.windowWidth = std::max(1, viewport_.windowWidth);
  viewport_.windowHeight = std::max(1, viewport_.windowHeight);
  viewport_.drawableWidth = std::max(1, viewport_.drawableWidth);
  viewport_.drawableHeight = std::max(1, viewport_.drawableHeight);
  viewport_.screen.width = std::max(1, viewport_.screen.width);
  viewport_.screen.height = std::max(1, viewport_.screen.height);
  followsWindowSize_ = false;
}

glm::vec2 SdlTouchSource::FromWindow(float x, float y, bool& inside) const {
  // Window rows count down from the top; drawable and screen rows count up from the bottom.
  const auto& v = viewport_;
  const float sx = static_cast<float>(v.drawableWidth) / static_cast<float>(v.windowWidth);
  const float sy = static_cast<float>(v.drawableHeight) / static_cast<float>(v.windowHeight);
  return FromDrawable(x * sx, (static_cast<float>(v.windowHeight) - 1.f - y) * sy, inside);
}

glm::vec2 SdlTouchSource::FromNormalized(float x, float y, bool& inside) const {
  // Touch-screen fingers come as fractions of the window.
  return FromDrawable(x * static_cast<float>(viewport_.drawableWidth),
                      (1.f - y) * static_cast<float>(viewport_.drawableHeight), inside);
}

glm::vec2 SdlTouchSource::FromDrawable(float x, float y, bool& inside) const {
  const PixelRect& r = viewport_.screen;
  const float lx = x - static_cast<float>(r.x);
  const float ly = y - static_cast<float>(r.y);
  const float rw = static_cast<float>(r.width), rh = static_cast<float>(r.height);
  inside = lx >= 0.f && ly >= 0.f && lx <= rw && ly <= rh;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const glm::vec2 p(lx * w / rw, ly * h / rh);
  if (inside) return p;
  return {std::clamp(p.x, 0.f, std::max(0.f, w - 1.f)), std::clamp(p.y, 0.f, std::max(0.f, h - 1.f))};
}

int SdlTouchSource::FingerFor(std::int64_t sdlFinger) const {
  for (const auto& f : fingers_)
    if (f.sdlId == sdlFinger) return f.fingerId;
  return -1;
}

int SdlTouchSource::FreeFinger() const {
  for (int id = 0;; ++id) {
    const bool used = (id == 0 && leftHeld_) ||
                      std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.fingerId == id; });
    if (!used) return id;
  }
}

bool SdlTouchSource::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonIndex(e.button.button);
      if (button < 0) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      bool inside = false;
      const glm::vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), inside);
      if (down && !inside) return true;  // a press on the bars around the screen
      queue_.push_back({InputEventKind::MouseMove, 0, p});
      queue_.push_back({down ? InputEventKind::MouseDown : InputEventKind::MouseUp, button, p});
      // SDL repeats touch-screen fingers as mouse events; those already came as fingers.
      if (button != 0 || e.button.which == SDL_TOUCH_MOUSEID || leftHeld_ == down) return true;
      if (down && FreeFinger() != 0) return true;  // a touch-screen finger holds id 0
      leftHeld_ = down;
      queue_.push_back({down ? InputEventKind::FingerDown : InputEventKind::FingerUp, 0, p});
      return true;
    }
    case SDL_MOUSEMOTION: {
      bool inside = false;
      const glm::vec2 p = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), inside);
      queue_.push_back({InputEventKind::MouseMove, 0, p});
      if (leftHeld_ && e.motion.which != SDL_TOUCH_MOUSEID) queue_.push_back({InputEventKind::FingerMove, 0, p});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse repeated as a finger
      bool inside = false;
      const glm::vec2 p = FromNormalized(e.tfinger.x, e.tfinger.y, inside);
      const std::int64_t sdlId = e.tfinger.fingerId;
      int id = FingerFor(sdlId);
      if (e.type == SDL_FINGERDOWN) {
        if (!inside) {
          // A finger on the bars is no touch; one that was down under the same device id is over.
          if (id >= 0) {
            queue_.push_back({InputEventKind::FingerCancel, id, p});
            std::erase_if(fingers_, [sdlId](const auto& f) { return f.sdlId == sdlId; });
          }
          return true;
        }
        if (id >= 0) {
          // The device reuses the id of a finger whose lift never reached the window (it was
          // lifted outside it, or while the window was not listening): that touch is over, and
          // this is a new one.
          queue_.push_back({InputEventKind::FingerCancel, id, p});
          std::erase_if(fingers_, [sdlId](const auto& f) { return f.sdlId == sdlId; });
        }
        id = FreeFinger();
        fingers_.push_back({sdlId, id});
        queue_.push_back({InputEventKind::FingerDown, id, p});
      } else if (id < 0) {
        return false;
      } else if (e.type == SDL_FINGERMOTION) {
        queue_.push_back({InputEventKind::FingerMove, id, p});
      } else {
        queue_.push_back({InputEventKind::FingerUp, id, p});
        std::erase_if(fingers_, [sdlId](const auto& f) { return f.sdlId == sdlId; });
      }
      return true;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat != 0) return false;
      if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
      queue_.push_back({InputEventKind::KeyDown, static_cast<int>(KeyCode::Escape), glm::vec2(0.f)});
      return true;
    case SDL_WINDOWEVENT:
      if (!followsWindowSize_) return false;  // the window sets the viewport
      if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && e.window.event != SDL_WINDOWEVENT_RESIZED) return false;
      SetWindowSize(e.window.data1, e.window.data2);
      return true;
    default:
      return false;
  }
}

void SdlTouchSource::Collect(std::vector<InputEvent>& out) {
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

}  // namespace platform
