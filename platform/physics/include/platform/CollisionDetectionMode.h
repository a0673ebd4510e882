// SPDX-License-Identifier: MIT
// How a moving rigidbody is kept from passing through thin colliders at speed. The continuous
// modes all sweep a sphere inside the body's shape along its motion in each fixed step. They act
// on a dynamic body whose shape is one collider centred on it and not turned (the usual fast
// ball or bullet); a body made of several colliders moves as in Discrete.
#pragma once

namespace platform {

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace platform
