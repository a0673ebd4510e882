// SPDX-License-Identifier: MIT
// Hands out the icon and count of a resource (a wallet currency) and, after every tracked
// wallet change, the new count of the resource it was last asked for. A new provider is made
// for each consumer (the head-up model); its wallet subscription ends with it.
#pragma once

#include <optional>
#include <string>

#include "foundation/Core/Atlases/SpriteAtlasesContainer.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "ui/UI/Widget/ResourceWidgetData.h"

namespace UI::Providers {

class ResourceWidgetDataProvider {
 public:
  using InjectCtor = platform::Ctor<Core::Atlases::SpriteAtlasesContainer&, UserProfile::ProfileModel&>;

  /// Both must outlive the provider (they are project services).
  ResourceWidgetDataProvider(Core::Atlases::SpriteAtlasesContainer& spriteAtlasesContainer,
                             UserProfile::ProfileModel& profileModel);
  ResourceWidgetDataProvider(const ResourceWidgetDataProvider&) = delete;
  ResourceWidgetDataProvider& operator=(const ResourceWidgetDataProvider&) = delete;

  /// Raised after each tracked wallet change with the count of the remembered resource. Not
  /// raised while no resource has been asked for yet: there is nothing to report then.
  platform::Event<double> UpdateResource;

  /// Remembers `resource`; its icon is the atlases' sprite "<resource in lower case>_icon" (a
  /// blank placeholder when no atlas has one), its count the wallet's.
  Widget::ResourceWidgetData GetWidgetData(const std::string& resource);

  /// The resource last asked for, if any.
  const std::optional<std::string>& CurrentResource() const { return currentResource_; }

 private:
  void OnWalletUpdated();

  Core::Atlases::SpriteAtlasesContainer& spriteAtlasesContainer_;
  UserProfile::ProfileModel& profileModel_;
  std::optional<std::string> currentResource_;
  platform::ScopedSubscription walletSubscription_;
};

}  // namespace UI::Providers
