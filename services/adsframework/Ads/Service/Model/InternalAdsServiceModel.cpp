// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Model/InternalAdsServiceModel.h"

#include "platform/Log.h"
#include "services/adsframework/Ads/Service/Analytics/DefaultAdsAnalytics.h"
#include "services/adsframework/Ads/Service/Display/DefaultAdsAdapter.h"

namespace Ads::Service::Model {
namespace {

// Keeps the active configuration, adapter and sink in one process-wide state and hands them out as
// shared pointers. Installing replaces only the stored pointer, so a reader that took the earlier
// object goes on using it. Adapter and sink are not null, because the start values and the install
// calls both put a default in place; the configuration may be null until Config is called.
struct ModelState {
  std::shared_ptr<Config::AdsConfig> activeConfig;
  std::shared_ptr<Display::IAdsAdapter> activeAdapter = std::make_shared<Display::DefaultAdsAdapter>();
  std::shared_ptr<Analytics::IAdsAnalytics> activeAnalytics = std::make_shared<Analytics::DefaultAdsAnalytics>();
};

ModelState& State() {
  static ModelState state;
  return state;
}

}  // namespace

std::shared_ptr<Config::AdsConfig> InternalAdsServiceModel::Config() {
  auto& state = State();
  // Also reached after a null configuration was installed. The empty one is stored, so later reads
  // return the same object and do not log again.
  if (!state.activeConfig) {
    state.activeConfig = Config::AdsConfig::CreateEmpty();
    platform::Log::Error("Stored config is null. Create instance of new AdsConfig");
  }
  return state.activeConfig;
}

std::shared_ptr<Display::IAdsAdapter> InternalAdsServiceModel::Adapter() { return State().activeAdapter; }

std::shared_ptr<Analytics::IAdsAnalytics> InternalAdsServiceModel::Analytics() { return State().activeAnalytics; }

void InternalAdsServiceModel::InstallAdsConfig(std::shared_ptr<Config::AdsConfig> config) {
  State().activeConfig = std::move(config);
}

void InternalAdsServiceModel::InstallAdsAdapter(std::shared_ptr<Display::IAdsAdapter> adapter) {
  // An absent adapter would leave every reader without one; the null adapter stands in.
  State().activeAdapter = adapter ? std::move(adapter) : std::make_shared<Display::DefaultAdsAdapter>();
}

void InternalAdsServiceModel::InstallAdsAnalytics(std::shared_ptr<Analytics::IAdsAnalytics> analytics) {
  State().activeAnalytics = analytics ? std::move(analytics) : std::make_shared<Analytics::DefaultAdsAnalytics>();
}

// A new ModelState brings back the default adapter and sink. The display logic keeps the adapter
// it took until its own Reset.
void InternalAdsServiceModel::Reset() { State() = ModelState{}; }

}  // namespace Ads::Service::Model
