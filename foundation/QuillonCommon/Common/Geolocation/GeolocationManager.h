// SPDX-License-Identifier: MIT
// The support messenger's geolocation lookup: one request per run, started by the first
// GetIpGeoData, whose answer is kept. Main thread: the answer is taken up there.
#pragma once

#include <memory>
#include <string>

#include "foundation/Core/GeoLocation/GeolocationSettings.h"
#include "foundation/QuillonCommon/Common/Geolocation/IGeoData.h"
#include "foundation/QuillonCommon/Common/Geolocation/IGeoDataAsyncHandler.h"
#include "platform/CancellationScope.h"
#include "platform/Ctor.h"
#include "platform/Task.h"
#include "platform/WebRequest.h"

namespace QuillonCommon::Common::Geolocation {

class GeolocationManager : public IGeoData {
 public:
  /// The service address when no settings are bound or read.
  static constexpr const char* IP_GEO_API_URL = Core::GeoLocation::GeolocationSettings::DefaultUrl;

  /// The request and its answer.
  class GeoDataHandler : public IGeoDataAsyncHandler, public IGeoData {
   public:
    /// Starts the request at once.
    GeoDataHandler(const std::string& url, double timeoutSeconds);
    ~GeoDataHandler() override;

    /// Awaits the response: status 200 keeps the body's answer; any other status, a failed
    /// request or a body that is not a JSON object is logged and keeps nothing. The result is
    /// the kept answer (null after a failure). Canceled when the handler goes while it waits.
    platform::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() override;
    /// The kept answer's values; "n/a" while none is kept (a missing member reads empty).
    std::string Country() const override;
    std::string CountryCode() const override;

   private:
    class GeoDataInternal;
    void TakeUpResponse();

    platform::WebRequest request_;
    platform::Task<void> response_;
    bool takenUp_ = false;
    std::shared_ptr<const IGeoData> geoData_;
    platform::CancellationScope flows_;  // last: ends the waits on the answer before the rest goes
  };

  using InjectCtor = platform::Ctor<Core::GeoLocation::GeolocationSettings*>;
  explicit GeolocationManager(Core::GeoLocation::GeolocationSettings* settings = nullptr);

  /// The handler of the one request, made (and its request started) on the first call.
  IGeoDataAsyncHandler& GetIpGeoData();
  /// The handler's Country, or "n/a" when there is no handler yet or the answer lacked it.
  std::string Country() const override;
  /// The handler's CountryCode, or empty when there is no handler yet (a failed lookup reads
  /// "n/a", a lookup never started reads empty).
  std::string CountryCode() const override;

 private:
  std::shared_ptr<Core::GeoLocation::GeolocationSettings> settings_;
  std::unique_ptr<GeoDataHandler> geoData_;
};

}  // namespace QuillonCommon::Common::Geolocation
