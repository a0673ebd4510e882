// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

/// Single: the new scene replaces every open scene (the persistent one stays). Additive: it is
/// added beside them.
enum class LoadSceneMode { Single, Additive };

}  // namespace platform
