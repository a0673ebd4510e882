// SPDX-License-Identifier: MIT
#include "platform/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/format.h>

#include "WebWorker.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/MainThreadQueue.h"
#include "platform/TaskCompletionSource.h"

namespace platform {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters from b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char above 127 can be;
           // hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsToken(std::string_view name) {
  static constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  // Empty is tested separately, since all_of is true for an empty range.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || kMarks.find(c) != std::string_view::npos;
  });
}

bool HasLineBreak(std::string_view text) {
  // The explicit length 3 makes the NUL part of the set; built from the literal alone, the view
  // would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Why `url` may not be requested; empty when it may.
std::string RefusalOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return "The address could not be read";
  std::string refusal;
  // With flags 0 libcurl guesses no scheme, so an address without one fails here as malformed.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    refusal = fmt::format("Malformed address '{}'", url);
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    const bool hasScheme = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    const bool hasHost = curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    // This view points into the string libcurl allocated, so it must not be used after the
    // curl_free calls below.
    const std::string_view s = hasScheme ? scheme : "";
    if (s != "http" && s != "https")
      refusal = fmt::format("Only http and https addresses can be requested, not '{}'", url);
    else if (!hasHost)
      refusal = fmt::format("The address '{}' names no host", url);
    // Both strings belong to the caller once fetched. One that was not fetched is still null,
    // which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(parsed);
  return refusal;
}

}  // namespace

// The part of a request that outlives a move and that late answers look for. The request holds it
// by shared pointer and the delivery callbacks only weakly, so an answer arriving after the
// request is destroyed finds nothing and is dropped. A non-zero transferId marks a transfer that
// can still be cancelled.
struct WebRequest::State {
  std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
  bool sent = false;
  bool done = false;
  std::uint64_t transferId = 0;
  detail::WebResponse response;

  // The result fields are set before the operation finishes, because its completion handlers read
  // them, as the one in SendAsync does. Clearing transferId keeps the destructor from cancelling a
  // transfer that has ended.
  void Complete(detail::WebResponse&& ended) {
    if (done) return;  // the first answer taken up wins (an abort, or the transfer's end)
    done = true;
    transferId = 0;
    response = std::move(ended);
    // A reference of its own holds the operation until Finish returns, whatever the handlers do to
    // the request.
    auto keep = operation;
    keep->Finish();
  }

  // Takes `response` up on the main thread at the next drain, if the request still exists.
  static void Deliver(const std::weak_ptr<State>& weak, detail::WebResponse response) {
    // The lambda is mutable so that the response can be moved out of it instead of copied.
    MainThreadQueue::Instance().Post([weak, response = std::move(response)]() mutable {
      if (auto state = weak.lock()) state->Complete(std::move(response));
    });
  }
};

const char* ToString(WebRequestResult result) noexcept {
  switch (result) {
    case WebRequestResult::InProgress:
      return "InProgress";
    case WebRequestResult::Success:
      return "Success";
    case WebRequestResult::ConnectionError:
      return "ConnectionError";
    case WebRequestResult::ProtocolError:
      return "ProtocolError";
    case WebRequestResult::Aborted:
      return "Aborted";
  }
  return "Unknown";
}

// The method must match exactly, case included: "get" throws. The check reads the parameter, and a
// throw here leaves no transfer behind.
WebRequest::WebRequest(std::string url, std::string_view method)
    : url_(std::move(url)), method_(method), state_(std::make_shared<State>()) {
  if (method != kGet && method != kPost && method != kHead)
    throw std::invalid_argument(fmt::format("Unsupported HTTP method '{}' (GET, POST or HEAD)", method));
}

WebRequest::~WebRequest() {
  // state_ is null after a move. transferId is 0 for a request that was never sent, was refused,
  // has finished or was aborted, so there is nothing to cancel.
  if (state_ && state_->transferId != 0) detail::WebWorker::Instance().Cancel(state_->transferId);
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  // Without this test, assigning a running request to itself would cancel its own transfer.
  if (this == &other) return *this;
  // Must come before state_ is replaced, as the transfer's id is lost with the old state.
  if (state_ && state_->transferId != 0) detail::WebWorker::Instance().Cancel(state_->transferId);
  url_ = std::move(other.url_);
  method_ = std::move(other.method_);
  headers_ = std::move(other.headers_);
  body_ = std::move(other.body_);
  timeoutSeconds_ = other.timeoutSeconds_;
  state_ = std::move(other.state_);
  return *this;
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(std::move(url), kGet); }

WebRequest WebRequest::Post(std::string url, std::string body, std::string_view contentType) {
  WebRequest request(std::move(url), kPost);
  request.SetBody(std::move(body));
  // Goes through the usual header checks, so a contentType with a line break throws
  // std::invalid_argument.
  request.SetRequestHeader("Content-Type", contentType);
  return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (state_->sent) throw std::logic_error("A web request cannot be changed once sent");
  if (!IsToken(name)) throw std::invalid_argument(fmt::format("'{}' is not a valid header name", name));
  if (HasLineBreak(value))
    throw std::invalid_argument(fmt::format("The value of header '{}' holds a line break", name));
  // Names match without regard to case and the first spelling is kept: setting "content-type"
  // after "Content-Type" changes the value only.
  auto it =
      std::find_if(headers_.begin(), headers_.end(), [name](const auto& h) { return EqualsIgnoreCase(h.first, name); });
  if (it != headers_.end())
    it->second = std::string(value);
  else
    headers_.emplace_back(std::string(name), std::string(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& [n, v] : headers_)
    if (EqualsIgnoreCase(n, name)) return v;
  return {};
}

void WebRequest::SetBody(std::string body) {
  if (state_->sent) throw std::logic_error("A web request cannot be changed once sent");
  body_ = std::move(body);
}

void WebRequest::SetTimeout(double seconds) {
  if (state_->sent) throw std::logic_error("A web request cannot be changed once sent");
  // The finite test is needed besides the sign test, because NaN < 0.0 is false and would pass.
  if (!std::isfinite(seconds) || seconds < 0.0)
    throw std::invalid_argument("A web request's time-out is a finite number of seconds, 0 or more");
  timeoutSeconds_ = seconds;
}

std::shared_ptr<AsyncOperation> WebRequest::SendWebRequest() {
  if (!IsMainThread()) throw std::logic_error("Web requests are sent from the main thread");
  if (state_->sent) throw std::logic_error("A web request can be sent only once");
  // Set before the address is checked, so a refused request is used up too and cannot be changed
  // or sent again.
  state_->sent = true;
  std::weak_ptr<State> weak = state_;

  if (auto refusal = RefusalOf(url_); !refusal.empty()) {
    Log::Warning("Web request not sent: {}", refusal);
    detail::WebResponse response;
    response.result = WebRequestResult::ConnectionError;
    response.error = std::move(refusal);
    // A refusal takes the same queued path as a real answer, so the caller can add handlers to the
    // returned operation before it finishes. transferId stays 0, as no transfer was started.
    State::Deliver(weak, std::move(response));
    return state_->operation;
  }

  detail::WebTransferSpec spec;
  spec.url = url_;
  spec.method = method_;
  spec.headers = headers_;
  // A body set on a GET or HEAD request is kept in body_ but not sent.
  if (method_ == kPost) spec.body = body_;
  spec.userAgent = fmt::format("{}/{}", Application::ProductName(), Application::Version());
  spec.timeoutSeconds = timeoutSeconds_;
  // The callback touches no state itself; it only posts to the main-thread queue. Complete
  // therefore cannot run before transferId is stored here, even if the transfer ends at once, and
  // so its reset to 0 is not overwritten.
  state_->transferId = detail::WebWorker::Instance().Start(
      std::move(spec), [weak](detail::WebResponse&& response) { State::Deliver(weak, std::move(response)); });
  return state_->operation;
}

Task<WebRequestResult> WebRequest::SendAsync() {
  auto operation = SendWebRequest();
  TaskCompletionSource<WebRequestResult> completion;
  auto task = completion.GetTask();
  std::weak_ptr<State> weak = state_;
  // Adding the handler after sending loses nothing, since the operation never finishes within
  // SendWebRequest. The state is captured weakly because it owns the operation, which holds this
  // handler; a shared pointer would close a cycle.
  operation->AddCompleted([completion, weak](AsyncOperation&) mutable {
    auto state = weak.lock();
    completion.TrySetResult(state ? state->response.result : WebRequestResult::Aborted);
  });
  return task;
}

void WebRequest::Abort() {
  // A request aborted but not yet drained passes this test again; the second abort is then queued
  // too and dropped by Complete.
  if (!state_->sent || state_->done) return;
  // The exchange zeroes the id, so neither a second Abort nor the destructor cancels the same
  // transfer twice.
  if (state_->transferId != 0) detail::WebWorker::Instance().Cancel(std::exchange(state_->transferId, 0));
  detail::WebResponse response;
  response.result = WebRequestResult::Aborted;
  response.error = "Request aborted";
  // Queued behind an answer that was already posted, this one arrives second and is ignored, so
  // the real result stands.
  State::Deliver(state_, std::move(response));
}

bool WebRequest::IsSent() const noexcept { return state_->sent; }
bool WebRequest::IsDone() const noexcept { return state_->done; }
WebRequestResult WebRequest::Result() const noexcept { return state_->response.result; }
long WebRequest::ResponseCode() const noexcept { return state_->response.code; }
// The reference points into the shared state: it stays valid when the request is moved, but not
// once the request is destroyed.
const std::string& WebRequest::Text() const noexcept { return state_->response.text; }
const std::string& WebRequest::Error() const noexcept { return state_->response.error; }

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  // If a name occurs more than once, the first value in the list is returned.
  for (const auto& [n, v] : state_->response.headers)
    if (EqualsIgnoreCase(n, name)) return v;
  return {};
}

}  // namespace platform
