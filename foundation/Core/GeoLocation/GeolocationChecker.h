// SPDX-License-Identifier: MIT
// The player's country for the support mail, looked up once per run with a GET to the
// geolocation service and kept. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/Core/GeoLocation/GeoData.h"
#include "foundation/Core/GeoLocation/GeolocationSettings.h"
#include "platform/Ctor.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"

namespace Core::GeoLocation {

class GeolocationChecker {
 public:
  /// Without bound settings the settings asset is read (GeolocationSettings::LoadOrDefault).
  using InjectCtor = platform::Ctor<GeolocationSettings*>;
  explicit GeolocationChecker(GeolocationSettings* settings = nullptr);
  ~GeolocationChecker();
  GeolocationChecker(const GeolocationChecker&) = delete;
  GeolocationChecker& operator=(const GeolocationChecker&) = delete;

  /// The kept answer at once, else GetCountryCode().
  platform::Task<GeoData> GetData();
  /// Asks the service (one request however many callers wait at a time) and keeps the answer:
  /// the mapped body, or the pair "n/a", "n/a" when the request fails or the body is not a JSON
  /// object (logged). The answer is taken up on the main thread.
  platform::Task<GeoData> GetCountryCode();

  /// The kept answer; empty until one arrived.
  const std::optional<GeoData>& CurrentData() const { return currentData_; }

 private:
  platform::Task<void> RunRequest(std::weak_ptr<int> alive);

  std::shared_ptr<GeolocationSettings> settings_;
  std::optional<GeoData> currentData_;
  std::vector<platform::TaskCompletionSource<GeoData>> waiters_;
  bool inFlight_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Core::GeoLocation
