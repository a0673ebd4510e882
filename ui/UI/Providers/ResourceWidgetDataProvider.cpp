// SPDX-License-Identifier: MIT
#include "ui/UI/Providers/ResourceWidgetDataProvider.h"

#include <algorithm>
#include <cctype>

namespace UI::Providers {

// Supplies a resource's icon and count on request, then pushes fresh counts as the wallet changes.
// GetWidgetData stores the resource name, and that name decides which count later wallet events
// report, so one provider follows one resource at a time.
ResourceWidgetDataProvider::ResourceWidgetDataProvider(Core::Atlases::SpriteAtlasesContainer& spriteAtlasesContainer,
                                                       UserProfile::ProfileModel& profileModel)
    : spriteAtlasesContainer_(spriteAtlasesContainer), profileModel_(profileModel) {
  // The game profile's own event: raised after each tracked change, once it is saved in memory.
  auto& tracked = static_cast<Core::Wallet::TrackedUserProfileModel&>(profileModel_);
  walletSubscription_ = tracked.OnWalletUpdated.SubscribeScoped([this] { OnWalletUpdated(); });
}

Widget::ResourceWidgetData ResourceWidgetDataProvider::GetWidgetData(const std::string& resource) {
  currentResource_ = resource;
  std::string iconName = resource;
  // Only the icon name is lowered: "Gold" looks up "gold_icon", while the count is read under
  // "Gold". The unsigned char parameter matters because std::tolower is undefined for negative
  // char values.
  std::transform(iconName.begin(), iconName.end(), iconName.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  Widget::ResourceWidgetData data;
  data.Icon = spriteAtlasesContainer_.GetSprite(iconName + "_icon");
  data.Count = profileModel_.GetCurrencyCount(resource);
  return data;
}

void ResourceWidgetDataProvider::OnWalletUpdated() {
  // A wallet change before the first GetWidgetData call has no resource to report.
  if (!currentResource_) return;
  UpdateResource.Invoke(profileModel_.GetCurrencyCount(*currentResource_));
}

}  // namespace UI::Providers
