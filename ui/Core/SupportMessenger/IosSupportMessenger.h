// SPDX-License-Identifier: MIT
// The support messenger of the iOS build: the system line reads "iOS version: ", and the mail
// is the "mailto:" link (subject and body escaped, blanks as "%20") opened by the platform's
// link opener. Not bound in this build.
#pragma once

#include "ui/Core/SupportMessenger/SupportMessenger.h"

namespace Core::SupportMessenger {

class IosSupportMessenger : public SupportMessenger {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::Common::Geolocation::GeolocationManager&, SupportSettings&>;
  using SupportMessenger::SupportMessenger;

  std::string GetDeviceVersionDescription() const override;

 protected:
  bool OpenMessenger(const std::string& email, const std::string& subject, const std::string& body) override;
};

}  // namespace Core::SupportMessenger
