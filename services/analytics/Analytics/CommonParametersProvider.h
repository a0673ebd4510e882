// SPDX-License-Identifier: MIT
// The parameters every analytics event may carry. The system has none of its own: the game adds
// its parameters per event.
#pragma once

#include <string>

#include "platform/Ctor.h"
#include "services/analytics/Analytics/IAnalytics.h"

namespace QuillonCommon::SaveSystem {
class DataContainer;
}

namespace Analytics {

class CommonParametersProvider {
 public:
  using InjectCtor = platform::Ctor<QuillonCommon::SaveSystem::DataContainer*>;
  explicit CommonParametersProvider(QuillonCommon::SaveSystem::DataContainer* dataContainer = nullptr)
      : dataContainer_(dataContainer) {}

  /// A new, empty object.
  EventParameters GetCommonParameters(const std::string& /*eventName*/) const { return EventParameters::object(); }

 private:
  QuillonCommon::SaveSystem::DataContainer* dataContainer_;
};

}  // namespace Analytics
