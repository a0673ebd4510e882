// SPDX-License-Identifier: MIT
// Replays a touch script as the frame's touches. Each event is handed over at the first frame
// whose number (or real time) reaches its moment. Finger 0 also drives the mouse's left button
// and position, as a phone engine simulates the mouse with the first finger. A `key` line hands
// over its key. The script's positions are the screen's pixels, unless ScaleFrom names the
// screen they were written for.
//
// A `tapui` is resolved when its down falls due: the named target resolver (installed by the
// interface layer) gives the screen point of the named object at that moment, the down goes
// there and the up follows at the same point. When the resolver finds none (or none is
// installed), a warning names the script line and the name, and the tap is left out: its down,
// its up and any event of that finger between them.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ITouchSource.h"
#include "platform/TouchScript.h"

namespace platform {

class TouchScriptSource : public ITouchSource {
 public:
  /// The screen point (pixels, origin bottom-left) a `tapui` of `name` touches now, or nullopt
  /// with `whyNot` saying why there is none (it may be left empty).
  using NamedTargetResolver = std::function<std::optional<glm::vec2>(std::string_view name, std::string& whyNot)>;

  explicit TouchScriptSource(TouchScript script) : script_(std::move(script)) {}

  /// Loads the script file and makes it the current engine's touch source. Throws
  /// TouchScriptError (the message names the file and the bad lines).
  static std::shared_ptr<TouchScriptSource> Install(const std::filesystem::path& path);

  /// Sets the resolver every touch script source asks for `tapui` targets (null: none, and
  /// every `tapui` is logged and left out). Main thread only.
  static void SetNamedTargetResolver(NamedTargetResolver resolver);

  /// The script's positions are pixels of a `width` x `height` screen: each is scaled to
  /// Screen's size when it is handed over (a picture run replays scripts written for the
  /// headless screen). Sizes below one pixel are refused.
  void ScaleFrom(int width, int height);

  void Collect(std::vector<InputEvent>& out) override;
  /// Every event has been handed over (or left out).
  bool Finished() const { return next_ >= script_.Steps().size(); }
  const TouchScript& Script() const { return script_; }

 private:
  /// What happens to a `tapui` event that falls due: its point, or nullopt when it is left out.
  std::optional<glm::vec2> ResolveTap(const TouchScript::Step& step);

  /// Where the script's positions go on the screen.
  glm::vec2 ToScreen(glm::vec2 p) const;

  TouchScript script_;
  std::size_t next_ = 0;
  glm::ivec2 scriptScreen_{0};  // zero: the screen's own pixels
  /// Per finger, while a `tapui` of it is down or was left out: the point it touches (nullopt
  /// when left out). Reset by the tap's up.
  struct OpenTap {
    bool open = false;
    std::optional<glm::vec2> at;
  };
  std::array<OpenTap, TouchScript::kMaxFinger + 1> openTaps_{};
};

}  // namespace platform
