// SPDX-License-Identifier: MIT
// The platform's network as the connectivity tracker sees it: the reachability flag the
// platform reports, and who answers the tracker's probe (the real network, or the stand-in
// network that answers or stays silent as scripted). Main thread only.
#pragma once

#include "platform/SdkSettings.h"
#include "platform/Task.h"

namespace platform {

class INetworkService {
 public:
  virtual ~INetworkService() = default;

  /// The platform reports the internet as reachable.
  virtual bool IsInternetReachable() const = 0;
  /// Real: the probe goes out as a real request; otherwise the stand-in network answers it.
  virtual SdkSettings::Network::Probe ProbeMode() const = 0;
  /// A probe of the stand-in network, recorded as {"service": "network", "call": "Probe",
  /// "args": {"answer": "answered" | "unanswered"}}: true at the next drain of the main-thread
  /// queue when it answers; false after `timeoutSeconds` of real time when it does not.
  virtual Task<bool> AnswerProbe(double timeoutSeconds) = 0;
};

}  // namespace platform
