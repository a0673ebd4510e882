// SPDX-License-Identifier: MIT
// Animator controllers and their clips, as read from the assets folder.
//
// A controller file ("Animators/Npc.controller.json") is one JSON object:
//
//   {
//     "parameters": [
//       {"name": "IsRunning", "type": "Bool", "default": false},      // Float, Int, Bool or Trigger
//       {"name": "Attack", "type": "Trigger"},                          // default: false / 0
//       {"name": "Variant", "type": "Int", "default": 1}
//     ],
//     "layers": [{
//       "name": "Base",                                                 // optional
//       "defaultState": "Idle",                                         // optional: the first state
//       "states": [
//         {"name": "Idle", "clip": "Animators/Clips/Idle.clip.json"},   // a clip file ...
//         {"name": "Swing", "speed": 1.5, "loop": false,                // speed: optional, 1; loop: the clip's
//          "clip": {"length": 1, "curves": [...]},                      // ... or a clip written inline
//          "behaviours": [{"$type": "SwingBehaviour"}]},                 // StateMachineBehaviours tags
//         {"name": "Rest"}                                              // no clip: a pass of 1 s
//       ],
//       "transitions": [                                                // checked in this order each frame
//         {"from": "Idle", "to": "Swing", "duration": 0.1,              // cross-fade seconds (optional, 0)
//          "conditions": [{"parameter": "Attack", "mode": "If"},
//                         {"parameter": "Variant", "mode": "Equals", "threshold": 1}]},
//         {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1},
//         {"from": "Any State", "to": "Rest", "canTransitionToSelf": false,
//          "conditions": [{"parameter": "IsRunning", "mode": "IfNot"}]}
//       ]
//     }]
//   }
//
// Condition modes by parameter type: Bool If / IfNot; Trigger If; Int Greater, Less, Equals,
// NotEqual; Float Greater, Less (against "threshold", default 0). All conditions of a transition
// must hold, and its exit time too when it has one. A taken transition consumes the triggers its
// conditions name. A transition with neither conditions nor an exit time would fire every frame:
// it is logged and left out. "canTransitionToSelf" (default false) lets a transition from "Any
// State" restart the state it leads to; a state's own transition to itself always may.
//
// Exit time is in normalised time (1 = the end of the first pass). A looping state's exit time
// below 1 comes round every pass: the transition may fire each time normalised time passes
// exitTime + n. A looping state's exit time of 1 or more is passed once. A state that does not
// loop holds its last pose and stays past its exit time, so such a transition fires in the first
// frame at or after it in which its conditions hold.
//
// A clip (inline, or a file "Animators/Clips/Swing.clip.json" holding the same object):
//
//   {
//     "length": 1,                 // seconds of one pass; optional: the last key's or event's time
//     "loop": false,               // optional
//     "curves": [{"path": "Torso/ArmL", "property": "localEulerAngles.x",
//                 "keys": [[0, 0], [0.4, -80], [1, 0]]}],                     // [time, value], linear
//     "events": [{"time": 0.4, "function": "Hit", "string": "", "float": 0, "int": 0}]
//   }
//
// "path" names a transform below the animator's object by child names ("" is the object itself);
// "property" is one of localPosition.x|y|z, localEulerAngles.x|y|z (degrees; localRotation.x|y|z
// is read as the same), localScale.x|y|z. A clip of length 0 (a still pose) times its state as a
// pass of 1 s, as a state without a clip does.
//
// Errors refuse the whole controller: the file cannot be read or parsed, a value of the wrong
// kind, a number that is not finite (NaN, infinities, or beyond the range of a float), a negative
// speed, duration, exit time, length or key time, a missing or repeated name, an unknown type,
// mode, property, state or parameter, a condition mode that does not fit its parameter, a clip
// that cannot be read. Each is logged as an error naming the file and the path of the bad key
// ("Animators/Npc.controller.json: layers[0].transitions[2].conditions[0].parameter: ..."), and
// then the controller is refused. A key nothing reads, or a behaviour tag that no class is
// registered under (yet), is a warning: the key is ignored, the behaviour left out of animators
// made while it is unknown. Loads are cached by file (refusals too), so each file is read and
// reported once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Animator.h"

namespace platform {

/// A transform property that a clip curve writes.
enum class AnimatedProperty : std::uint8_t {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerAnglesX,
  LocalEulerAnglesY,
  LocalEulerAnglesZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
};

struct AnimationClipCurve {
  std::string path;  // child names below the animator's object, "" for the object itself
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;  // the clip file's asset path, or "<controller file>: <state>" when inline
  float length = 1.f;
  bool loop = false;
  std::vector<AnimationClipCurve> curves;
  std::vector<AnimationEvent> events;  // by time

  /// The seconds a pass of a state playing this clip takes: the length, or 1 for a still pose.
  float PassLength() const { return length > 0.f ? length : 1.f; }
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;  // index into the controller's parameters
  float threshold = 0.f;
};

struct AnimatorStateTransition {
  static constexpr int kAnyState = -1;
  int source = kAnyState;  // state index in the layer, or kAnyState
  int destination = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.f;  // seconds of the cross-fade
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::shared_ptr<const AnimationClip> clip;  // null: nothing is written, a pass takes 1 s
  float speed = 1.f;
  bool loop = false;
  std::vector<std::string> behaviours;  // tags, in file order

  float PassLength() const { return clip ? clip->PassLength() : 1.f; }
};

struct AnimatorControllerLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> transitions;  // in file order
  int defaultState = 0;

  /// The index of the state with this name hash, or -1.
  int FindState(int nameHash) const;
};

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type{};
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;  // Bool and Trigger
};

/// An immutable state machine description, shared by every animator that plays it.
class AnimatorController {
 public:
  /// The controller in the file at `assetPath` (cached by file), or null when it is refused;
  /// every error is logged (see the file comment). Main thread.
  static std::shared_ptr<const AnimatorController> Load(std::string_view assetPath);
  /// A controller read from `text` (not cached; its assetPath is ""); `source` names it in log
  /// lines. Clip files it names are read through the cache. Null when refused.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view source);
  /// Forgets every cached controller and clip (the next load reads the files again).
  static void ClearCache();

  /// The asset path it was read from ("" for a controller built in code).
  std::string assetPath;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  /// The index of the parameter with this name hash, or -1.
  int FindParameter(int nameHash) const;
};

}  // namespace platform
