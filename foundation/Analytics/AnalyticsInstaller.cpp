// SPDX-License-Identifier: MIT
#include "foundation/Analytics/AnalyticsInstaller.h"

#include "foundation/Analytics/GameAnalytics.h"
#include "foundation/Core/Data/AnalyticsData.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/DiContainer.h"

namespace Analytics {

void AnalyticsInstaller::InstallBindings() {
  Container().Bind<GameAnalytics>().AsSingle();
  Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<Core::Data::AnalyticsData>());
}

}  // namespace Analytics
