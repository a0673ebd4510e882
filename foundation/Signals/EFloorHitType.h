// SPDX-License-Identifier: MIT
// What hit the floor: a foot, or anything else (a body, a prop).
#pragma once

namespace Signals {

enum class EFloorHitType { Foot = 0, Other = 1 };

}  // namespace Signals
