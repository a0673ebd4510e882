// SPDX-License-Identifier: MIT
// A geolocation request that can be awaited for its answer.
#pragma once

#include <memory>

#include "foundation/QuillonCommon/Common/Geolocation/IGeoData.h"
#include "platform/Task.h"

namespace QuillonCommon::Common::Geolocation {

class IGeoDataAsyncHandler {
 public:
  virtual ~IGeoDataAsyncHandler() = default;
  /// The answer; null when the request failed.
  virtual platform::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() = 0;
};

}  // namespace QuillonCommon::Common::Geolocation
