// SPDX-License-Identifier: MIT
#include "services/analytics/Ads/Service/AdsAnalyticsAdapter.h"

#include <exception>
#include <variant>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/UserProfile/UserInventory.h"
#include "foundation/UserProfile/UserProgressData.h"
#include "platform/Log.h"

namespace Ads::Service {
namespace {

// Turns an ad event's parameter list into a JSON object, adds values from the saved game and
// passes it to the analytics service. Track writes the event's own parameters first and
// AddCommonParameters fills in the rest through AddKept, an order that lets the event's own values
// win. TryGet turns a record that cannot be read into null, so the event still goes out with
// default values. Both pointers are null once the adapter is detached.
template <class T>
std::shared_ptr<T> TryGet(QuillonCommon::SaveSystem::DataContainer& container) {
  try {
    return container.GetData<T>();
  } catch (const std::exception& e) {
    platform::Log::Warning("Ad event without the game's record: {}", e.what());
    return nullptr;
  }
}

void AddKept(::Analytics::EventParameters& parameters, const char* name, ::Analytics::EventParameters value) {
  if (parameters.contains(name)) {
    platform::Log::Warning("The ad event already has \"{}\": its own value is kept", name);
    return;
  }
  parameters[name] = std::move(value);
}

}  // namespace

void AdsAnalyticsAdapter::AddCommonParameters(::Analytics::EventParameters& parameters) const {
  // Named members need a JSON object, so a value of another kind, such as null, is replaced by an
  // empty one.
  if (!parameters.is_object()) parameters = ::Analytics::EventParameters::object();
  if (dataContainer_ == nullptr) return;
  const auto inventory = TryGet<QuillonCommon::UserProfile::UserInventory>(*dataContainer_);
  const auto progress = TryGet<UserProfile::UserProgressData>(*dataContainer_);
  AddKept(parameters, "coins", inventory ? inventory->GetItemCount("coins") : 0.0);
  // LevelIndex counts from 0, so index 4 is reported as level 5. Without a progress record the
  // level is 1, the same as for index 0.
  AddKept(parameters, "level_number", progress ? progress->LevelIndex() + 1 : 1);
  AddKept(parameters, "session_id", progress ? progress->SessionId() : 0);
}

void AdsAnalyticsAdapter::Track(const std::string& eventName,
                                const std::optional<Analytics::AdsEventParameters>& parameters) {
  if (analyticsService_ == nullptr) return;
  auto json = ::Analytics::EventParameters::object();
  if (parameters) {
    for (const auto& parameter : *parameters) {
      // The first value wins here too, matching the rule in AddKept.
      if (json.contains(parameter.name)) {
        platform::Log::Warning("The ad event \"{}\" names \"{}\" twice: the first value is kept", eventName,
                               parameter.name);
        continue;
      }
      // Stores whichever type the variant holds, so a number stays a JSON number instead of
      // becoming text.
      std::visit([&](const auto& value) { json[parameter.name] = value; }, parameter.value);
    }
  }
  // Runs even when the event brought no parameters, so such an event still carries the common
  // ones.
  AddCommonParameters(json);
  analyticsService_->Track(eventName, json, true, -1);
}

}  // namespace Ads::Service
