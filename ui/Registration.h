// SPDX-License-Identifier: MIT
// The interface's own types that scene and template files may name, in one list (components,
// ComponentRegistry). The start-up composition calls each library's list, lowest layer first,
// before the first scene.
#pragma once

namespace UI {

/// Registers the interface's scene-file types. Calling it again does nothing. Main thread.
void RegisterSceneTypes();

}  // namespace UI
