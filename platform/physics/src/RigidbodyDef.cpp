// SPDX-License-Identifier: MIT
#include "platform/RigidbodyDef.h"

#include <cmath>
#include <stdexcept>

namespace platform {

// Rejects NaN and infinity as well as values out of range. Zero drag passes but zero mass throws,
// because Bullet takes mass 0 to mean a static body.
void RigidbodyDef::Validate() const {
  if (!std::isfinite(mass) || mass <= 0.f)
    throw std::invalid_argument("Rigidbody mass must be finite and greater than 0");
  if (!std::isfinite(drag) || drag < 0.f) throw std::invalid_argument("Rigidbody drag must be finite and not negative");
  if (!std::isfinite(angularDrag) || angularDrag < 0.f)
    throw std::invalid_argument("Rigidbody angular drag must be finite and not negative");
}

}  // namespace platform
