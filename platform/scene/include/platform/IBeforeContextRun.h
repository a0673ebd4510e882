// SPDX-License-Identifier: MIT
// A component of a scene file that adjusts the scene's context before it installs (its parent
// contract names, for example). The scene loader calls it once, after every object of the file
// has its field values and references and before the context runs, so before any Awake.
#pragma once

namespace platform {

class SceneContext;

class IBeforeContextRun {
 public:
  virtual ~IBeforeContextRun() = default;
  virtual void BeforeContextRun(SceneContext& context) = 0;
};

}  // namespace platform
