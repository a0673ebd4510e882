// SPDX-License-Identifier: MIT
// The frame loop. One Engine exists at a time; it owns the scenes and runs each frame as:
//   1. time advances (both clocks by dt, game time scaled)
//   2. Input hooks
//   3. Start of components added since the last frame
//   4. fixed steps (game time, at most MaxFixedStepsPerFrame): component FixedUpdate, then
//      FixedUpdate hooks (container fixed ticks), then Physics hooks
//   5. component Update, then Update hooks (container ticks)
//   6. the main-thread queue (task continuations, worker-thread results)
//   7. Tween hooks
//   8. component LateUpdate, then LateUpdate hooks (container late ticks)
//   9. deferred destroys (with those whose delay ran out) and scene unloads
//  10. Render hooks
// Components run in the order they were added. Each repeated component hook has its own list
// of the components whose class overrides it (see Component.h); a component that goes leaves a
// hole in its lists, closed at the end of the frame, so that removing one costs the same
// however many there are.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Scene.h"
#include "platform/detail/FrameHooks.h"

namespace platform {

enum class FramePhase { Input, FixedUpdate, Physics, Update, Tweens, LateUpdate, Render };

using HookId = std::uint64_t;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that exists now; there must be one.
  static Engine& Current();
  static bool Exists();

  /// Runs one frame of length dt seconds (both clocks).
  void Step(float dt);
  /// Runs `frames` frames of dt each: the same as as many calls of Step(dt).
  void RunFrames(int frames, float dt);
  /// Steps until `done` is true (checked after each frame) or maxFrames ran; true when done.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, float dt);

  Scene& CreateScene(std::string name);
  Scene* FindScene(std::string_view name) const;
  std::vector<Scene*> Scenes() const;
  /// The scene new objects go to when none is named.
  Scene& ActiveScene() const;
  void SetActiveScene(Scene& scene);
  /// Destroys every object of the scene and removes it at the end of this frame.
  void UnloadScene(Scene& scene);
  /// The scene of objects that survive every scene load.
  Scene& PersistentScene() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& object);

  /// Destroys a game object (with its children) or a component at the end of the frame.
  void Destroy(Object& object);
  /// Destroys it at the end of the frame in which `delaySeconds` of game time (Time::DeltaTime,
  /// so it waits while the time scale is 0) have passed since this call. An object destroyed
  /// before then is simply gone; a delay of 0 or less is Destroy(object). A NaN delay is logged
  /// and taken as 0.
  void Destroy(Object& object, float delaySeconds);
  /// Runs pending destroys now (outside a frame: scene tear-down, tests).
  void FlushDestroys();

  /// Adds work to a phase of every frame; hooks of one phase run by `order`, then by age.
  HookId AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
  bool RemoveFrameHook(HookId id);

  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);
  /// Quit notices (components' OnApplicationQuit, Application::Quitting), then stops playing.
  void NotifyQuit();

  int MaxFixedStepsPerFrame = 8;
  bool IsInFrame() const { return inFrame_; }
  /// How many components the engine calls in a component phase (FixedUpdate, Update or
  /// LateUpdate; 0 for the others): those whose class overrides that hook, started or not.
  std::size_t HookedComponentCount(FramePhase phase) const;

 private:
  friend class GameObject;
  friend class Component;
  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  using ComponentList = detail::ComponentList;
  struct Listed {
    std::vector<Component*> items;  // registration order; null where one went
    std::size_t holes = 0;
  };
  void RunHooks(FramePhase phase);
  void StartPending();
  /// Hands the delayed destroys that are due to the end-of-frame destroy.
  void QueueDueDestroys();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  Listed& List(ComponentList which) { return lists_[static_cast<std::size_t>(which)]; }
  void Enlist(ComponentList which, Component& c);
  void Unlist(ComponentList which, Component& c);
  /// Closes the holes of every list, unless a list is being walked (then it waits for later).
  void CompactLists();
  /// Calls f on each started, active and enabled component of the list that stood when it began.
  template <class F>
  void ForEachLive(ComponentList which, F&& f);

  struct Hook {
    HookId id;
    FramePhase phase;
    int order;
    // Shared so a phase can hold on to the hooks it runs without copying the callables.
    std::shared_ptr<std::function<void()>> fn;
  };
  using HookRun = std::vector<std::pair<HookId, std::shared_ptr<std::function<void()>>>>;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Listed lists_[detail::kComponentListCount];
  std::vector<Ref<Object>> destroyQueue_;
  std::multimap<double, Ref<Object>> delayedDestroys_;  // by the game time they are due, then by call
  std::vector<Scene*> unloadQueue_;
  std::vector<Hook> hooks_;
  // The hooks of the phase being run, kept between frames so running them allocates nothing;
  // a phase run from inside a hook uses a list of its own.
  HookRun hookRun_;
  int hookDepth_ = 0;
  HookId nextHook_ = 1;
  double fixedAccumulator_ = 0.0;
  bool inFrame_ = false;
  int walking_ = 0;  // component lists being walked now (nested walks count each)
};

/// Shorthand for Engine::Current().Destroy(object).
void Destroy(Object& object);
/// Shorthand for Engine::Current().Destroy(object, delaySeconds).
void Destroy(Object& object, float delaySeconds);

}  // namespace platform
