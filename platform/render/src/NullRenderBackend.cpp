// SPDX-License-Identifier: MIT
#include "platform/NullRenderBackend.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Renderer.h"

namespace platform {

// Records what each camera was given to draw, without drawing anything. Records gather between
// BeginFrame and EndFrame, and lookups see only the last finished frame.
void NullRenderBackend::BeginFrame(const FrameInfo&) {
  ++frames_;
  current_.clear();
}

void NullRenderBackend::RenderCamera(const CameraDrawList& list) {
  CameraRecord record;
  record.camera = const_cast<Camera*>(list.camera);
  record.drawCount = list.items.size();
  record.lightCount = list.lights.size();
  for (const DrawItem& item : list.items) {
    Ref<Renderer> r(const_cast<Renderer*>(item.renderer));
    // A renderer with three items counts as three draws but is listed once.
    if (std::find(record.renderers.begin(), record.renderers.end(), r) == record.renderers.end())
      record.renderers.push_back(r);
  }
  totalDraws_ += list.items.size();
  current_.push_back(std::move(record));
}

void NullRenderBackend::EndFrame() {
  last_ = std::move(current_);
  // A moved-from container has unspecified contents, so it is emptied explicitly.
  current_.clear();
}

const NullRenderBackend::CameraRecord* NullRenderBackend::Find(const Camera& camera) const {
  for (const auto& r : last_)
    if (r.camera.Get() == &camera) return &r;
  return nullptr;
}

}  // namespace platform
