// SPDX-License-Identifier: MIT
// The platform's network stand-in: the scripted reachability flag and a probe network that
// answers at once or never, recording each probe.
#pragma once

#include <memory>

#include "SdkCallLog.h"
#include "platform/INetworkService.h"
#include "platform/SdkSettings.h"

namespace platform::detail {

class NetworkStandIn final : public INetworkService {
 public:
  NetworkStandIn(SdkSettings::Network settings, std::shared_ptr<SdkCallLog> log);

  bool IsInternetReachable() const override { return settings_.reachable; }
  SdkSettings::Network::Probe ProbeMode() const override {
    return settings_.probe.value_or(SdkSettings::Network::Probe::Answered);
  }
  Task<bool> AnswerProbe(double timeoutSeconds) override;

 private:
  SdkSettings::Network settings_;
  std::shared_ptr<SdkCallLog> log_;
};

}  // namespace platform::detail
