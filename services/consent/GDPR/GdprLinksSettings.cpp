// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/GdprLinksSettings.h"

#include "platform/Assets.h"
#include "platform/Log.h"

namespace GDPR {

// Turns partner lists into rich-text link lines and loads the settings asset. An AssetError while
// loading is logged and answered with a default-built object; other exceptions pass through to the
// caller. An empty list gives an empty text.
std::string GdprLinksSettings::ConvertToText(const std::vector<LinkContainer>& links) {
  std::string text;
  for (const auto& link : links) text += "<link=\"" + link.Url + "\">" + link.Name + "</link> \n";
  return text;
}

std::shared_ptr<GdprLinksSettings> GdprLinksSettings::LoadOrDefault() {
  try {
    return platform::Assets::Load<GdprLinksSettings>(AssetPath);
  } catch (const platform::AssetError& e) {
    platform::Log::Warning("Consent settings not read ({}); the region service is not asked", e.what());
    return std::make_shared<GdprLinksSettings>();
  }
}

}  // namespace GDPR
