// SPDX-License-Identifier: MIT
#include "Analytics/AnalyticsInstaller.h"

#include "Analytics/GameAnalytics.h"
#include "Core/Data/AnalyticsData.h"
#include "QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/DiContainer.h"

namespace Analytics {

void AnalyticsInstaller::InstallBindings() {
  Container().Bind<GameAnalytics>().AsSingle();
  Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<Core::Data::AnalyticsData>());
}

}  // namespace Analytics
