// SPDX-License-Identifier: MIT
#include "foundation/Common/Extentions.h"

#include <utility>

#include "platform/CanvasTweens.h"

namespace Common {

// Starts a canvas position tween that can be addressed by its rect and runs on real time, so a
// change of game speed does not affect it.
platform::Tween Extentions::DoAnchoredPosition(platform::RectTransform& rect, const glm::vec2& target, float duration,
                                               std::function<void()> onComplete) {
  platform::Tween tween = platform::CanvasTweens::AnchorPos(rect, target, duration);
  // Calling an empty std::function throws, hence the test inside the wrapper.
  tween.SetId(platform::TweenId(&rect)).SetUpdate(platform::Clock::Real).OnComplete([done = std::move(onComplete)] {
    if (done) done();
  });
  return tween;
}

}  // namespace Common
