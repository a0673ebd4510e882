// SPDX-License-Identifier: MIT
// A play starts from the main screen.
#pragma once

namespace Signals {

struct StartGameSignal {};

}  // namespace Signals
