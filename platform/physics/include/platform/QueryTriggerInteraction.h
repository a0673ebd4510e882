// SPDX-License-Identifier: MIT
// Whether a ray cast or overlap query reports trigger colliders.
#pragma once

namespace platform {

enum class QueryTriggerInteraction {
  UseGlobal,  ///< as Physics::QueriesHitTriggers says (false unless changed)
  Ignore,
  Collide,
};

}  // namespace platform
