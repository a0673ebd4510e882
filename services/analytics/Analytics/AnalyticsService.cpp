// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/AnalyticsService.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/Sdk.h"
#include "services/analytics/Analytics/AnalyticsNetworks.h"

namespace Analytics {
namespace {

// Builds the set of networks and hands each event to all of them in list order. A tracking call
// first makes its own copy of the parameters as a JSON object, adds common parameters where
// wanted, and then runs one send per network through ForEachNetwork. Each network is called inside
// its own try block, so a failure becomes a warning naming the network and the loop goes on. Init
// uses the same pattern and should run before events are tracked.
std::string TypeName(const IAnalyticsNetwork& network) {
  // The interface is polymorphic, so typeid on the reference names the concrete network class.
  const char* mangled = typeid(network).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // The text is copied before the buffer is freed; if demangling fails, the raw name is used
  // instead.
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
  // null.
  std::free(demangled);
  return name;
}

std::string Describe(const std::exception_ptr& error) {
  try {
    // Throwing the stored exception again is the way to get its type back, so that what() can be
    // read.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// Returns a copy, so callers can add to it without touching the game's object. Null, and any other
// kind that is not an object, becomes {}.
EventParameters Prepared(const EventParameters& parameters) {
  return parameters.is_object() ? parameters : EventParameters::object();
}

}  // namespace

AnalyticsService::AnalyticsService(Networks networks,
                                   std::shared_ptr<CommonParametersProvider> commonParametersProvider)
    : networks_(std::move(networks)), commonParametersProvider_(std::move(commonParametersProvider)) {
  // A null provider is replaced here, which lets AddCommonParameters use the pointer without a
  // test.
  if (!commonParametersProvider_) commonParametersProvider_ = std::make_shared<CommonParametersProvider>();
}

// The list order is the order of both initialisation and sending. The networks keep pointers to
// the services given here, so those must live at least as long.
AnalyticsService::Networks AnalyticsService::CreateNetworks(FirebaseService& firebaseService,
                                                            Core::AppEventsBroadcaster* appEventsBroadcaster) {
  const auto keys = AnalyticsNetworkKeys::FromSdkSettings();
  Networks networks;
  networks.push_back(std::make_shared<AmplitudeAnalyticsNetwork>(platform::Sdk::EventCollection(),
                                                                 keys.eventCollectionUrl, keys.eventCollectionApiKey));
  networks.push_back(std::make_shared<AppMetricaAnalyticsNetwork>(platform::Sdk::EventLog()));
  networks.push_back(std::make_shared<AppsFlyerAnalyticsNetwork>(platform::Sdk::Attribution(), keys.attributionDevKey));
  // Each network that holds events gets a buffer of its own, so one flush cannot take another's
  // events.
  networks.push_back(std::make_shared<FacebookAnalyticsNetwork>(EventBuffer{}, EventFlusher{}, appEventsBroadcaster,
                                                                platform::Sdk::AppEvents()));
  networks.push_back(std::make_shared<FirebaseAnalyticsNetwork>(EventBuffer{}, firebaseService, EventFlusher{}));
  return networks;
}

void AnalyticsService::Init() {
  platform::Log::Info("Initialize AnalyticsService.");
  for (const auto& network : networks_) {
    platform::Log::Info("Initialize Analytics Network: {0}", TypeName(*network));
    try {
      network->Init();
    } catch (...) {
      platform::Log::Warning("Initialization failed for network: {0} \n with exception {1}", TypeName(*network),
                             Describe(std::current_exception()));
    }
  }
}

void AnalyticsService::AddCommonParameters(const std::string& eventName, EventParameters& parameters) const {
  const EventParameters common = commonParametersProvider_->GetCommonParameters(eventName);
  // A common parameter replaces an event parameter of the same name: level 3 with a common level 7
  // ends as 7. The provider gives an empty object, so at present nothing is added.
  for (const auto& [name, value] : common.items()) parameters[name] = value;
}

template <class Send>
void AnalyticsService::ForEachNetwork(const std::string& eventName, Send send) {
  for (const auto& network : networks_) {
    try {
      send(*network);
    } catch (...) {
      platform::Log::Warning("Analytics network {} failed to take '{}': {}", TypeName(*network), eventName,
                             Describe(std::current_exception()));
    }
  }
}

void AnalyticsService::Track(const std::string& eventName, const EventParameters& parameters,
                             bool shouldAddCommonParams, int /*mask*/) {
  EventParameters prepared = Prepared(parameters);
  if (shouldAddCommonParams) AddCommonParameters(eventName, prepared);
  // The caller's mask is not passed on; -1 has all bits set, so no network refuses the event by
  // its mask.
  ForEachNetwork(eventName, [&](IAnalyticsNetwork& network) { network.Track(eventName, prepared, true, -1); });
}

void AnalyticsService::TrackUA(const std::string& eventName, const EventParameters& parameters) {
  // Common parameters are not added on this path.
  const EventParameters prepared = Prepared(parameters);
  ForEachNetwork(eventName, [&](IAnalyticsNetwork& network) { network.TrackUA(eventName, prepared); });
}

void AnalyticsService::TrackDayOne(const std::string& eventName, const EventParameters& parameters) {
  EventParameters prepared = Prepared(parameters);
  AddCommonParameters(eventName, prepared);
  ForEachNetwork(eventName, [&](IAnalyticsNetwork& network) {
    // The attribution network's Track does nothing, so the event would be lost there without this
    // separate call. The cast gives null for the other networks.
    if (auto* attribution = dynamic_cast<AppsFlyerAnalyticsNetwork*>(&network))
      attribution->TrackDayOne(eventName, prepared);
    else
      network.Track(eventName, prepared, true, -1);
  });
}

void AnalyticsService::DebugLogEvent(const std::string& eventName, const EventParameters& parameters) {
  std::string line = "DEBUG_ANALYTICS_LOG: " + eventName + " : ";
  for (const auto& [name, value] : Prepared(parameters).items())
    line += name + " : " + (value.is_string() ? value.get<std::string>() : value.dump()) + " ;";
  // The line is passed as an argument, not as the format, so braces in JSON values are not read as
  // placeholders.
  platform::Log::Info("{}", line);
}

}  // namespace Analytics
