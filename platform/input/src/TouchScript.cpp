// SPDX-License-Identifier: MIT
#include "platform/TouchScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/Screen.h"

namespace platform {
namespace {

// Turns the text of a touch script into a list of timed input events, or into one exception that
// lists the bad lines. Parse and Load both feed a ScriptReader line by line; it splits a line into
// tokens, lets a LineReader convert the arguments and queues Pending events. Finish comes last: it
// orders the queue by moment, follows each finger to catch moves and ups without a down, then
// throws or hands over the steps. Errors are collected instead of thrown at the first one, so a
// single run can show several mistakes.
constexpr int kMaxFinger = TouchScript::kMaxFinger;
constexpr std::int64_t kMaxSwipeFrames = 100000;

// Builds the text of what(), one error per row. A line number of 0 marks an error about the script
// as a whole, so no number is printed for it.
std::string JoinErrors(const std::string& scriptName, const std::vector<TouchScriptError::LineError>& errors) {
  std::string text;
  for (const auto& e : errors) {
    if (!text.empty()) text += '\n';
    text += e.line > 0 ? fmt::format("{}: line {}: {}", scriptName, e.line, e.message)
                       : fmt::format("{}: {}", scriptName, e.message);
  }
  return text;
}

// A token as an error quotes it: at most kMaxQuotedChars characters (a UTF-8 sequence is never
// split), then "…"; control bytes become '?' so that the message stays one readable line.
std::string Quote(std::string_view token) {
  std::string out;
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < token.size() && chars < TouchScript::kMaxQuotedChars) {
    // Takes in the continuation bytes (binary 10xxxxxx) after the first byte, so a two-byte letter
    // counts as one character and is copied or left out as a unit.
    std::size_t end = i + 1;
    while (end < token.size() && (static_cast<unsigned char>(token[end]) & 0xC0) == 0x80) ++end;
    const auto first = static_cast<unsigned char>(token[i]);
    if (first < 0x20 || first == 0x7F)
      out += '?';
    else
      out.append(token.substr(i, end - i));
    ++chars;
    i = end;
  }
  // Bytes are left over only when the character bound ended the loop, so a token of exactly that
  // many characters gets no ellipsis.
  if (i < token.size()) out += "\u2026";
  return out;
}

// The line's tokens into `out` (reused from line to line, so that reading allocates nothing per line).
void Tokens(std::string_view line, std::vector<std::string_view>& out) {
  // A '#' cuts the line wherever it stands, even inside a word: "tapui 0 A#B" reads as "tapui 0
  // A".
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // The tokens are views into the caller's line and die with it. Load reuses its line buffer, so
    // whatever must outlive ReadLine has to be copied, as the tapui names are. The length test
    // drops the empty token that trailing blanks would give, so every token has at least one
    // character.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
}

std::optional<std::int64_t> ParseInt(std::string_view s) {
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole token must be used up: "12x" stops at 'x' and is refused, and so is an empty token.
  // from_chars also takes no leading '+'.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(std::string_view s) {
  double v = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reads "inf" and "nan" as valid doubles, hence the isfinite test; a value such as
  // 1e999 is already refused through ec.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// One line's reading; `error` is set when the line is bad.
class LineReader {
 public:
  // Keeps a reference to the tokens, so it must not outlive them. `first` must not exceed their
  // number, or Left() would wrap around; ReadLine makes sure of three tokens before it starts here
  // at 3.
  LineReader(const std::vector<std::string_view>& tokens, std::size_t first) : tokens_(tokens), at_(first) {}
  std::string error;

  std::size_t Left() const { return tokens_.size() - at_; }
  std::optional<int> Finger() {
    const auto token = Next();
    const auto v = ParseInt(token);
    if (!v || *v < 0 || *v > kMaxFinger)
      return Fail(fmt::format("finger '{}' is not a number from 0 to {}", Quote(token), kMaxFinger));
    return static_cast<int>(*v);
  }
  std::optional<glm::vec2> Position() {
    // Both tokens are taken before either is checked, so the message can quote the pair and the
    // next argument is read from the right place even after a bad position.
    const auto xs = Next();
    const auto ys = Next();
    const auto x = ParseNumber(xs);
    const auto y = ParseNumber(ys);
    if (!x || !y) return Fail(fmt::format("position '{} {}' is not two numbers (pixels)", Quote(xs), Quote(ys)));
    if (std::fabs(*x) > TouchScript::kMaxCoordinate || std::fabs(*y) > TouchScript::kMaxCoordinate)
      return Fail(fmt::format("position '{} {}' is more than {} pixels from the origin", Quote(xs), Quote(ys),
                              TouchScript::kMaxCoordinate));
    return glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
  }
  std::optional<std::int64_t> Frames() {
    const auto token = Next();
    const auto v = ParseInt(token);
    if (!v || *v < 1 || *v > kMaxSwipeFrames)
      return Fail(fmt::format("frame count '{}' is not a number from 1 to {}", Quote(token), kMaxSwipeFrames));
    return *v;
  }

 private:
  // Past the end this gives an empty token, which the number parsers refuse, so a missing argument
  // turns into an error and not an out-of-range read.
  std::string_view Next() { return at_ < tokens_.size() ? tokens_[at_++] : std::string_view(); }
  // Keeps only the first message. The callers go on reading the other arguments after a failure,
  // and the leftmost mistake is the one reported.
  std::nullopt_t Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return std::nullopt;
  }
  const std::vector<std::string_view>& tokens_;
  std::size_t at_;
};

// An event as its line asked for it, before Finish has ordered it among the others and checked its
// finger.
struct Pending {
  int line;
  // A frame number or seconds, depending on the script's clock; one script never mixes the two, so
  // moments can be compared directly.
  double moment;
  InputEvent event;
  bool hasPosition;  // up and cancel may leave it out
  // Index into targets_ for the two events of a tapui, -1 for the rest.
  std::int32_t target;
};

// Quoted when a line has no action or an unknown one. The list is plain text, so a new branch in
// ReadLine has to be added here and in HelpText by hand.
const char* kActions = "down, move, up, cancel, tap, tapui, swipe, key, pause or resume";

// Why a tapui name cannot name an object, or "" when it can: each '/'-separated name must be
// non-empty.
std::string BadTargetName(std::string_view name) {
  // front() and back() need a non-empty name, which Tokens guarantees. "A/B" passes, while "/A",
  // "A/" and "A//B" are refused.
  if (name.front() == '/' || name.back() == '/' || name.find("//") != std::string_view::npos)
    return fmt::format("name '{}' has an empty part (a path joins names by single '/')", Quote(name));
  return {};
}

// Reads a script line by line, in one pass: each line costs time in its length, and the whole
// script at most one sort of its events by moment (none when the lines are in order).
class ScriptReader {
 public:
  /// One line without its '\n'. `cut`: the line went on past the bound and was not kept whole.
  void Line(std::string_view line, bool cut) {
    if (lineNo_ == std::numeric_limits<int>::max()) {  // line numbers must not wrap
      AddError(lineNo_, "the script has more lines than can be numbered; reading stopped here");
      stopped_ = true;
      return;
    }
    ++lineNo_;
    // Accepts CRLF files. It comes before the length check so that the '\r' doesn't count towards
    // the bound.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (cut || line.size() > TouchScript::kMaxLineBytes) {
      Fail(fmt::format("the line is longer than {} bytes", TouchScript::kMaxLineBytes));
      return;
    }
    ReadLine(line);
  }
  /// The event bound or the listed-error bound was reached: later lines are not read.
  bool Stopped() const { return stopped_; }

  /// The script's events in the order they are due; throws TouchScriptError.
  std::vector<TouchScript::Step> Finish(const std::string& scriptName, TouchScript::Clock& clockOut,
                                        std::vector<std::string>& targetsOut) {
    // Events of one moment keep their line order. A script written in order needs no sort.
    const auto earlier = [](const Pending& a, const Pending& b) { return a.moment < b.moment; };
    if (!std::is_sorted(pending_.begin(), pending_.end(), earlier))
      std::stable_sort(pending_.begin(), pending_.end(), earlier);

    // Follow each finger through the script in the order the events will be due.
    struct FingerState {
      bool down = false;
      int since = 0;
      glm::vec2 position{0.f};
    };
    // Indexed by finger number, which LineReader::Finger has limited to 0 to kMaxFinger, hence the
    // one extra element.
    std::array<FingerState, kMaxFinger + 1> fingers{};
    std::unordered_set<int> badLines;
    std::vector<TouchScript::Step> steps;
    steps.reserve(pending_.size());
    for (Pending& p : pending_) {
      // Must come before the array is indexed: for a key event the id holds a key code, not a
      // finger.
      if (IsFingerless(p.event.kind)) {  // no finger to follow
        steps.push_back({p.line, p.target, p.moment, p.event});
        continue;
      }
      FingerState& f = fingers[static_cast<std::size_t>(p.event.id)];
      std::string problem;
      if (p.event.kind == InputEventKind::FingerDown) {
        if (f.down) problem = fmt::format("finger {} is already down (since line {})", p.event.id, f.since);
        // The finger counts as down from this line even when the down itself was an error, so the
        // up that belongs to it isn't reported as well.
        f.down = true;
        f.since = p.line;
      } else if (!f.down) {
        problem = fmt::format("finger {} is not down at that moment", p.event.id);
      } else if (p.event.kind != InputEventKind::FingerMove) {
        f.down = false;
      }
      // An up or cancel without a position takes the finger's last one: after "down 0 200 400" and
      // "move 0 260 410", a bare "up 0" lifts at (260, 410). This works only because the events
      // are already in order of moment.
      if (!p.hasPosition) p.event.position = f.position;
      f.position = p.event.position;
      if (!problem.empty()) {
        // One line can go wrong many times but is listed once. If "frame 5 swipe" with 10 frames
        // has its finger lifted by a later line at frame 8, its moves at 9 to 15 and its up at 16
        // all fail: eight problems, one entry.
        if (badLines.insert(p.line).second) AddError(p.line, std::move(problem));
        continue;
      }
      steps.push_back({p.line, p.target, p.moment, p.event});
    }

    if (!errors_.empty()) {
      std::stable_sort(errors_.begin(), errors_.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
      if (stoppedByErrorsAt_ > 0)
        errors_.push_back({0, fmt::format("reading stopped at line {} after {} bad lines", stoppedByErrorsAt_,
                                          TouchScript::kMaxListedErrors)});
      if (unlisted_ > 0) errors_.push_back({0, fmt::format("{} more bad lines are not listed", unlisted_)});
      throw TouchScriptError(scriptName, std::move(errors_));
    }
    // The out parameters are written only on success. A script without events, empty or all
    // comments, has no clock of its own and counts as a frame script.
    clockOut = clock_.value_or(TouchScript::Clock::Frames);
    targetsOut = std::move(targets_);
    return steps;
  }

 private:
  // Past the bound, errors are counted but not stored. That happens in Finish, where the finger
  // check goes on through the remaining events.
  void AddError(int line, std::string message) {
    if (errors_.size() < TouchScript::kMaxListedErrors)
      errors_.push_back({line, std::move(message)});
    else
      ++unlisted_;
  }
  // Used while lines are being read: the error that fills the list also ends the reading. Finish
  // calls AddError instead, as it has no reading left to stop.
  void Fail(std::string message) {
    AddError(lineNo_, std::move(message));
    if (errors_.size() >= TouchScript::kMaxListedErrors && !stopped_) {
      stopped_ = true;
      stoppedByErrorsAt_ = lineNo_;
    }
  }

  void ReadLine(std::string_view line) {
    Tokens(line, tokens_);
    const auto& tokens = tokens_;
    if (tokens.empty()) return;

    // The moment.
    TouchScript::Clock lineClock;
    if (tokens[0] == "frame") {
      lineClock = TouchScript::Clock::Frames;
    } else if (tokens[0] == "time") {
      lineClock = TouchScript::Clock::Seconds;
    } else {
      return Fail(fmt::format("expected 'frame N' or 'time SECONDS' at the start, found '{}'", Quote(tokens[0])));
    }
    const bool frames = lineClock == TouchScript::Clock::Frames;
    // Guards tokens[1] and tokens[2] below, so it has to stay ahead of them.
    if (tokens.size() < 3)
      return Fail(fmt::format("expected '{} {} ACTION ...' with an action ({})", tokens[0], frames ? "N" : "SECONDS",
                              kActions));
    double moment = 0.0;
    if (frames) {
      const auto frame = ParseInt(tokens[1]);
      if (!frame || *frame < 1)
        return Fail(fmt::format("frame '{}' is not a whole number from 1 on", Quote(tokens[1])));
      moment = static_cast<double>(*frame);
    } else {
      const auto seconds = ParseNumber(tokens[1]);
      if (!seconds || *seconds < 0.0)
        return Fail(fmt::format("time '{}' is not a number of seconds from 0 on", Quote(tokens[1])));
      moment = *seconds;
    }
    // The first line with a valid moment fixes the clock, even if its action turns out to be bad;
    // its number is kept so that a later mismatch can point to it.
    if (!clock_) {
      clock_ = lineClock;
      clockLine_ = lineNo_;
    } else if (*clock_ != lineClock) {
      return Fail(
          fmt::format("this script times its events by {} (line {}); a script uses frame or time moments, not both",
                      *clock_ == TouchScript::Clock::Frames ? "frame" : "time", clockLine_));
    }

    // The action and its arguments.
    const std::string_view action = tokens[2];
    LineReader args(tokens, 3);
    const std::size_t before = pending_.size();
    // The events a line would make are counted before any is made, so that no line can run
    // past the bound (a swipe makes one per frame).
    auto room = [&](std::size_t events) {
      if (pending_.size() + events <= TouchScript::kMaxEvents) return true;
      Fail(fmt::format("the script makes more than {} events, the most one script may make; reading stopped here",
                       TouchScript::kMaxEvents));
      stopped_ = true;
      return false;
    };
    auto add = [&](double at, InputEventKind kind, int finger, glm::vec2 p, bool hasPosition = true,
                   std::int32_t target = -1) {
      pending_.push_back({lineNo_, at, InputEvent{kind, finger, p}, hasPosition, target});
    };
    if (action == "down" || action == "move" || action == "tap") {
      // Counting first lets a wrong number of arguments get the usage message instead of a
      // complaint about one missing value.
      if (args.Left() != 3) return Fail(fmt::format("'{}' takes a finger and a position: {} F X Y", action, action));
      const auto finger = args.Finger();
      const auto p = args.Position();
      if (finger && p && room(action == "tap" ? 2 : 1)) {
        if (action == "down") add(moment, InputEventKind::FingerDown, *finger, *p);
        if (action == "move") add(moment, InputEventKind::FingerMove, *finger, *p);
        if (action == "tap") {
          add(moment, InputEventKind::FingerDown, *finger, *p);
          // "frame 30 tap" goes down at 30 and up at 31. In a script timed in seconds both events
          // share one moment, and the stable sort keeps the down first.
          add(frames ? moment + 1.0 : moment, InputEventKind::FingerUp, *finger, *p);
        }
      }
    } else if (action == "tapui") {
      if (args.Left() != 2) return Fail("'tapui' takes a finger and an interface object's name or path: tapui F NAME");
      const auto finger = args.Finger();
      const std::string_view name = tokens[4];
      if (finger) {
        if (auto bad = BadTargetName(name); !bad.empty()) return Fail(std::move(bad));
        if (room(2)) {
          // The index is taken before the name is added, so it is the new entry's place. Names
          // aren't merged: two lines that tap the same object get an entry each.
          const auto target = static_cast<std::int32_t>(targets_.size());
          targets_.emplace_back(name);
          // The position is found when the down falls due; the up lifts the finger where it went down.
          add(moment, InputEventKind::FingerDown, *finger, glm::vec2(0.f), true, target);
          add(frames ? moment + 1.0 : moment, InputEventKind::FingerUp, *finger, glm::vec2(0.f), true, target);
        }
      }
    } else if (action == "up" || action == "cancel") {
      if (args.Left() != 1 && args.Left() != 3)
        return Fail(fmt::format("'{}' takes a finger and, if it moved, a position: {} F [X Y]", action, action));
      // Has to be read before Finger(), which takes a token and so lowers Left().
      const bool hasPosition = args.Left() == 3;
      const auto finger = args.Finger();
      // Without X Y a zero position stands in, so the test below passes; Finish replaces it
      // because hasPosition is false.
      const auto p = hasPosition ? args.Position() : std::optional<glm::vec2>(glm::vec2(0.f));
      if (finger && p && room(1))
        add(moment, action == "up" ? InputEventKind::FingerUp : InputEventKind::FingerCancel, *finger, *p, hasPosition);
    } else if (action == "swipe") {
      // The moves are spaced one per frame, which has no meaning on the seconds clock.
      if (!frames) return Fail("'swipe' needs a frame moment (frame N swipe F X0 Y0 X1 Y1 FRAMES)");
      if (args.Left() != 6)
        return Fail("'swipe' takes a finger, two positions and a frame count: swipe F X0 Y0 X1 Y1 FRAMES");
      const auto finger = args.Finger();
      const auto from = args.Position();
      const auto to = args.Position();
      const auto count = args.Frames();
      // The count is at most kMaxSwipeFrames by now, so neither the cast nor the + 2 (the down and
      // the up) can overflow.
      if (finger && from && to && count && room(static_cast<std::size_t>(*count) + 2)) {
        add(moment, InputEventKind::FingerDown, *finger, *from);
        for (std::int64_t k = 1; k <= *count; ++k) {
          // "frame 10 swipe 0 0 0 100 0 4" goes down at frame 10, moves to x = 25, 50, 75 and 100
          // at frames 11 to 14, and goes up at 15: six events.
          const float s = static_cast<float>(k) / static_cast<float>(*count);
          add(moment + static_cast<double>(k), InputEventKind::FingerMove, *finger, *from + (*to - *from) * s);
        }
        add(moment + static_cast<double>(*count + 1), InputEventKind::FingerUp, *finger, *to);
      }
    } else if (action == "key") {
      if (args.Left() != 1 || tokens[3] != "escape")
        return Fail("'key' takes the key that goes down: key escape (the back action)");
      // The key code travels in the event's id field, where touches carry the finger.
      if (room(1)) add(moment, InputEventKind::KeyDown, static_cast<int>(KeyCode::Escape), glm::vec2(0.f));
    } else if (action == "pause" || action == "resume") {
      if (args.Left() != 0) return Fail(fmt::format("'{}' takes nothing after it: frame N {}", action, action));
      if (room(1))
        add(moment, action == "pause" ? InputEventKind::AppPause : InputEventKind::AppResume, 0, glm::vec2(0.f));
    } else {
      return Fail(fmt::format("unknown action '{}' (expected {})", Quote(action), kActions));
    }
    // Argument errors surface here, after the branch has run. The branches add events only when
    // every argument has parsed, so a bad line leaves the queue as it found it.
    if (!args.error.empty()) {
      pending_.resize(before);
      Fail(std::move(args.error));
    }
  }

  int lineNo_ = 0;
  std::vector<std::string_view> tokens_;
  // Empty until a line has given a valid moment.
  std::optional<TouchScript::Clock> clock_;
  int clockLine_ = 0;
  std::vector<Pending> pending_;
  std::vector<std::string> targets_;
  std::vector<TouchScriptError::LineError> errors_;
  std::size_t unlisted_ = 0;
  bool stopped_ = false;
  // Line at which the full error list ended the reading; 0 if that didn't happen, also when the
  // event bound was what stopped it.
  int stoppedByErrorsAt_ = 0;
};

}  // namespace

// The base class is initialised before errors_, so JoinErrors reads the list before it is moved
// away.
TouchScriptError::TouchScriptError(const std::string& scriptName, std::vector<LineError> errors)
    : std::runtime_error(JoinErrors(scriptName, errors)), errors_(std::move(errors)) {}

TouchScript TouchScript::Parse(std::string_view text, std::string_view scriptName) {
  ScriptReader reader;
  std::size_t pos = 0;
  // With <= the text after the last '\n' is read too, even when it is empty; ReadLine ignores an
  // empty line. "a\nb" gives "a" and "b", then pos is 4, past the size of 3, and the loop ends.
  while (pos <= text.size() && !reader.Stopped()) {
    const std::size_t eol = std::min(text.find('\n', pos), text.size());
    reader.Line(text.substr(pos, eol - pos), false);
    pos = eol + 1;
  }
  TouchScript script;
  script.steps_ = reader.Finish(std::string(scriptName), script.clock_, script.targets_);
  return script;
}

TouchScript TouchScript::Load(const std::filesystem::path& path) {
  std::error_code ec;
  // Asked first because on some platforms a folder can be opened as a stream and fails only when
  // read. The error_code form doesn't throw, so a path that can't be examined falls through to the
  // open below.
  if (std::filesystem::is_directory(path, ec))
    throw TouchScriptError(path.string(), {{0, "is a folder, not a touch script file"}});
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TouchScriptError(path.string(), {{0, "cannot read the touch script file"}});
  ScriptReader reader;
  // A line is kept up to one byte past the bound (room for a '\r'); the rest of a longer line is
  // skipped unread.
  std::string line;
  bool cut = false;
  std::array<char, 64 * 1024> chunk{};
  while (!reader.Stopped() && in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The last read usually comes up short and sets the fail bit, yet its bytes count; gcount()
    // tells how many there are, and the loop ends only after they are used.
    const auto got = static_cast<std::size_t>(in.gcount());
    for (std::size_t i = 0; i < got && !reader.Stopped(); ++i) {
      const char ch = chunk[i];
      if (ch == '\n') {
        reader.Line(line, cut);
        line.clear();
        cut = false;
      } else if (line.size() <= kMaxLineBytes) {
        line.push_back(ch);
      } else {
        // Memory stays bounded however long the line is. The flag is needed because the kept part
        // could end in '\r', and with that removed it would pass the length check.
        cut = true;
      }
    }
  }
  // bad() means a real read error, unlike the end of the file. It is checked before the last line
  // is handed on, so a script that was only partly read is never accepted.
  if (in.bad()) throw TouchScriptError(path.string(), {{0, "cannot read the touch script file"}});
  // The last line may have no '\n'. After a final '\n' this passes an empty line, just as Parse
  // does.
  if (!reader.Stopped()) reader.Line(line, cut);
  TouchScript script;
  script.steps_ = reader.Finish(path.string(), script.clock_, script.targets_);
  return script;
}

// The text is a fmt format string: the arguments at the end fill the {} in order of appearance, so
// a new bound needs its argument at the matching place, and a literal brace would have to be
// doubled.
std::string TouchScript::HelpText() {
  return fmt::format(
      "Touch script (--touch-script FILE): timed touches for headless runs, one event per line;\n"
      "'#' starts a comment. Each line starts with its moment:\n"
      "  frame N ACTION ...        due at frame N (the first frame is 1)\n"
      "  time SECONDS ACTION ...   due at that real time since the start\n"
      "A script uses frame or time moments, not both. Positions are screen pixels with the origin at\n"
      "the bottom-left corner (the headless screen is {}x{}; a --screenshot run scales them from it\n"
      "to its smaller screen). Fingers are numbered 0 to {}; finger 0 also drives the mouse.\n"
      "Actions:\n"
      "  down F X Y                finger F touches the screen at (X, Y)\n"
      "  move F X Y                finger F moves to (X, Y)\n"
      "  up F [X Y]                finger F is lifted (where it last was if X Y are left out)\n"
      "  cancel F [X Y]            the system stops tracking finger F\n"
      "  tap F X Y                 down, and up again one frame later\n"
      "  tapui F NAME              a tap, as tap, at the centre of the first active interface object\n"
      "                            named NAME in the loaded scenes, found when the tap falls due.\n"
      "                            NAME (no spaces) is the object's name or a path of names ending in\n"
      "                            it, each earlier one an ancestor's in order, gaps allowed:\n"
      "                            ResultSuccess/ClaimButton is a ClaimButton anywhere below a\n"
      "                            ResultSuccess. When no such object is active and interactable at\n"
      "                            that moment, the line is logged and nothing is tapped\n"
      "  swipe F X0 Y0 X1 Y1 K     down at (X0, Y0), K frames of even moves to (X1, Y1), up on the\n"
      "                            frame after (frame moments only)\n"
      "  key escape                the Escape key goes down: the back action (the topmost window's\n"
      "                            close button, when it has one)\n"
      "  pause                     the application leaves the screen, as a phone's home button makes\n"
      "                            it: it loses focus, then pauses (frames go on)\n"
      "  resume                    the application comes back: it un-pauses, then regains focus\n"
      "Events of one moment apply in line order. A finger that goes down and up in one frame reports\n"
      "Began in that frame and Ended in the next. Example:\n"
      "  frame 30 down 0 200 400\n"
      "  frame 31 move 0 260 410\n"
      "  frame 40 up 0 260 410\n"
      "Bounds: a line has at most {} bytes; a script makes at most {} events (a tap or a tapui\n"
      "makes 2, a swipe of K frames K + 2, K at most {}); coordinates are within {} pixels of the\n"
      "origin. A script that breaks them is refused; the first {} bad lines are listed.\n",
      Screen::kDefaultWidth, Screen::kDefaultHeight, kMaxFinger, kMaxLineBytes, kMaxEvents, kMaxSwipeFrames,
      kMaxCoordinate, kMaxListedErrors);
}

}  // namespace platform
