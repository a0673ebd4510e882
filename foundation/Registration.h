// SPDX-License-Identifier: MIT
// The foundation's own types that scene and template files may name, in one list: the
// components (ComponentRegistry) and the settings assets bound from a resource path, whose
// descriptions must be built before they are loaded (TypeRegistry). The start-up composition
// calls each library's list, lowest layer first, before the first scene.
#pragma once

namespace Foundation {

/// Registers the foundation's scene-file types. Calling it again does nothing. Main thread.
void RegisterSceneTypes();

}  // namespace Foundation
