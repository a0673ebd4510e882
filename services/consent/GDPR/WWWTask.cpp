// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/WWWTask.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/WebRequest.h"

namespace GDPR {
namespace {

// Gets one consent answer from the region service without blocking a frame. WebRequest settles the
// time-out and hands the async processor a lambda that starts RequestRoutine, which checks the
// address, sends the GET, polls it once a frame and reads the body. A refused address, a failed
// send, a time-out or an unusable body leaves the answer empty, so the one handler call at the
// routine's end serves them all with the strict default.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

// The answer of one request, or nullopt with the reason logged.
std::optional<GdprResponse> ReadAnswer(const platform::WebRequest& request) {
  if (request.Result() != platform::WebRequestResult::Success) {
    platform::Log::Warning("Region service not answering ({}: {}); the strict consent answer is taken",
                           platform::ToString(request.Result()), request.Error());
    return std::nullopt;
  }
  std::string error;
  auto response = GdprResponse::Parse(request.Text(), &error);
  if (!response)
    platform::Log::Warning("Region service answer is not usable ({}); the strict consent answer is taken", error);
  return response;
}

// Parameters are taken by value, so the routine owns what it uses whoever runs it.
platform::Task<void> RequestRoutine(std::string url, WWWTask::ResponseHandler onResponse, double timeoutSeconds) {
  std::optional<GdprResponse> answer;
  if (!WWWTask::IsAcceptedUrl(url)) {
    platform::Log::Error(
        "Region service address is not accepted (https, or http on loopback only); the strict "
        "consent answer is taken");
    co_await platform::NextFrame();
  } else {
    std::optional<platform::WebRequest> request;
    try {
      request.emplace(platform::WebRequest::Get(url));
      request->SetTimeout(timeoutSeconds);
      request->SendWebRequest();
    } catch (const std::exception& e) {
      platform::Log::Error("Region request not sent: {}", e.what());
      // A coroutine cannot co_await inside a catch block, so the handler only empties `request`
      // and the frame wait follows below. Without the reset, a throw from SetTimeout or
      // SendWebRequest would leave a request here for the loop to poll.
      request.reset();
    }
    if (!request) {
      co_await platform::NextFrame();
    } else {
      const double start = platform::Time::Now(platform::Clock::Real);
      bool timedOut = false;
      while (!request->IsDone()) {
        // IsDone is tested before the clock, so with a limit of 10 s a request found done at 10.02
        // s is still read, while one still open then is aborted.
        if (platform::Time::Now(platform::Clock::Real) - start >= timeoutSeconds) {
          timedOut = true;
          break;
        }
        co_await platform::NextFrame();
      }
      if (timedOut) {
        request->Abort();
        platform::Log::Warning("Region service did not answer within {} s; the strict consent answer is taken",
                               timeoutSeconds);
      } else {
        answer = ReadAnswer(*request);
      }
    }
  }
  if (onResponse) onResponse(answer ? *answer : GdprResponse::StrictDefault());
}

}  // namespace

bool WWWTask::IsAcceptedUrl(std::string_view url) {
  // The unsigned type keeps bytes from 0x80 up from turning negative and counting as control
  // characters.
  if (std::any_of(url.begin(), url.end(), [](unsigned char ch) { return ch <= 0x20 || ch == 0x7f; })) return false;
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  const std::string scheme = Lower(url.substr(0, schemeEnd));
  if (scheme != "https" && scheme != "http") return false;
  const std::string_view rest = url.substr(schemeEnd + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // A user part is refused because the cut at ':' below would take it for the host.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  if (host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    // An IPv6 host holds colons itself, so it is cut at its bracket; the cut at ':' would leave
    // only "[" of "[::1]".
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return false;
  if (scheme == "https") return true;
  const std::string lowered = Lower(host);
  return lowered == "127.0.0.1" || lowered == "localhost" || lowered == "[::1]";
}

void WWWTask::WebRequest(const std::string& url, ResponseHandler onResponse, double timeoutSeconds) {
  // NaN has to be caught here: `elapsed >= NaN` is false on each frame, so the polling loop would
  // have no limit.
  if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) timeoutSeconds = DefaultTimeoutSeconds;
  asyncProcessor_.StartAsync([url, onResponse = std::move(onResponse), timeoutSeconds]() {
    return RequestRoutine(url, onResponse, timeoutSeconds);
  });
}

}  // namespace GDPR
