// SPDX-License-Identifier: MIT
// The support messenger of the Android build: the system line reads "Android version: ", and
// the mail is a send-to request for a mail program with the address, subject and text as its
// extras. On a desktop that request is the "mailto:" link with those three, handed to the
// platform's link opener.
#pragma once

#include "ui/Core/SupportMessenger/SupportMessenger.h"

namespace Core::SupportMessenger {

class AndroidSupportMessenger : public SupportMessenger {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::Common::Geolocation::GeolocationManager&, SupportSettings&>;
  using SupportMessenger::SupportMessenger;

  std::string GetDeviceVersionDescription() const override;

 protected:
  bool OpenMessenger(const std::string& email, const std::string& subject, const std::string& body) override;
};

}  // namespace Core::SupportMessenger
