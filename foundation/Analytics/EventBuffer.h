// SPDX-License-Identifier: MIT
// The analytics event buffer. This build keeps no buffer (the facade records its events
// itself); the type exists so that the project context can bind it.
#pragma once

namespace Analytics {

class EventBuffer {};

}  // namespace Analytics
