// SPDX-License-Identifier: MIT
// The in-game shop stop opens or closes.
#pragma once

namespace Signals {

struct InGameShopSignal {
  bool Active = false;
};

}  // namespace Signals
