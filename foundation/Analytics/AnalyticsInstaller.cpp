// SPDX-License-Identifier: MIT
#include "foundation/Analytics/AnalyticsInstaller.h"

#include "foundation/Core/AppEventsBroadcaster.h"
#include "foundation/Core/Data/AnalyticsData.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/DiContainer.h"
#include "services/adsframework/Ads/Service/Model/AdsModelInstaller.h"
#include "services/analytics/Ads/Service/AdsAnalyticsAdapter.h"
#include "services/analytics/Analytics/AnalyticsService.h"
#include "services/analytics/Analytics/CommonParametersProvider.h"
#include "services/analytics/Analytics/FirebaseService.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Analytics {
namespace {

// The fan-out of the project context, with the ads framework's events routed through it for as
// long as it lives: the sink goes back to the framework's default when the context ends.
class ProjectAnalyticsService final : public AnalyticsService {
 public:
  // The base class is constructed first, so the adapter made in the body is handed a fully built
  // AnalyticsService. Without a save container no adapter is made and the framework keeps the sink
  // it has.
  ProjectAnalyticsService(Networks networks, std::shared_ptr<CommonParametersProvider> commonParametersProvider,
                          QuillonCommon::SaveSystem::DataContainer* dataContainer)
      : AnalyticsService(std::move(networks), std::move(commonParametersProvider)) {
    if (dataContainer == nullptr) return;
    adsSink_ = std::make_shared<Ads::Service::AdsAnalyticsAdapter>(*this, *dataContainer);
    Ads::Service::Model::AdsModelInstaller::InstallAnalytics(adsSink_);
  }
  // Detaches the adapter while the base class still exists, because another holder of the shared
  // pointer can keep the adapter alive longer than this object.
  ~ProjectAnalyticsService() override {
    if (!adsSink_) return;
    adsSink_->Detach();
    // The sink is cleared only while it is still this object's own. When another service has
    // installed its adapter in the meantime, the pointers differ and that one stays in place.
    if (Ads::Service::Model::InternalAdsServiceModel::Analytics() == adsSink_)
      Ads::Service::Model::AdsModelInstaller::InstallAnalytics(nullptr);
  }
  // A copy would share adsSink_, and destroying the copy would detach the adapter that the
  // original still uses.
  ProjectAnalyticsService(const ProjectAnalyticsService&) = delete;
  ProjectAnalyticsService& operator=(const ProjectAnalyticsService&) = delete;

 private:
  // Null when there was no save container, which makes the destructor do nothing.
  std::shared_ptr<Ads::Service::AdsAnalyticsAdapter> adsSink_;
};

}  // namespace

void AnalyticsInstaller::InstallBindings() {
  Container().Bind<CommonParametersProvider>().AsSingle();
  // Made on first use, over the analytics-and-configuration service's start-up and the
  // application relay of the project context.
  Container()
      .Bind<IAnalyticsService>()
      .FromMethod([](platform::DiContainer& container) -> std::unique_ptr<IAnalyticsService> {
        auto& firebase = container.Resolve<FirebaseService>();
        // The broadcaster and the save container are optional here, so either pointer can be null,
        // while the FirebaseService has to be bound by the time of the first use.
        auto* broadcaster = container.TryResolve<Core::AppEventsBroadcaster>();
        auto* dataContainer = container.TryResolve<QuillonCommon::SaveSystem::DataContainer>();
        return std::make_unique<ProjectAnalyticsService>(AnalyticsService::CreateNetworks(firebase, broadcaster),
                                                         std::make_shared<CommonParametersProvider>(dataContainer),
                                                         dataContainer);
      })
      .AsSingle();
  Container().Bind<GameAnalytics>().AsSingle();
  // Runs during installation and not on first use, so the optional lookup in the factory above
  // does not lift the need for a save container here.
  Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_shared<Core::Data::AnalyticsData>());
}

}  // namespace Analytics
