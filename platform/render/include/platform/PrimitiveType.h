// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

/// The built-in shapes that art is made of (see MeshPrimitives for their sizes).
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

}  // namespace platform
