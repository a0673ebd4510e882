// SPDX-License-Identifier: MIT
// The support messenger's mail (settings asset "Settings/SupportSettings.json"): the subject and
// the address.
#pragma once

#include <string>

#include "platform/TypeOf.h"

namespace Core::SupportMessenger {

class SupportSettings {
 public:
  static constexpr const char* AssetPath = "Settings/SupportSettings.json";

  /// The mail's subject.
  std::string NameOfTheGame;
  /// The support mail address.
  std::string SupportEmail;

  static void Describe(platform::ClassBuilder<SupportSettings>& c) {
    c.Name("Core.SupportMessenger.SupportSettings", "Game");
    c.Field("NameOfTheGame", &SupportSettings::NameOfTheGame);
    c.Field("SupportEmail", &SupportSettings::SupportEmail);
  }
};

}  // namespace Core::SupportMessenger
