// SPDX-License-Identifier: MIT
#include "ui/GDPR/ClickableLink.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sdk.h"

namespace GDPR {

void ClickableLink::OnPointerClick(const platform::PointerEventData& eventData) {
  const platform::Text* label = linkLabel.Get();
  if (!label) label = GetGameObject().GetComponent<platform::Text>();
  if (!label) {
    platform::Log::Error("ClickableLink on '{}': no label to open links of", GetGameObject().Name());
    return;
  }
  const auto link = label->LinkAt(eventData.position);
  if (!link) return;
  // The opener refuses (and logs) a link that is not a web or mail address.
  platform::Sdk::UrlOpener().OpenURL(*link);
}

void ClickableLink::Describe(platform::ClassBuilder<ClickableLink>& c) {
  c.Name("GDPR.ClickableLink", "Game");
  c.Field("linkLabel", &ClickableLink::linkLabel);
}

}  // namespace GDPR
