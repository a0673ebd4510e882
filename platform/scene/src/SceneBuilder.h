// SPDX-License-Identifier: MIT
#pragma once

#include "SceneDocument.h"
#include "platform/Scene.h"

namespace platform {

/// Builds a scene document into `scene` (empty, just made) in the order that puts injection
/// before Awake: the context's object, every object inactive, field values and references,
/// IBeforeContextRun calls, the context's run, then activation. Throws SceneError; the caller
/// unloads the scene then (nothing in it ever woke up, and a failed context disposed itself).
void BuildScene(const SceneDocument& doc, Scene& scene);

}  // namespace platform
