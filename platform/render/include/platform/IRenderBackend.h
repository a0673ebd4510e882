// SPDX-License-Identifier: MIT
// Draws what the render step collected. Per frame: BeginFrame, then RenderCamera once per
// enabled camera in order of camera depth, then EndFrame. Called on the main thread in the
// Render phase of the frame.
#pragma once

#include "platform/DrawList.h"

namespace platform {

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual void BeginFrame(const FrameInfo& frame) = 0;
  virtual void RenderCamera(const CameraDrawList& list) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace platform
