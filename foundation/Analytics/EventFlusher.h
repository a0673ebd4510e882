// SPDX-License-Identifier: MIT
// The flusher of the analytics event buffer. This build has nothing to flush; the type exists
// so that the project context can bind it.
#pragma once

namespace Analytics {

class EventFlusher {};

}  // namespace Analytics
