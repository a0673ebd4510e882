// SPDX-License-Identifier: MIT
// When a stand-in answers: the timing shared by every scripted service.
#pragma once

#include <functional>
#include <string_view>

namespace platform::detail {

/// Runs `answer` on the main thread after `afterMs` of real time (the unscaled frame clock);
/// 0 runs it at once, inside the call; a negative value never runs
/// it (the caller keeps whatever must stay pending). Dropped unrun if the engine goes first.
void AnswerAfter(int afterMs, std::function<void()> answer);

/// Throws std::logic_error naming `call` when not on the main thread.
void RequireMainThread(std::string_view call);

}  // namespace platform::detail
