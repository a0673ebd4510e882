// SPDX-License-Identifier: MIT
#include "services/adsframework/Ads/Service/Web/NetworkConnectionTracker.h"

#include <exception>

#include "platform/Assets.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/OperationCanceledException.h"
#include "platform/Sdk.h"
#include "platform/TaskCompletionSource.h"
#include "platform/WebRequest.h"
#include "services/adsframework/Ads/Service/Web/RequestCancellation.h"
#include "services/adsframework/Ads/Service/Web/WebRequestAsyncExtensions.h"

namespace Ads::Service::Web {
namespace {

// Probes the network in a loop and keeps the outcome as one flag, with all functions working on a
// single static state that no lock guards. EnsureStarted launches ObserveLoop, which awaits
// CheckConnection, hands the result to SetHasConnection and then sleeps. An unfinished probe is
// published in inFlight so that other callers join it, and its completion callback withdraws it
// before settling the shared result. Reset cancels the loop through RequestCancellation, empties
// the state and raises the generation, which tells late callbacks that their run is over.
struct TrackerState {
  bool started = false;
  bool hasConnection = false;
  float checkTimeout = 5.f;
  platform::Event<bool> changed;
  std::shared_ptr<NetworkConnectionSettings> settings;
  // The probe in flight; absent when none is.
  std::shared_ptr<platform::TaskCompletionSource<bool>> inFlight;
  // The request of the probe in flight, kept alive until its answer has been taken up.
  std::shared_ptr<platform::WebRequest> request;
  // Raised by Reset, so that the completion of a probe of an earlier run leaves this one alone.
  std::uint64_t generation = 0;
};

TrackerState& State() {
  static TrackerState state;
  return state;
}

// The token reaches both awaits, so a cancellation can end the loop during a probe as well as
// during the pause.
platform::Task<void> ObserveLoop(platform::CancellationToken token) {
  try {
    while (!token.IsCancellationRequested()) {
      const bool result = co_await NetworkConnectionTracker::CheckConnection(token);
      NetworkConnectionTracker::SetHasConnection(result);
      // The pause begins after the probe has ended, so probes never overlap here. With the default
      // 10-second limit, a probe that times out is followed by 5 seconds of waiting, and the next
      // starts about 15 seconds after it.
      co_await platform::DelaySeconds(NetworkConnectionTracker::CheckTimeout(), token, platform::Clock::Real);
    }
  } catch (const platform::OperationCanceledException&) {
  }
  // Reached both when the loop condition sees the cancellation and when an await throws it.
  platform::Log::Info("Stop internet connectivity observing");
}

// The loaded settings are cached, so the asset is not read again for each probe.
const NetworkConnectionSettings& Settings() {
  auto& state = State();
  if (!state.settings) state.settings = NetworkConnectionSettings::LoadOrDefault();
  return *state.settings;
}

}  // namespace

std::shared_ptr<NetworkConnectionSettings> NetworkConnectionSettings::LoadOrDefault() {
  try {
    return platform::Assets::Load<NetworkConnectionSettings>(AssetPath);
  } catch (const std::exception& e) {
    platform::Log::Warning("Network connection settings not read ({}); probing {}", e.what(), DefaultUrl);
    return std::make_shared<NetworkConnectionSettings>();
  }
}

void NetworkConnectionTracker::EnsureStarted() {
  auto& state = State();
  if (state.started) return;
  // Set before the loop is created because the loop calls CheckConnection, which calls
  // EnsureStarted again; with the flag still false that would start a second loop.
  state.started = true;
  try {
    // The token belongs to the current root, so the next CancelAndRenew stops this loop.
    platform::Forget(ObserveLoop(RequestCancellation::Token()));
  } catch (const std::exception& e) {
    // No engine to run the loop yet: the next use tries again.
    state.started = false;
    platform::Log::Error("Internet connectivity observing could not start: {}", e.what());
  }
}

float NetworkConnectionTracker::CheckTimeout() { return State().checkTimeout; }

// Hands out the shared event itself, so a handler stays subscribed until it is removed or Reset
// clears the event.
platform::Event<bool>& NetworkConnectionTracker::OnConnectivityChangedEvent() {
  EnsureStarted();
  return State().changed;
}

bool NetworkConnectionTracker::HasConnection() {
  EnsureStarted();
  return State().hasConnection;
}

void NetworkConnectionTracker::SetHasConnection(bool value) {
  auto& state = State();
  // The probe's outcome counts only while the platform reports the internet as reachable.
  value = value && platform::Sdk::Network().IsInternetReachable();
  // The flag starts as false, so a first probe that fails raises no event.
  if (state.hasConnection == value) return;
  // Stored before the event is raised, so a handler that calls HasConnection reads the new value.
  state.hasConnection = value;
  state.changed.Invoke(value);
  platform::Log::Info("Network status update. Has connection : {}", value ? "True" : "False");
}

platform::Task<bool> NetworkConnectionTracker::CheckConnection(platform::CancellationToken token) {
  EnsureStarted();
  auto& state = State();
  // A caller that joins a running probe gets that probe's outcome; its own token plays no part.
  if (state.inFlight) return state.inFlight->GetTask();
  // Covers only the setting up of a probe. An exception here becomes a finished false, so the loop
  // carries on and tries again after its pause, while errors during the request travel in the
  // task.
  try {
    const auto& settings = Settings();
    auto& network = platform::Sdk::Network();
    if (network.ProbeMode() != platform::SdkSettings::Network::Probe::Real) {
      // The stand-in network answers (or not) in place of the real one; the probe still counts
      // as in flight until it ends.
      auto answer = network.AnswerProbe(settings.timeoutSeconds);
      // A finished answer leaves nothing for others to join, so it is returned without touching
      // inFlight.
      if (answer.IsCompleted()) return answer;
      auto pending = std::make_shared<platform::TaskCompletionSource<bool>>();
      state.inFlight = pending;
      answer.OnCompleted([pending, generation = state.generation](const platform::Task<bool>& done) {
        auto& current = State();
        // Withdrawn before the result is set, so that a continuation asking for another probe
        // starts a new one instead of joining this finished one.
        if (current.generation == generation && current.inFlight == pending) current.inFlight.reset();
        pending->TrySetResult(done.IsCompletedSuccessfully() && done.Result());
      });
      return pending->GetTask();
    }
    auto request = std::make_shared<platform::WebRequest>(settings.url, platform::WebRequest::kHead);
    request->SetTimeout(settings.timeoutSeconds);
    // AwaitRequest holds the request only by reference: the local pointer owns it up to the
    // return, and state.request owns it while the probe is pending.
    auto probe = WebRequestAsyncExtensions::AwaitRequest(*request, std::move(token));
    if (probe.IsCompleted()) return probe;
    auto pending = std::make_shared<platform::TaskCompletionSource<bool>>();
    state.inFlight = pending;
    state.request = request;
    probe.OnCompleted([pending, generation = state.generation](const platform::Task<bool>& done) {
      auto& current = State();
      // After a Reset the state may already hold a newer probe and its request, which this
      // callback must leave in place.
      if (current.generation == generation && current.inFlight == pending) {
        current.inFlight.reset();
        // The request is still delivering its answer here; it is released after this drain.
        platform::MainThreadQueue::Instance().Post([request = std::move(current.request)] {});
      }
      if (done.IsCompletedSuccessfully())
        pending->TrySetResult(done.Result());
      else
        pending->TrySetException(done.Exception());
    });
    return pending->GetTask();
  } catch (const std::exception& e) {
    platform::Log::Error("Connectivity check failed will try again in {0} seconds: {1}", state.checkTimeout, e.what());
    return platform::FromResult(false);
  }
}

// Does not start the loop, so settings can be put in place before the first probe. A null pointer
// makes the next probe load the asset again.
void NetworkConnectionTracker::UseSettings(std::shared_ptr<NetworkConnectionSettings> settings) {
  State().settings = std::move(settings);
}

void NetworkConnectionTracker::Reset() {
  // Comes first so that the old loop's token is cancelled, and a later EnsureStarted takes its
  // token from the new root.
  RequestCancellation::CancelAndRenew();
  auto& state = State();
  state.started = false;
  state.hasConnection = false;
  state.checkTimeout = 5.f;
  state.changed.Clear();
  state.settings.reset();
  state.inFlight.reset();
  state.request.reset();
  ++state.generation;
}

}  // namespace Ads::Service::Web
