// SPDX-License-Identifier: MIT
// The ad-mediation stand-in: each kind of advertisement is ready or not and its shows end as
// scripted ("shown", "failed" or "unavailable"), after the scripted answer time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SdkCallLog.h"
#include "platform/IAdsService.h"
#include "platform/SdkSettings.h"
#include "platform/TaskCompletionSource.h"

namespace platform::detail {

class AdsStandIn final : public IAdsService {
 public:
  AdsStandIn(SdkSettings::Ads settings, std::shared_ptr<SdkCallLog> log);

  bool IsInterstitialAvailable(const std::string& placement) override;
  Task<bool> ShowInterstitial(const std::string& placement) override;
  bool IsRewardedAvailable(const std::string& placement) override;
  Task<bool> ShowRewarded(const std::string& placement) override;

 private:
  Task<bool> Show(const char* call, SdkSettings::Ads::Answer answer, const std::string& placement);

  SdkSettings::Ads settings_;
  std::shared_ptr<SdkCallLog> log_;
  std::vector<TaskCompletionSource<bool>> unanswered_;
};

}  // namespace platform::detail
