// SPDX-License-Identifier: MIT
// A backend that draws nothing and counts what it would draw: the headless default. It keeps
// the last frame's cameras with the renderers each one drew, for tests and diagnostics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/IRenderBackend.h"
#include "platform/Object.h"

namespace platform {

class NullRenderBackend final : public IRenderBackend {
 public:
  struct CameraRecord {
    Ref<Camera> camera;
    /// Each renderer once, in drawing order of its first item.
    std::vector<Ref<Renderer>> renderers;
    std::size_t drawCount = 0;
    std::size_t lightCount = 0;
  };

  void BeginFrame(const FrameInfo& frame) override;
  void RenderCamera(const CameraDrawList& list) override;
  void EndFrame() override;

  /// Frames begun so far.
  std::int64_t FrameCount() const { return frames_; }
  /// Draw items seen in all frames.
  std::uint64_t TotalDrawCount() const { return totalDraws_; }
  /// The cameras of the last frame, in the order they were drawn.
  const std::vector<CameraRecord>& LastFrame() const { return last_; }
  /// The record of `camera` in the last frame, or null when it did not draw.
  const CameraRecord* Find(const Camera& camera) const;

 private:
  std::vector<CameraRecord> current_;
  std::vector<CameraRecord> last_;
  std::int64_t frames_ = 0;
  std::uint64_t totalDraws_ = 0;
};

}  // namespace platform
