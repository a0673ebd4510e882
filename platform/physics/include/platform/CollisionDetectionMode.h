// SPDX-License-Identifier: MIT
// How a moving rigidbody is kept from passing through thin colliders at speed. The continuous
// modes all sweep a sphere inside the body's shape along its motion in each fixed step.
#pragma once

namespace platform {

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace platform
