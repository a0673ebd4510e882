// SPDX-License-Identifier: MIT
#include "platform/InterfaceDrawList.h"

namespace platform {

void BuildInterfaceDrawList(InterfaceDrawList& out) { out.Clear(); }

}  // namespace platform
