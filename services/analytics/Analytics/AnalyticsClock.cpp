// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/AnalyticsClock.h"

#include <utility>

namespace Analytics {
namespace {

// Keeps the replacement clock that Set installs; while it is empty, UtcNow reads the system clock.
std::function<platform::DateTime()>& Override() {
  static std::function<platform::DateTime()> utcNow;
  return utcNow;
}

}  // namespace

platform::DateTime AnalyticsClock::UtcNow() {
  if (const auto& utcNow = Override()) {
    const platform::DateTime now = utcNow();
    // Only a Local time is shifted. Other kinds keep their ticks and are labelled UTC, so an
    // unspecified 12:00 becomes 12:00 UTC.
    return now.Kind() == platform::DateTimeKind::Local ? now.ToUniversalTime()
                                                       : platform::DateTime(now.Ticks(), platform::DateTimeKind::Utc);
  }
  return platform::DateTime::UtcNow();
}

void AnalyticsClock::Set(std::function<platform::DateTime()> utcNow) { Override() = std::move(utcNow); }

}  // namespace Analytics
