// SPDX-License-Identifier: MIT
// Loading and unloading scenes from files, and the list of open scenes. Main thread.
//
// A scene named N is the file "Scenes/N.scene.json" under the assets folder;
// "Scenes/BuildSettings.json" lists the scenes in build order ({"scenes": ["Splash", ...]}), the
// first being the start scene. A scene file:
//
//   {
//     "context": {                                  // optional: the scene's SceneContext
//       "id": "context", "name": "SceneContext",    // both optional
//       "contractNames": ["GameContext"],
//       "parentContractName": "GameContext",        // optional; default: the project context
//       "installers": [                             // run in this order
//         {"$type": "Installers.GameSceneInstaller", "settings": "Settings/Game.json",
//          "preview": {"$ref": "preview"}},
//         {"$ref": "hud", "component": "UI.HudInstaller"}  // a MonoInstaller of the file
//       ]
//     },
//     "objects": [
//       {"id": "player", "name": "Player", "tag": "Player", "layer": 8, "active": true,
//        "parent": "level", "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//        "components": [
//          {"$type": "Game.PlayerView", "$enabled": true, "speed": 2.5,
//           "target": {"$ref": "enemy"}, "weapon": {"$ref": "gun", "component": "Game.Gun"},
//           "settings": "Settings/Player.json"}
//        ]}
//     ]
//   }
//
// Every key is optional ("name" defaults to "GameObject", "tag" to "Untagged", "active" to true).
// Vectors are [x, y, z] (colours [r, g, b, a]), enums their names; rotation is local Euler
// degrees. A component's fields are read through the field registry (TypedJson.h), and a key
// that no field takes is logged as a warning naming the file, object and component; a Ref<T> or
// T* field is null or
// {"$ref": "<object id>"} (the object itself, or its first component that fits the field;
// "component": "<tag>" picks one), an AssetRef<T> field is the asset's path. Component and
// installer tags must be registered (ComponentRegistry, InstallerRegistry).
//
// An object entry may place an object template instead: {"id": "guard", "template":
// "Game/Characters/Guard", "parent": "level", "position": [0, 0, 8], "overrides": [{"object":
// "head", "component": "Game.Hat", "values": {"size": 2}}]}. The template's objects become
// objects of the file: its root takes the entry's id and whatever of name, tag, layer, active,
// parent and pose the entry gives; its other objects get the ids "guard/<id in the template>"
// (so the file can refer into the instance); references inside the template stay inside the
// instance; an override merges values over one component's ("object" names an id of the
// template, the root when absent). Templates may place templates, at most 8 deep, never
// themselves.
//
// Building a scene: the context's object comes first (so its services are disposed before the
// other objects are destroyed), then every object of the file, all inactive in effect; field
// values and references are set; IBeforeContextRun components are called; the context installs,
// injects the scene's components, makes its created-at-once singles and initialises; then the
// objects take their active flags, so that Awake and OnEnable find their injections done. Start
// runs at the next frame. A file that cannot be built fails its load with a message naming the
// file and the object, and nothing of it stays.
//
// Timing, in frames (deterministic: counted, never clocked). A load asked for in frame F (or
// between frames F and F+1) reads the file in frame F+1, reaches progress 0.3, 0.6 and 0.9 in
// frames F+1..F+3, activates in the first later frame in which AllowSceneActivation is true
// (single mode: the open scenes are unloaded first, in that frame), and is done one frame after
// activation. An unload is done at the end of the frame whose destroys remove the scene's objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsyncOperation.h"
#include "platform/Event.h"
#include "platform/LoadSceneMode.h"
#include "platform/Scene.h"

namespace platform {

class SceneManager {
 public:
  /// Frames a load spends before it can activate.
  static constexpr int kLoadingFrames = 3;
  /// Progress of a load that waits for activation.
  static constexpr float kReadyProgress = 0.9f;

  /// "Scenes/<name>.scene.json".
  static std::string ScenePath(std::string_view name);
  /// True when the scene's file exists.
  static bool Exists(std::string_view name);
  /// The scenes of the build list, in order; throws SceneError when the list cannot be read or
  /// names a scene without a file.
  static std::vector<std::string> BuildSceneNames();
  /// The first scene of the build list.
  static std::string StartSceneName();

  /// Loads the scene in single mode at the start of the next frame's scene step, without the
  /// loading frames. Throws SceneError when there is no such scene; a file that cannot be built
  /// is logged as an error.
  static void LoadScene(std::string_view name);
  /// LoadScene(StartSceneName()).
  static void LoadStartScene();
  /// Starts loading the scene (timing above). An unknown scene fails the operation at once; a
  /// file that cannot be built fails it when it is read or activated. Failures are logged too.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  /// Unloads the open scene with this name (the first, when several are): its objects are
  /// destroyed at the end of the frame and its context disposed with them; done then. A scene
  /// that is not open fails the operation at once.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  /// The first open scene with this name, or null.
  static Scene* GetSceneByName(std::string_view name);
  /// Open scenes (loaded or made by code; not the persistent one, not those unloading).
  static int SceneCount();
  static Scene* GetSceneAt(int index);
  /// The scene new objects go to; null when no scene is open.
  static Scene* GetActiveScene();
  /// False when the scene is not open.
  static bool SetActiveScene(Scene& scene);

  /// Raised when a scene loaded by this manager has been activated (after Awake and OnEnable).
  static Event<Scene&, LoadSceneMode>& SceneLoaded();
  /// Raised when a scene's unload is done. The scene is gone by then: the handler gets an empty
  /// stand-in that carries its name.
  static Event<Scene&>& SceneUnloaded();
};

}  // namespace platform
