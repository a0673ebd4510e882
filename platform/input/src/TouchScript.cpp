// SPDX-License-Identifier: MIT
#include "platform/TouchScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "platform/Screen.h"

namespace platform {
namespace {

constexpr int kMaxFinger = 99;
constexpr std::int64_t kMaxSwipeFrames = 100000;
// Events one script may make: swipes multiply a line into many events, and a short file must not
// take the memory and time of millions of them.
constexpr std::size_t kMaxEvents = 1'000'000;

std::string JoinErrors(const std::string& scriptName, const std::vector<TouchScriptError::LineError>& errors) {
  std::string text;
  for (const auto& e : errors) {
    if (!text.empty()) text += '\n';
    text += e.line > 0 ? fmt::format("{}: line {}: {}", scriptName, e.line, e.message)
                       : fmt::format("{}: {}", scriptName, e.message);
  }
  return text;
}

std::vector<std::string_view> Tokens(std::string_view line) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<std::int64_t> ParseInt(std::string_view s) {
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(std::string_view s) {
  double v = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// One line's reading; `error` is set when the line is bad.
class LineReader {
 public:
  LineReader(std::vector<std::string_view> tokens, std::size_t first) : tokens_(std::move(tokens)), at_(first) {}
  std::string error;

  std::size_t Left() const { return tokens_.size() - at_; }
  std::optional<int> Finger() {
    const auto token = Next();
    const auto v = ParseInt(token);
    if (!v || *v < 0 || *v > kMaxFinger)
      return Fail(fmt::format("finger '{}' is not a number from 0 to {}", token, kMaxFinger));
    return static_cast<int>(*v);
  }
  std::optional<glm::vec2> Position() {
    const auto xs = Next();
    const auto ys = Next();
    const auto x = ParseNumber(xs);
    const auto y = ParseNumber(ys);
    if (!x || !y) return Fail(fmt::format("position '{} {}' is not two numbers (pixels)", xs, ys));
    return glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
  }
  std::optional<std::int64_t> Frames() {
    const auto token = Next();
    const auto v = ParseInt(token);
    if (!v || *v < 1 || *v > kMaxSwipeFrames)
      return Fail(fmt::format("frame count '{}' is not a number from 1 to {}", token, kMaxSwipeFrames));
    return *v;
  }

 private:
  std::string_view Next() { return at_ < tokens_.size() ? tokens_[at_++] : std::string_view(); }
  std::nullopt_t Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return std::nullopt;
  }
  std::vector<std::string_view> tokens_;
  std::size_t at_;
};

struct Pending {
  int line;
  double moment;
  InputEvent event;
  bool hasPosition;  // up and cancel may leave it out
};

const char* kActions = "down, move, up, cancel, tap or swipe";

}  // namespace

TouchScriptError::TouchScriptError(const std::string& scriptName, std::vector<LineError> errors)
    : std::runtime_error(JoinErrors(scriptName, errors)), errors_(std::move(errors)) {}

TouchScript TouchScript::Parse(std::string_view text, std::string_view scriptName) {
  std::vector<TouchScriptError::LineError> errors;
  std::vector<Pending> pending;
  std::optional<Clock> clock;
  int clockLine = 0;

  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t eol = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    const auto tokens = Tokens(line);
    if (tokens.empty()) continue;
    auto fail = [&](std::string message) { errors.push_back({lineNo, std::move(message)}); };

    // The moment.
    Clock lineClock;
    if (tokens[0] == "frame")
      lineClock = Clock::Frames;
    else if (tokens[0] == "time")
      lineClock = Clock::Seconds;
    else {
      fail(fmt::format("expected 'frame N' or 'time SECONDS' at the start, found '{}'", tokens[0]));
      continue;
    }
    if (tokens.size() < 3) {
      fail(fmt::format("expected '{} {} ACTION ...' with an action ({})", tokens[0],
                       tokens[0] == "frame" ? "N" : "SECONDS", kActions));
      continue;
    }
    double moment = 0.0;
    if (lineClock == Clock::Frames) {
      const auto frame = ParseInt(tokens[1]);
      if (!frame || *frame < 1) {
        fail(fmt::format("frame '{}' is not a whole number from 1 on", tokens[1]));
        continue;
      }
      moment = static_cast<double>(*frame);
    } else {
      const auto seconds = ParseNumber(tokens[1]);
      if (!seconds || *seconds < 0.0) {
        fail(fmt::format("time '{}' is not a number of seconds from 0 on", tokens[1]));
        continue;
      }
      moment = *seconds;
    }
    if (!clock) {
      clock = lineClock;
      clockLine = lineNo;
    } else if (*clock != lineClock) {
      fail(fmt::format("this script times its events by {} (line {}); a script uses frame or time moments, not both",
                       *clock == Clock::Frames ? "frame" : "time", clockLine));
      continue;
    }

    // The action and its arguments.
    const std::string_view action = tokens[2];
    LineReader args(tokens, 3);
    std::vector<Pending> made;
    auto add = [&](double at, InputEventKind kind, int finger, glm::vec2 p, bool hasPosition = true) {
      made.push_back({lineNo, at, InputEvent{kind, finger, p}, hasPosition});
    };
    const bool frames = lineClock == Clock::Frames;
    if (action == "down" || action == "move" || action == "tap") {
      if (args.Left() != 3) {
        fail(fmt::format("'{}' takes a finger and a position: {} F X Y", action, action));
        continue;
      }
      const auto finger = args.Finger();
      const auto p = args.Position();
      if (finger && p) {
        if (action == "down") add(moment, InputEventKind::FingerDown, *finger, *p);
        if (action == "move") add(moment, InputEventKind::FingerMove, *finger, *p);
        if (action == "tap") {
          add(moment, InputEventKind::FingerDown, *finger, *p);
          add(frames ? moment + 1.0 : moment, InputEventKind::FingerUp, *finger, *p);
        }
      }
    } else if (action == "up" || action == "cancel") {
      if (args.Left() != 1 && args.Left() != 3) {
        fail(fmt::format("'{}' takes a finger and, if it moved, a position: {} F [X Y]", action, action));
        continue;
      }
      const bool hasPosition = args.Left() == 3;
      const auto finger = args.Finger();
      const auto p = hasPosition ? args.Position() : std::optional<glm::vec2>(glm::vec2(0.f));
      if (finger && p)
        add(moment, action == "up" ? InputEventKind::FingerUp : InputEventKind::FingerCancel, *finger, *p, hasPosition);
    } else if (action == "swipe") {
      if (!frames) {
        fail("'swipe' needs a frame moment (frame N swipe F X0 Y0 X1 Y1 FRAMES)");
        continue;
      }
      if (args.Left() != 6) {
        fail("'swipe' takes a finger, two positions and a frame count: swipe F X0 Y0 X1 Y1 FRAMES");
        continue;
      }
      const auto finger = args.Finger();
      const auto from = args.Position();
      const auto to = args.Position();
      const auto count = args.Frames();
      if (finger && from && to && count) {
        if (pending.size() + static_cast<std::size_t>(*count) + 2 > kMaxEvents) {
          fail(fmt::format("the script makes more than {} events", kMaxEvents));
          continue;
        }
        add(moment, InputEventKind::FingerDown, *finger, *from);
        for (std::int64_t k = 1; k <= *count; ++k) {
          const float s = static_cast<float>(k) / static_cast<float>(*count);
          add(moment + static_cast<double>(k), InputEventKind::FingerMove, *finger, *from + (*to - *from) * s);
        }
        add(moment + static_cast<double>(*count + 1), InputEventKind::FingerUp, *finger, *to);
      }
    } else {
      fail(fmt::format("unknown action '{}' (expected {})", action, kActions));
      continue;
    }
    if (!args.error.empty()) {
      fail(args.error);
      continue;
    }
    if (pending.size() + made.size() > kMaxEvents) {
      fail(fmt::format("the script makes more than {} events", kMaxEvents));
      continue;
    }
    pending.insert(pending.end(), made.begin(), made.end());
  }

  // Events of one moment keep their line order.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const Pending& a, const Pending& b) { return a.moment < b.moment; });

  // Follow each finger through the script in the order the events will be due.
  struct FingerState {
    bool down = false;
    int since = 0;
    glm::vec2 position{0.f};
  };
  std::map<int, FingerState> fingers;
  std::vector<int> badLines;
  TouchScript script;
  script.clock_ = clock.value_or(Clock::Frames);
  for (Pending& p : pending) {
    FingerState& f = fingers[p.event.id];
    std::string problem;
    if (p.event.kind == InputEventKind::FingerDown) {
      if (f.down) problem = fmt::format("finger {} is already down (since line {})", p.event.id, f.since);
      f.down = true;
      f.since = p.line;
    } else if (!f.down) {
      problem = fmt::format("finger {} is not down at that moment", p.event.id);
    } else if (p.event.kind != InputEventKind::FingerMove) {
      f.down = false;
    }
    if (!p.hasPosition) p.event.position = f.position;
    f.position = p.event.position;
    if (!problem.empty()) {
      if (std::find(badLines.begin(), badLines.end(), p.line) == badLines.end()) {
        badLines.push_back(p.line);
        errors.push_back({p.line, problem});
      }
      continue;
    }
    script.steps_.push_back({p.line, p.moment, p.event});
  }

  if (!errors.empty()) {
    std::stable_sort(errors.begin(), errors.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    throw TouchScriptError(std::string(scriptName), std::move(errors));
  }
  return script;
}

TouchScript TouchScript::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) throw TouchScriptError(path.string(), {{0, "cannot read the touch script file"}});
  return Parse(text.str(), path.string());
}

std::string TouchScript::HelpText() {
  return fmt::format(
      "Touch script (--touch-script FILE): timed touches for headless runs, one event per line;\n"
      "'#' starts a comment. Each line starts with its moment:\n"
      "  frame N ACTION ...        due at frame N (the first frame is 1)\n"
      "  time SECONDS ACTION ...   due at that real time since the start\n"
      "A script uses frame or time moments, not both. Positions are screen pixels with the origin at\n"
      "the bottom-left corner (the headless screen is {}x{}). Fingers are numbered 0 to {}; finger 0\n"
      "also drives the mouse. Actions:\n"
      "  down F X Y                finger F touches the screen at (X, Y)\n"
      "  move F X Y                finger F moves to (X, Y)\n"
      "  up F [X Y]                finger F is lifted (where it last was if X Y are left out)\n"
      "  cancel F [X Y]            the system stops tracking finger F\n"
      "  tap F X Y                 down, and up again one frame later\n"
      "  swipe F X0 Y0 X1 Y1 K     down at (X0, Y0), K frames of even moves to (X1, Y1), up on the\n"
      "                            frame after (frame moments only)\n"
      "Events of one moment apply in line order. A finger that goes down and up in one frame reports\n"
      "Began in that frame and Ended in the next. Example:\n"
      "  frame 30 down 0 200 400\n"
      "  frame 31 move 0 260 410\n"
      "  frame 40 up 0 260 410\n",
      Screen::kDefaultWidth, Screen::kDefaultHeight, kMaxFinger);
}

}  // namespace platform
