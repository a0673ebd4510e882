// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/Common/Geolocation/GeolocationManager.h"

#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "foundation/Core/GeoLocation/GeoData.h"
#include "platform/Log.h"
#include "platform/WithCancellation.h"

namespace QuillonCommon::Common::Geolocation {

// Runs one geolocation request and keeps its answer. The manager makes the handler on the first
// GetIpGeoData, and the handler's constructor sends the request. The first RequestGeoDataAsync to
// resume after the response parses it into geoData_, which later callers and the getters read.
// Until somebody awaits that task, the getters stay at their fallbacks even if the response has
// already arrived.
class GeolocationManager::GeoDataHandler::GeoDataInternal : public IGeoData {
 public:
  explicit GeoDataInternal(Core::GeoLocation::GeoData data) : data_(std::move(data)) {}
  std::string Country() const override { return data_.country; }
  std::string CountryCode() const override { return data_.countryCode; }

 private:
  Core::GeoLocation::GeoData data_;
};

GeolocationManager::GeoDataHandler::GeoDataHandler(const std::string& url, double timeoutSeconds) : request_(url) {
  request_.SetTimeout(timeoutSeconds);
  response_ = Core::ExtendedTasks::ExtendedTasks::GetAwaiter(*request_.SendWebRequest());
}

GeolocationManager::GeoDataHandler::~GeoDataHandler() = default;

void GeolocationManager::GeoDataHandler::TakeUpResponse() {
  // Several callers may resume from the same response. The flag is set before the parsing, so only
  // the first does the work and logs, and a failed answer is not examined again.
  if (takenUp_) return;
  takenUp_ = true;
  if (request_.ResponseCode() != 200) {
    const std::string why =
        request_.Error().empty() ? "HTTP status " + std::to_string(request_.ResponseCode()) : request_.Error();
    platform::Log::Warning("Geolocation request failed: {}", why);
    return;
  }
  std::string why;
  if (auto data = Core::GeoLocation::GeoData::FromJson(request_.Text(), &why))
    geoData_ = std::make_shared<GeoDataInternal>(std::move(*data));
  else
    platform::Log::Warning("Geolocation request failed: {}", why);
}

platform::Task<std::shared_ptr<const IGeoData>> GeolocationManager::GeoDataHandler::RequestGeoDataAsync() {
  // The token comes from the handler's own scope: a wait cut short by the handler's destruction
  // ends here, before the members used below are touched.
  co_await platform::WithCancellation(response_, flows_.Token());
  TakeUpResponse();
  co_return geoData_;
}

std::string GeolocationManager::GeoDataHandler::Country() const { return geoData_ ? geoData_->Country() : "n/a"; }

std::string GeolocationManager::GeoDataHandler::CountryCode() const {
  return geoData_ ? geoData_->CountryCode() : "n/a";
}

// A settings object passed in is only borrowed: the shared_ptr is built on an empty owner and
// never deletes it, so it must outlive the manager.
GeolocationManager::GeolocationManager(Core::GeoLocation::GeolocationSettings* settings)
    : settings_(settings != nullptr
                    ? std::shared_ptr<Core::GeoLocation::GeolocationSettings>(std::shared_ptr<void>(), settings)
                    : Core::GeoLocation::GeolocationSettings::LoadOrDefault()) {}

IGeoDataAsyncHandler& GeolocationManager::GetIpGeoData() {
  if (!geoData_) geoData_ = std::make_unique<GeoDataHandler>(settings_->url, settings_->timeoutSeconds);
  return *geoData_;
}

std::string GeolocationManager::Country() const {
  if (!geoData_) return "n/a";
  std::string country = geoData_->Country();
  return country.empty() ? "n/a" : country;  // an answer without the member
}

std::string GeolocationManager::CountryCode() const { return geoData_ ? geoData_->CountryCode() : ""; }

}  // namespace QuillonCommon::Common::Geolocation
