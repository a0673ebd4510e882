// SPDX-License-Identifier: MIT
// The wall clock the analytics reads: install time, day-1 retention, daily sessions and the
// consent events' "date_time". The system clock unless a run or a test sets another one (a
// headless run that must see the clock move across days). Main thread.
#pragma once

#include <functional>

#include "platform/DateTime.h"

namespace Analytics {

class AnalyticsClock {
 public:
  /// Now, as UTC.
  static platform::DateTime UtcNow();
  /// Now, in the machine's time zone.
  static platform::DateTime Now() { return UtcNow().ToLocalTime(); }
  /// Replaces the clock; an empty function goes back to the system clock.
  static void Set(std::function<platform::DateTime()> utcNow);
};

}  // namespace Analytics
