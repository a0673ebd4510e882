// SPDX-License-Identifier: MIT
#include "foundation/Core/GeoLocation/GeolocationChecker.h"

#include <exception>

#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"

namespace Core::GeoLocation {

// Looks up the country with one request shared by all who wait. GetCountryCode queues a waiter and
// starts RunRequest unless one is in flight; RunRequest keeps the answer and completes the queued
// waiters. Settings passed in are held by a pointer that owns nothing, so they must outlive the
// checker.
GeolocationChecker::GeolocationChecker(GeolocationSettings* settings)
    : settings_(settings != nullptr ? std::shared_ptr<GeolocationSettings>(std::shared_ptr<void>(), settings)
                                    : GeolocationSettings::LoadOrDefault()) {}

GeolocationChecker::~GeolocationChecker() = default;

platform::Task<GeoData> GeolocationChecker::GetData() {
  if (currentData_) return platform::FromResult(GeoData(*currentData_));
  return GetCountryCode();
}

platform::Task<GeoData> GeolocationChecker::GetCountryCode() {
  platform::TaskCompletionSource<GeoData> waiter;
  // Queued before the request starts, so that even a request that ends without waiting finds this
  // waiter.
  waiters_.push_back(waiter);
  if (!inFlight_) {
    inFlight_ = true;
    platform::Forget(RunRequest(alive_));
  }
  return waiter.GetTask();
}

platform::Task<void> GeolocationChecker::RunRequest(std::weak_ptr<int> alive) {
  GeoData answer = GeoData::NotAvailable();
  try {
    platform::WebRequest request = platform::WebRequest::Get(settings_->url);
    request.SetTimeout(settings_->timeoutSeconds);
    const auto operation = request.SendWebRequest();
    co_await ExtendedTasks::ExtendedTasks::GetAwaiter(*operation);
    // The checker may have been destroyed during the wait, taking alive_ with it; no member may be
    // touched before this test.
    if (alive.expired()) co_return;
    if (request.Result() != platform::WebRequestResult::Success) {
      platform::Log::Warning("Geolocation lookup failed: {}", request.Error());
    } else if (std::string why; auto mapped = GeoData::FromJson(request.Text(), &why)) {
      answer = std::move(*mapped);
    } else {
      platform::Log::Warning("Geolocation lookup answered with an unusable body: {}", why);
    }
  } catch (const std::exception& e) {
    // A bad address setting, for example; the lookup still ends with the "n/a" pair.
    if (alive.expired()) co_return;
    platform::Log::Warning("Geolocation lookup failed: {}", e.what());
  }
  // The "n/a" pair of a failed lookup is kept too, so GetData then returns it without asking
  // again; a direct GetCountryCode call does ask.
  currentData_ = answer;
  inFlight_ = false;
  // The waiters are moved out after the state is settled: a continuation that calls GetCountryCode
  // at once can start a new request and queue itself without disturbing the loop, which uses only
  // locals.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& waiter : waiters) waiter.TrySetResult(answer);
}

}  // namespace Core::GeoLocation
