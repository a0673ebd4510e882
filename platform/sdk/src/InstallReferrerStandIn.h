// SPDX-License-Identifier: MIT
// The install-referrer stand-in: answers with the referrer of the settings, or fails.
#pragma once

#include <memory>
#include <vector>

#include "SdkCallLog.h"
#include "platform/IInstallReferrerService.h"
#include "platform/SdkSettings.h"
#include "platform/TaskCompletionSource.h"

namespace platform::detail {

class InstallReferrerStandIn final : public IInstallReferrerService {
 public:
  InstallReferrerStandIn(SdkSettings::InstallReferrer settings, std::shared_ptr<SdkCallLog> log);

  Task<std::string> GetInstallReferrerAsync() override;

 private:
  SdkSettings::InstallReferrer settings_;
  std::shared_ptr<SdkCallLog> log_;
  std::vector<TaskCompletionSource<std::string>> unanswered_;
};

}  // namespace platform::detail
