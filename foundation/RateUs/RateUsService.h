// SPDX-License-Identifier: MIT
// The level rule of the review prompt, over two remote values: F = rateus_firstshow and
// Q = rateus_frequency. With L the level to play (ProfileModel::LevelIndex) and S the level
// saved at the last yes (UserProgressData::RateUsLastShownOnLevel), the rule says yes when
// L >= F and S < F (the first show), or when D = L - F is at least 1, Q at least 1, D a whole
// number of Q and S not L (a repeat, once per qualifying level). A yes stores S := L and saves
// the records at once. This base shows nothing: its prompt answers with the rule.
#pragma once

#include "foundation/RateUs/IRateUsService.h"
#include "foundation/RemoteConfig/RateUsRemoteConfig.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Task.h"

namespace RateUs {

class RateUsService : public IRateUsService {
 public:
  using InjectCtor = platform::Ctor<RemoteConfig::RateUsRemoteConfig&, UserProfile::ProfileModel&>;
  RateUsService(RemoteConfig::RateUsRemoteConfig& rateUsRemoteConfig, UserProfile::ProfileModel& profileModel);

  /// True at once; touches nothing.
  platform::Task<bool> ForceRequestShow() override;
  /// The rule's answer at once.
  platform::Task<bool> TryShowNativeDialog() override;

  /// The level rule (logged as "RateUsAllowed: True" or "...: False"); a yes stores and saves.
  bool RateUsAllowed();

 protected:
  RemoteConfig::RateUsRemoteConfig& rateUsRemoteConfig;
  UserProfile::ProfileModel& profileModel;
};

}  // namespace RateUs
