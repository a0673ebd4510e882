// SPDX-License-Identifier: MIT
// The store's attribution details of this installation, as the phone's install-referrer bridge
// reports them (platform::Sdk::InstallReferrer()). The text is the bridge's own format and is
// passed on as it is, never parsed: only capped in length and made valid UTF-8 so that it can
// travel as an event parameter. One request is under way at a time; a request made while one
// is under way joins it and ends with the same answer. Main thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Task.h"

class InstallReffererBridge {
 public:
  /// Longest text passed on, in bytes; a longer answer is cut (at a character boundary).
  static constexpr std::size_t MaxDetailsLength = 4096;

  /// The attribution details. Faults when the bridge cannot read them; stays pending while the
  /// bridge has not answered.
  static platform::Task<std::string> GetAttributionDetails();
  /// The bridge's answer: ends every pending request with `message` (nothing when there is
  /// none).
  static void AndroidCallback(std::string_view message);
  static void IosCallback(std::string_view message) { AndroidCallback(message); }
  /// True while a request waits for the bridge.
  static bool IsPending();
  /// Drops the pending request (its tasks are abandoned). For a host that starts again and for
  /// tests.
  static void Reset();

  /// `message` cut to MaxDetailsLength bytes and with bytes that are not UTF-8 replaced.
  static std::string Sanitize(std::string_view message);
};
