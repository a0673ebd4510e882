// SPDX-License-Identifier: MIT
#include "platform/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/BoundedJson.h"
#include "platform/Log.h"

namespace platform {
namespace {

using Json = TypedJson::Json;

// StateByName accepts this name as the source of a transition, and ReadState refuses it as the
// name of a state, so that the two meanings cannot collide.
constexpr std::string_view kAnyState = "Any State";
// The lower bound for numbers that may be negative. Note that numeric_limits<float>::min() would
// be the smallest positive normal float, not the lowest one, so the negated max is used.
constexpr float kLowest = -std::numeric_limits<float>::max();

// Load, LoadClip and ClearCache share this. The maps hold shared pointers, so a controller or clip
// that is still in use outlives its removal from here.
struct Cache {
  // By resolved file, so that a change of the assets folder never serves a file of the old one.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
  // LoadClip adds a clip once it has read without an error, so an entry found here is not null.
  // The controllers map differs: Load also stores a null for a controller that failed.
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
};

// The local static is built at the first call and then lives until the program exits.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Builds the key paths shown in messages: Join("layers[0]", "name") gives "layers[0].name", while
// an empty path, the document's root, gives just "name" without a leading dot.
std::string Join(std::string_view path, std::string_view key) {
  return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// Names an element of a list by its zero-based place, as in "states[2]" for the third state.
std::string Index(std::string_view path, std::size_t i) { return fmt::format("{}[{}]", path, i); }

/// Reads one document, logging each problem with the document's name and the key's path.
class Reader {
 public:
  // `source` is the document's name in messages. It is not opened or parsed here; the JSON is
  // passed to the read functions separately.
  explicit Reader(std::string source) : source_(std::move(source)) {}

  const std::string& Source() const { return source_; }
  // The count decides the outcome: LoadClip and ReadController refuse the whole document unless it
  // is zero. The read functions can therefore log a problem and carry on, so that one load reports
  // as many problems as possible.
  int Errors() const { return errors_; }

  // Use this for anything that must stop the document from loading, since it raises the count. An
  // empty path means the document as a whole and is left out of the message.
  void Error(std::string_view path, std::string_view message) {
    ++errors_;
    if (path.empty())
      Log::Error("{}: {}", source_, message);
    else
      Log::Error("{}: {}: {}", source_, path, message);
  }
  // Does not touch the error count, so a document with nothing but warnings still loads.
  void Warning(std::string_view path, std::string_view message) const {
    Log::Warning("{}: {}: {}", source_, path, message);
  }

  /// Warns about the keys of `object` that are not in `known`.
  void Keys(const Json& object, std::string_view path, std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object.items())
      if (std::find(known.begin(), known.end(), key) == known.end())
        Warning(Join(path, key), "no such setting; it is ignored");
  }

  /// The member `key` of `object` when it is there and of the kind `ok` accepts; null (and an
  /// error when it is there but of another kind) otherwise.
  template <class Ok>
  const Json* Member(const Json& object, std::string_view path, std::string_view key, Ok ok, std::string_view kind) {
    // An absent key gives null silently. A key that is present with the value null is still an
    // error unless `ok` accepts null, so writing null is not a way of asking for the default.
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!ok(*it)) {
      Error(Join(path, key), fmt::format("expected {}, found {}", kind, Describe(*it)));
      return nullptr;
    }
    // The pointer refers into `object`, so it is valid only while the document lives and is not
    // changed.
    return &*it;
  }

  const Json* Object(const Json& object, std::string_view path, std::string_view key) {
    return Member(
        object, path, key, [](const Json& j) { return j.is_object(); }, "an object");
  }
  const Json* Array(const Json& object, std::string_view path, std::string_view key) {
    return Member(
        object, path, key, [](const Json& j) { return j.is_array(); }, "a list");
  }

  // Leaves `out` alone when the key is absent or of the wrong kind, so callers put the default in
  // `out` beforehand.
  void Bool(const Json& object, std::string_view path, std::string_view key, bool& out) {
    if (const Json* j = Member(
            object, path, key, [](const Json& v) { return v.is_boolean(); }, "true or false"))
      out = j->get<bool>();
  }

  /// A string member; `required` ones that are missing are an error.
  bool String(const Json& object, std::string_view path, std::string_view key, std::string& out, bool required) {
    const Json* j = Member(
        object, path, key, [](const Json& v) { return v.is_string(); }, "a string");
    if (j) {
      out = j->get<std::string>();
      return true;
    }
    // Member has already reported a value of the wrong kind, so the key is looked up again to
    // report "is missing" only when it really is absent.
    if (required && !object.contains(key)) Error(Join(path, key), "is missing");
    return false;
  }

  /// A finite float of at least `min`; true when it was there and good.
  bool Number(const Json& value, std::string_view path, float& out, float min) {
    if (!value.is_number()) {
      // JSON has no literal for these values, so they can turn up as strings. They get the message
      // about finite numbers instead of the one about a wrong kind.
      if (value.is_string() && IsNonFiniteText(value.get_ref<const std::string&>()))
        Error(path, fmt::format("{} is not a finite number", value.dump()));
      else
        Error(path, fmt::format("expected a number, found {}", Describe(value)));
      return false;
    }
    const double d = value.get<double>();
    // The check is made on the double, before narrowing. For example 1e39 is finite as a double
    // but is over the largest float, about 3.4e38, and has to be refused before the cast below.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
      Error(path, fmt::format("{} is not a finite number", value.dump()));
      return false;
    }
    if (d < min) {
      Error(path, fmt::format("{} is below {}", value.dump(), min));
      return false;
    }
    // Reached only when every check has passed, so after a failure `out` still holds what the
    // caller put there.
    out = static_cast<float>(d);
    return true;
  }
  // An absent key returns false without an error and keeps the default in `out`. A caller that
  // requires the number has to report its absence itself, as ReadEvent does for "time".
  bool Number(const Json& object, std::string_view path, std::string_view key, float& out, float min = kLowest) {
    const auto it = object.find(key);
    return it != object.end() && Number(*it, Join(path, key), out, min);
  }

  bool Integer(const Json& value, std::string_view path, int& out) {
    float f = 0.f;
    // Number is called for its checks and messages; the float it yields is thrown away.
    if (!Number(value, path, f, kLowest)) return false;
    // The value is taken again as a double because a float cannot hold every int: 16777217 would
    // come back as 16777216. A double holds each 32-bit int exactly.
    const double d = value.get<double>();
    // 3.0 passes as a whole number and 3.5 does not. The range is tested before the cast because
    // converting an out-of-range double to int is undefined behaviour; 2147483648 is refused here.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
      Error(path, fmt::format("{} is not a whole number in the range of an int", value.dump()));
      return false;
    }
    out = static_cast<int>(d);
    return true;
  }

 private:
  static bool IsNonFiniteText(const std::string& s) { return s == "NaN" || s == "Infinity" || s == "-Infinity"; }
  static std::string Describe(const Json& j) {
    if (j.is_string()) return fmt::format("the string {}", j.dump());
    if (j.is_boolean()) return j.dump();
    if (j.is_null()) return "null";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return fmt::format("the number {}", j.dump());
  }

  std::string source_;
  int errors_ = 0;
};

// ---- Clips -------------------------------------------------------------------------------

constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 12> kProperties{{
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localEulerAngles.x", AnimatedProperty::LocalEulerAnglesX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerAnglesY},
    {"localEulerAngles.z", AnimatedProperty::LocalEulerAnglesZ},
    {"localRotation.x", AnimatedProperty::LocalEulerAnglesX},
    {"localRotation.y", AnimatedProperty::LocalEulerAnglesY},
    {"localRotation.z", AnimatedProperty::LocalEulerAnglesZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
}};

// Keys joined by straight lines: each segment's tangents are its slope.
AnimationCurve LinearCurve(std::vector<Keyframe> keys) {
  // The segments below need keys in order of time, while the document may list them in any order.
  // The sort is stable, so keys at the same time stay in the order they were written.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Comparing i + 1 with the size also covers lists of no key or one key, where size() - 1 would
  // wrap round for an empty list.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const float dt = keys[i + 1].time - keys[i].time;
    // Keys (0, 0) and (2, 10) give a slope of 10 / 2 = 5, stored as the first key's out tangent
    // and the second key's in tangent. Two keys at the same time get a slope of 0 instead of a
    // division by zero.
    const float slope = dt > 0.f ? (keys[i + 1].value - keys[i].value) / dt : 0.f;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return AnimationCurve(std::move(keys));
}

// Adds one curve to `clip` and raises `lastTime` to the latest key time seen, which ReadClip uses
// as the clip's default length. Problems are logged through `r`; there is no return value because
// the caller looks at the error count.
void ReadCurve(const Json& j, const std::string& path, Reader& r, AnimationClip& clip, float& lastTime) {
  if (!j.is_object()) return r.Error(path, "expected an object");
  r.Keys(j, path, {"path", "property", "keys"});
  AnimationClipCurve curve;
  r.String(j, path, "path", curve.path, false);
  std::string property;
  if (r.String(j, path, "property", property, true)) {
    // localRotation is accepted as a second spelling of localEulerAngles: both lead to the same
    // properties, so their values are treated alike.
    const auto it = std::find_if(kProperties.begin(), kProperties.end(), [&](auto& p) { return p.first == property; });
    if (it == kProperties.end())
      r.Error(Join(path, "property"),
              fmt::format("unknown property \"{}\" (localPosition, localEulerAngles, localRotation or localScale, "
                          "then .x, .y or .z)",
                          property));
    else
      curve.property = it->second;
  }
  const Json* keys = r.Array(j, path, "keys");
  if (!keys) {
    // Array returns null both for an absent list and for a value of another kind. The latter is
    // already reported, so only absence is reported here.
    if (!j.contains("keys")) r.Error(Join(path, "keys"), "is missing");
    return;
  }
  if (keys->empty()) return r.Error(Join(path, "keys"), "a curve needs at least one key");
  std::vector<Keyframe> frames;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const std::string at = Index(Join(path, "keys"), i);
    const Json& key = (*keys)[i];
    // A key is exactly a pair such as [0.5, 3]. A bad one is skipped so that the remaining keys
    // are still checked; the logged error refuses the clip in the end.
    if (!key.is_array() || key.size() != 2) {
      r.Error(at, "expected [time, value]");
      continue;
    }
    Keyframe k;
    // Times start at 0 and values may be negative. The value is not checked when the time is bad,
    // because && stops at the first failure.
    if (r.Number(key[0], at + "[0]", k.time, 0.f) && r.Number(key[1], at + "[1]", k.value, kLowest)) {
      lastTime = std::max(lastTime, k.time);
      frames.push_back(k);
    }
  }
  curve.curve = LinearCurve(std::move(frames));
  clip.curves.push_back(std::move(curve));
}

void ReadEvent(const Json& j, const std::string& path, Reader& r, AnimationClip& clip, float& lastTime) {
  if (!j.is_object()) return r.Error(path, "expected an object");
  r.Keys(j, path, {"time", "function", "string", "float", "int"});
  AnimationEvent event;
  // The Number overload below is silent about an absent key, and an event without a time is an
  // error.
  if (!j.contains("time")) r.Error(Join(path, "time"), "is missing");
  if (r.Number(j, path, "time", event.time, 0.f)) lastTime = std::max(lastTime, event.time);
  // String accepts an empty string as present, so the empty name needs a check of its own.
  if (r.String(j, path, "function", event.functionName, true) && event.functionName.empty())
    r.Error(Join(path, "function"), "is empty");
  r.String(j, path, "string", event.stringParameter, false);
  r.Number(j, path, "float", event.floatParameter);
  if (auto it = j.find("int"); it != j.end()) r.Integer(*it, Join(path, "int"), event.intParameter);
  clip.events.push_back(std::move(event));
}

// Serves both clip files and clips written inside a state. For an inline clip `r` is the
// controller's own reader, so an error in the clip refuses the controller. The result can be
// non-null although errors were logged, so the caller must check the count.
std::shared_ptr<AnimationClip> ReadClip(const Json& j, const std::string& path, Reader& r, std::string name) {
  if (!j.is_object()) {
    r.Error(path, "expected a clip object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  r.Keys(j, path, {"length", "loop", "curves", "events"});
  r.Bool(j, path, "loop", clip->loop);
  float lastTime = 0.f;
  if (const Json* curves = r.Array(j, path, "curves"))
    for (std::size_t i = 0; i < curves->size(); ++i)
      ReadCurve((*curves)[i], Index(Join(path, "curves"), i), r, *clip, lastTime);
  if (const Json* events = r.Array(j, path, "events"))
    for (std::size_t i = 0; i < events->size(); ++i)
      ReadEvent((*events)[i], Index(Join(path, "events"), i), r, *clip, lastTime);
  // Without a "length" the clip ends at its last key or event. Curves and events must be read
  // first, as they raise lastTime: keys up to 1.5 s and an event at 2 s give a length of 2. Number
  // then overwrites this only with a valid value.
  clip->length = lastTime;
  r.Number(j, path, "length", clip->length, 0.f);
  // An explicit length may be shorter than the curves, but an event past the end is an error. This
  // runs before the sort because `i` is used to point at the event in the document, and sorting
  // would change the places.
  for (std::size_t i = 0; i < clip->events.size(); ++i)
    if (clip->events[i].time > clip->length)
      r.Error(Join(Index(Join(path, "events"), i), "time"),
              fmt::format("{} is after the end of the clip ({} s)", clip->events[i].time, clip->length));
  // Leaves the events in order of time. The stable sort keeps events of the same time in the order
  // they were written.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

/// The clip file at `assetPath`, cached by file; null (with an error at `path` of `owner`) when it
/// cannot be had.
std::shared_ptr<const AnimationClip> LoadClip(const std::string& assetPath, const std::string& path, Reader& owner) {
  std::string key;
  try {
    // Normalising makes different spellings of one path, such as "a/../b" and "b", share a cache
    // entry.
    key = Assets::Resolve(assetPath).lexically_normal().string();
  } catch (const AssetError& e) {
    owner.Error(path, e.what());
    return nullptr;
  }
  auto& clips = TheCache().clips;
  if (auto it = clips.find(key); it != clips.end()) return it->second;
  Json doc;
  try {
    // Reading and parsing fail with different exceptions, so std::exception is caught to turn
    // either into an error of the document that refers to the clip.
    doc = ParseBoundedJson(Assets::ReadText(assetPath));
  } catch (const std::exception& e) {
    owner.Error(path, fmt::format("the clip '{}' cannot be read: {}", assetPath, e.what()));
    return nullptr;
  }
  // The clip file gets a reader of its own, so its problems are logged under the clip's name and
  // with paths inside that file. The owner then receives a single error at the place that refers
  // to the clip, which refuses the owner too.
  Reader reader(assetPath);
  std::shared_ptr<AnimationClip> clip = ReadClip(doc, "", reader, assetPath);
  if (reader.Errors() > 0 || !clip) {
    owner.Error(path, fmt::format("the clip '{}' has errors", assetPath));
    return nullptr;
  }
  // A failed clip has returned before this point and is not stored, so the next reference to it
  // reads the file again.
  clips.emplace(std::move(key), clip);
  return clip;
}

// ---- Controllers -------------------------------------------------------------------------

constexpr std::array<std::pair<std::string_view, AnimatorControllerParameterType>, 4> kTypes{{
    {"Float", AnimatorControllerParameterType::Float},
    {"Int", AnimatorControllerParameterType::Int},
    {"Bool", AnimatorControllerParameterType::Bool},
    {"Trigger", AnimatorControllerParameterType::Trigger},
}};

// The names are matched exactly, including case. ReadCondition also uses ModeFits to decide which
// of them suit a parameter's type.
constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kModes{{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

// Gives the spelling used in the document, for messages.
std::string_view TypeName(AnimatorControllerParameterType type) {
  for (const auto& [name, t] : kTypes)
    if (t == type) return name;
  return "?";
}

// Tells whether a condition's mode makes sense for the type of its parameter. A Trigger can be
// tested only for being set, and a Float only with Greater or Less: "Equals" is for Int.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorControllerParameterType::Bool:
      return mode == M::If || mode == M::IfNot;
    case AnimatorControllerParameterType::Trigger:
      return mode == M::If;
    case AnimatorControllerParameterType::Int:
      return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    case AnimatorControllerParameterType::Float:
      return mode == M::Greater || mode == M::Less;
  }
  // Reached only for a value outside the enumerators above.
  return false;
}

// Appends one parameter to `c`. Conditions later refer to parameters by their index in this list,
// so the order here is the order of the indices.
void ReadParameter(const Json& j, const std::string& path, Reader& r, AnimatorController& c) {
  if (!j.is_object()) return r.Error(path, "expected an object");
  r.Keys(j, path, {"name", "type", "default"});
  AnimatorControllerParameter p;
  if (r.String(j, path, "name", p.name, true) && p.name.empty()) r.Error(Join(path, "name"), "is empty");
  p.nameHash = Animator::StringToHash(p.name);
  std::string type;
  if (r.String(j, path, "type", type, true)) {
    const auto it = std::find_if(kTypes.begin(), kTypes.end(), [&](auto& t) { return t.first == type; });
    if (it == kTypes.end())
      r.Error(Join(path, "type"), fmt::format("unknown type \"{}\" (Float, Int, Bool or Trigger)", type));
    else
      p.type = it->second;
  }
  // The type has to be known by now, since it decides how "default" is read: 1 is good for an Int
  // but an error for a Bool, which needs true or false. A Trigger keeps its default in the same
  // field as a Bool.
  if (auto it = j.find("default"); it != j.end()) {
    const std::string at = Join(path, "default");
    switch (p.type) {
      case AnimatorControllerParameterType::Float:
        r.Number(*it, at, p.defaultFloat, kLowest);
        break;
      case AnimatorControllerParameterType::Int:
        r.Integer(*it, at, p.defaultInt);
        break;
      case AnimatorControllerParameterType::Bool:
      case AnimatorControllerParameterType::Trigger:
        r.Bool(j, path, "default", p.defaultBool);
        break;
    }
  }
  // Lookups go by hash alone, so two names with the same hash could not be told apart and
  // FindParameter would always return the first. That makes a clash between different names as
  // much an error as a repeated name. Unnamed parameters are skipped, having been reported above.
  if (!p.name.empty())
    for (const auto& other : c.parameters)
      if (other.nameHash == p.nameHash) {
        r.Error(Join(path, "name"), other.name == p.name
                                        ? fmt::format("a second parameter \"{}\"", p.name)
                                        : fmt::format("\"{}\" hashes as \"{}\" does", p.name, other.name));
        return;
      }
  c.parameters.push_back(std::move(p));
}

void ReadState(const Json& j, const std::string& path, Reader& r, AnimatorControllerLayer& layer) {
  if (!j.is_object()) return r.Error(path, "expected an object");
  r.Keys(j, path, {"name", "clip", "speed", "loop", "behaviours"});
  AnimatorState s;
  if (r.String(j, path, "name", s.name, true)) {
    if (s.name.empty()) r.Error(Join(path, "name"), "is empty");
    if (s.name == kAnyState) r.Error(Join(path, "name"), "\"Any State\" names every state in transitions");
  }
  s.nameHash = Animator::StringToHash(s.name);
  if (auto it = j.find("clip"); it != j.end()) {
    const std::string at = Join(path, "clip");
    // A string is a clip file, shared through the cache. An object is a clip of this state alone,
    // named after the document and the state, since it has no file of its own.
    if (it->is_string())
      s.clip = LoadClip(it->get<std::string>(), at, r);
    else if (it->is_object())
      s.clip = ReadClip(*it, at, r, fmt::format("{}: {}", r.Source(), s.name));
    else
      r.Error(at, "expected a clip object or the asset path of a clip file");
  }
  // The clip's setting is the default and the state's own "loop" overrides it, so the clip must be
  // read first. A state without a clip starts from false.
  s.loop = s.clip && s.clip->loop;
  r.Bool(j, path, "loop", s.loop);
  r.Number(j, path, "speed", s.speed, 0.f);
  if (const Json* behaviours = r.Array(j, path, "behaviours"))
    for (std::size_t i = 0; i < behaviours->size(); ++i) {
      const std::string at = Index(Join(path, "behaviours"), i);
      const Json& b = (*behaviours)[i];
      if (!b.is_object()) {
        r.Error(at, "expected {\"$type\": tag}");
        continue;
      }
      r.Keys(b, at, {"$type"});
      std::string tag;
      // String has already logged why the tag is unusable, so the loop simply goes on to the next
      // behaviour.
      if (!r.String(b, at, "$type", tag, true)) continue;
      // This is only a warning and the tag is still kept below, because a class may be registered
      // after the controller has been loaded.
      if (!StateMachineBehaviours::IsRegistered(tag))
        r.Warning(Join(at, "$type"),
                  fmt::format("no behaviour class is registered as \"{}\"; animators made before it is are left "
                              "without it",
                              tag));
      s.behaviours.push_back(std::move(tag));
    }
  // The same rule as for parameters, but within one layer: another layer may have a state of the
  // same name.
  if (!s.name.empty())
    for (const auto& other : layer.states)
      if (other.nameHash == s.nameHash) {
        r.Error(Join(path, "name"), other.name == s.name
                                        ? fmt::format("a second state \"{}\"", s.name)
                                        : fmt::format("\"{}\" hashes as \"{}\" does", s.name, other.name));
        return;
      }
  layer.states.push_back(std::move(s));
}

// Adds the condition to `t` only when its parameter and mode are both known and fit each other.
// All of the controller's parameters must have been read by now, because the name is turned into
// an index here.
void ReadCondition(const Json& j, const std::string& path, Reader& r, const AnimatorController& c,
                   AnimatorStateTransition& t) {
  if (!j.is_object()) return r.Error(path, "expected an object");
  r.Keys(j, path, {"parameter", "mode", "threshold"});
  AnimatorCondition condition;
  std::string name;
  std::string mode;
  bool ok = true;
  if (r.String(j, path, "parameter", name, true)) {
    condition.parameter = c.FindParameter(Animator::StringToHash(name));
    if (condition.parameter < 0) {
      r.Error(Join(path, "parameter"), fmt::format("no parameter \"{}\"", name));
      ok = false;
    }
  } else {
    ok = false;
  }
  if (r.String(j, path, "mode", mode, true)) {
    const auto it = std::find_if(kModes.begin(), kModes.end(), [&](auto& m) { return m.first == mode; });
    if (it == kModes.end()) {
      r.Error(Join(path, "mode"),
              fmt::format("unknown mode \"{}\" (If, IfNot, Greater, Less, Equals or NotEqual)", mode));
      ok = false;
    } else {
      condition.mode = it->second;
      // `ok` is false when the parameter was not found, and its index is then negative. Testing it
      // first keeps the lookups in c.parameters within range.
      if (ok && !ModeFits(condition.mode, c.parameters[condition.parameter].type)) {
        r.Error(Join(path, "mode"), fmt::format("\"{}\" does not fit the {} parameter \"{}\"", mode,
                                                TypeName(c.parameters[condition.parameter].type), name));
        ok = false;
      }
    }
  } else {
    ok = false;
  }
  r.Number(j, path, "threshold", condition.threshold);
  if (ok) t.conditions.push_back(condition);
}

// Turns a state's name into its index in the layer, so the layer's states must have been read.
// Returns -2 after logging an error. `anyState` is true only for "from": a transition can start at
// any state but must end at a particular one.
int StateByName(const AnimatorControllerLayer& layer, const Json& j, const std::string& path, std::string_view key,
                Reader& r, bool anyState) {
  std::string name;
  if (!r.String(j, path, key, name, true)) return -2;
  if (anyState && name == kAnyState) return AnimatorStateTransition::kAnyState;
  const int index = layer.FindState(Animator::StringToHash(name));
  if (index < 0) r.Error(Join(path, key), fmt::format("no state \"{}\" in the layer", name));
  // FindState's -1 becomes -2 because ReadTransition lets a source of -1 through.
  return index < 0 ? -2 : index;
}

// Called after all states of the layer are read, so a transition may name states in any order.
// Every setting is checked before anything is dropped, so that a wrong name does not hide other
// errors.
void ReadTransition(const Json& j, const std::string& path, Reader& r, const AnimatorController& c,
                    AnimatorControllerLayer& layer) {
  if (!j.is_object()) return r.Error(path, "expected an object");
  r.Keys(j, path, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
  AnimatorStateTransition t;
  t.source = StateByName(layer, j, path, "from", r, true);
  t.destination = StateByName(layer, j, path, "to", r, false);
  r.Bool(j, path, "hasExitTime", t.hasExitTime);
  r.Number(j, path, "exitTime", t.exitTime, 0.f);
  r.Number(j, path, "duration", t.duration, 0.f);
  r.Bool(j, path, "canTransitionToSelf", t.canTransitionToSelf);
  const Json* conditions = r.Array(j, path, "conditions");
  if (conditions)
    for (std::size_t i = 0; i < conditions->size(); ++i)
      ReadCondition((*conditions)[i], Index(Join(path, "conditions"), i), r, c, t);
  // A name that could not be resolved has been logged and refuses the controller, so no transition
  // with a bad index is stored.
  if (t.source < -1 || t.destination < 0) return;
  // The list in the document is tested as well as the conditions kept. If conditions were written
  // but all were bad, their errors are already logged and this warning would mislead.
  if (t.conditions.empty() && !t.hasExitTime && (!conditions || conditions->empty())) {
    r.Warning(path, "a transition with neither conditions nor an exit time would fire every frame; it is left out");
    return;
  }
  layer.transitions.push_back(std::move(t));
}

// Reads the states, then the default state, then the transitions, as the last two look up states
// by name. `c` must already hold the parameters, which the conditions need.
void ReadLayer(const Json& j, const std::string& path, Reader& r, AnimatorController& c) {
  if (!j.is_object()) return r.Error(path, "expected an object");
  r.Keys(j, path, {"name", "defaultState", "states", "transitions"});
  AnimatorControllerLayer layer;
  r.String(j, path, "name", layer.name, false);
  const Json* states = r.Array(j, path, "states");
  if (!states || states->empty()) {
    // Reports an empty or absent list; one of the wrong kind has been reported by Array.
    if (states || !j.contains("states")) r.Error(Join(path, "states"), "a layer needs a state");
    return;
  }
  for (std::size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], Index(Join(path, "states"), i), r, layer);
  if (j.contains("defaultState")) {
    const int index = StateByName(layer, j, path, "defaultState", r, false);
    // A name that was not found leaves the layer's initial value, and StateByName has logged the
    // error.
    if (index >= 0) layer.defaultState = index;
  }
  if (const Json* transitions = r.Array(j, path, "transitions"))
    for (std::size_t i = 0; i < transitions->size(); ++i)
      ReadTransition((*transitions)[i], Index(Join(path, "transitions"), i), r, c, layer);
  c.layers.push_back(std::move(layer));
}

// Returns a complete controller or null, never one with parts missing because of errors. It also
// logs the final refusal with the number of errors, including those `r` had counted before the
// call.
std::shared_ptr<const AnimatorController> ReadController(const Json& doc, Reader& r, std::string assetPath) {
  if (!doc.is_object()) {
    r.Error("", "the document is not a JSON object");
  } else {
    auto c = std::make_shared<AnimatorController>();
    c->assetPath = std::move(assetPath);
    r.Keys(doc, "", {"parameters", "layers"});
    // Parameters come before layers, wherever they stand in the document, because conditions are
    // resolved to parameter indices while the layers are read.
    if (const Json* parameters = r.Array(doc, "", "parameters"))
      for (std::size_t i = 0; i < parameters->size(); ++i)
        ReadParameter((*parameters)[i], Index("parameters", i), r, *c);
    const Json* layers = r.Array(doc, "", "layers");
    if (layers && !layers->empty())
      for (std::size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], Index("layers", i), r, *c);
    else if (layers || !doc.contains("layers"))
      r.Error("layers", "a controller needs a layer");
    if (r.Errors() == 0) return c;
  }
  Log::Error("{}: the animator controller is refused ({} error{})", r.Source(), r.Errors(), r.Errors() == 1 ? "" : "s");
  return nullptr;
}

std::shared_ptr<const AnimatorController> ParseText(std::string_view text, std::string source, std::string assetPath) {
  Reader reader(std::move(source));
  Json doc;
  try {
    doc = ParseBoundedJson(text);
  } catch (const std::exception& e) {
    reader.Error("", e.what());
    // An empty Json is null and not an object, so this takes the refusing path of ReadController,
    // which logs the summary and returns null.
    return ReadController(Json(), reader, {});
  }
  return ReadController(doc, reader, std::move(assetPath));
}

}  // namespace

// Returns the index of the first state with this hash, or -1. ReadState keeps hashes unique within
// a layer, so in a loaded controller there is no second match.
int AnimatorControllerLayer::FindState(int nameHash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// Returns -1 when no parameter has this hash; callers must check before using the result as an
// index.
int AnimatorController::FindParameter(int nameHash) const {
  // Controllers have a handful of parameters: a scan of their hashes beats any map.
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// Returns null after logging when the controller cannot be had, and does not let an AssetError
// escape. Calls for the same file share one controller until ClearCache.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view assetPath) {
  std::string key;
  try {
    key = Assets::Resolve(assetPath).lexically_normal().string();
  } catch (const AssetError& e) {
    Log::Error("Animator controller '{}' is refused: {}", assetPath, e.what());
    return nullptr;
  }
  auto& controllers = TheCache().controllers;
  // The entry may be null: a controller that failed before is refused again without reading the
  // file or logging a second time.
  if (auto it = controllers.find(key); it != controllers.end()) return it->second;
  std::shared_ptr<const AnimatorController> controller;
  std::string text;
  bool read = true;
  try {
    text = Assets::ReadText(assetPath);
  } catch (const AssetError& e) {
    Log::Error("{}: the animator controller cannot be read: {}", assetPath, e.what());
    read = false;
  }
  if (read) controller = ParseText(text, std::string(assetPath), std::string(assetPath));
  // Failures to read or parse are stored too, so a corrected file is picked up only after
  // ClearCache. A path that could not be resolved has returned earlier, as there is no key to
  // store it under.
  controllers.emplace(std::move(key), controller);
  return controller;
}

// Bypasses the controller cache and leaves assetPath empty; `source` serves only for messages and
// the names of inline clips. Clip files that the text refers to still go through the clip cache.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source) {
  return ParseText(text, std::string(source), {});
}

// Both maps are cleared together because a cached controller holds its clips: dropping the clips
// alone would leave Load handing out controllers with the old ones. Controllers already handed out
// stay valid and unchanged.
void AnimatorController::ClearCache() {
  TheCache().controllers.clear();
  TheCache().clips.clear();
}

}  // namespace platform
