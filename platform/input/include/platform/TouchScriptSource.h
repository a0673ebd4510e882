// SPDX-License-Identifier: MIT
// Replays a touch script as the frame's touches. Each event is handed over at the first frame
// whose number (or real time) reaches its moment. Finger 0 also drives the mouse's left button
// and position, as a phone engine simulates the mouse with the first finger.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/ITouchSource.h"
#include "platform/TouchScript.h"

namespace platform {

class TouchScriptSource : public ITouchSource {
 public:
  explicit TouchScriptSource(TouchScript script) : script_(std::move(script)) {}

  /// Loads the script file and makes it the current engine's touch source. Throws
  /// TouchScriptError (the message names the file and the bad lines).
  static std::shared_ptr<TouchScriptSource> Install(const std::filesystem::path& path);

  void Collect(std::vector<InputEvent>& out) override;
  /// Every event has been handed over.
  bool Finished() const { return next_ >= script_.Steps().size(); }
  const TouchScript& Script() const { return script_; }

 private:
  TouchScript script_;
  std::size_t next_ = 0;
};

}  // namespace platform
