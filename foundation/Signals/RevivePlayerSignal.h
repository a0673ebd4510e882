// SPDX-License-Identifier: MIT
// The player was revived after an advertisement.
#pragma once

namespace Signals {

struct RevivePlayerSignal {};

}  // namespace Signals
