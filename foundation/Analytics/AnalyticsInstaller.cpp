// SPDX-License-Identifier: MIT
#include "foundation/Analytics/AnalyticsInstaller.h"

#include "foundation/Analytics/GameAnalytics.h"
#include "foundation/Core/AppEventsBroadcaster.h"
#include "foundation/Core/Data/AnalyticsData.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/DiContainer.h"
#include "services/analytics/Analytics/AnalyticsService.h"
#include "services/analytics/Analytics/CommonParametersProvider.h"
#include "services/analytics/Analytics/FirebaseService.h"

namespace Analytics {

void AnalyticsInstaller::InstallBindings() {
  Container().Bind<CommonParametersProvider>().AsSingle();
  // Made on first use, over the analytics-and-configuration service's start-up and the
  // application relay of the project context.
  Container()
      .Bind<IAnalyticsService>()
      .FromMethod([](platform::DiContainer& container) -> std::unique_ptr<IAnalyticsService> {
        auto& firebase = container.Resolve<FirebaseService>();
        auto* broadcaster = container.TryResolve<Core::AppEventsBroadcaster>();
        return std::make_unique<AnalyticsService>(
            AnalyticsService::CreateNetworks(firebase, broadcaster),
            std::make_shared<CommonParametersProvider>(
                container.TryResolve<QuillonCommon::SaveSystem::DataContainer>()));
      })
      .AsSingle();
  Container().Bind<GameAnalytics>().AsSingle();
  Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<Core::Data::AnalyticsData>());
}

}  // namespace Analytics
