// SPDX-License-Identifier: MIT
// The advertising-identifier stand-in: refuses at once, or answers as scripted.
#pragma once

#include <memory>

#include "SdkCallLog.h"
#include "platform/IAdvertisingIdService.h"
#include "platform/SdkSettings.h"

namespace platform::detail {

class AdvertisingIdStandIn final : public IAdvertisingIdService {
 public:
  AdvertisingIdStandIn(SdkSettings::AdvertisingId settings, std::shared_ptr<SdkCallLog> log)
      : settings_(std::move(settings)), log_(std::move(log)) {}

  bool RequestAdvertisingIdentifierAsync(Callback callback) override;

 private:
  SdkSettings::AdvertisingId settings_;
  std::shared_ptr<SdkCallLog> log_;
};

}  // namespace platform::detail
