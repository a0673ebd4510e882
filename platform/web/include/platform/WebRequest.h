// SPDX-License-Identifier: MIT
// An HTTP request in the engine's style: set it up, send it, and read the answer once its
// operation is done.
//
//   platform::WebRequest request = platform::WebRequest::Get(url);
//   request.SetTimeout(10);
//   if (co_await request.SendAsync() == platform::WebRequestResult::Success) Use(request.Text());
//   else platform::Log::Warning(request.Error());
//
// The transfer runs on the web worker thread (libcurl); the answer is taken up on the main
// thread at a drain of the main-thread queue, inside a frame, and only there do IsDone, the
// result fields and the operation change. Sending never waits for the network, so no request
// blocks the main thread. Only http and https addresses are sent; any other address is refused
// without a transfer and ends as a ConnectionError whose Error() says why.
//
// A request is sent once. Destroying a request that is still running stops its transfer; its
// operation then never finishes. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AsyncOperation.h"
#include "platform/Task.h"

namespace platform {

enum class WebRequestResult {
  /// Not sent yet, or not finished.
  InProgress,
  /// The server answered with a status below 400.
  Success,
  /// No answer: the address was refused, the host could not be reached or resolved, the
  /// connection broke, or the time-out ran out.
  ConnectionError,
  /// The server answered with a status of 400 or more.
  ProtocolError,
  /// Abort() was called before the answer was taken up.
  Aborted,
};

const char* ToString(WebRequestResult result) noexcept;

class WebRequest {
 public:
  static constexpr std::string_view kGet = "GET";
  static constexpr std::string_view kPost = "POST";
  /// Asks for the answer's status and headers only; no body is sent or read.
  static constexpr std::string_view kHead = "HEAD";

  /// A request for `url` with `method` ("GET", "POST" or "HEAD"; anything else throws
  /// std::invalid_argument). The address is checked when the request is sent.
  explicit WebRequest(std::string url, std::string_view method = kGet);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  /// Moving hands the request (sent or not) over; the moved-from object may only be destroyed
  /// or assigned to. Assigning over a running request stops its transfer.
  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;

  static WebRequest Get(std::string url);
  /// A POST of `body` with the header "Content-Type: <contentType>".
  static WebRequest Post(std::string url, std::string body, std::string_view contentType = "application/json");

  const std::string& Url() const noexcept { return url_; }
  const std::string& Method() const noexcept { return method_; }

  /// Adds or replaces a request header. A name that is not an HTTP token, or a name or value
  /// holding a line break, throws std::invalid_argument. Before sending only.
  void SetRequestHeader(std::string_view name, std::string_view value);
  /// The request header `name` (case-insensitive); empty when not set.
  std::string GetRequestHeader(std::string_view name) const;
  /// The bytes sent as the body (POST). Before sending only.
  const std::string& Body() const noexcept { return body_; }
  void SetBody(std::string body);

  /// Seconds the whole transfer may take (connecting included) before it ends as a
  /// ConnectionError; 0 (the default) sets no limit. Negative or non-finite values throw
  /// std::invalid_argument. Before sending only.
  double Timeout() const noexcept { return timeoutSeconds_; }
  void SetTimeout(double seconds);

  /// Starts the request and returns its operation, which finishes on the main thread when the
  /// answer is taken up (never within this call). Sending twice throws std::logic_error.
  std::shared_ptr<AsyncOperation> SendWebRequest();
  /// Starts the request; the task ends with Result() when the operation finishes. It does not
  /// fault for network or HTTP errors: read Result(), ResponseCode() and Error().
  Task<WebRequestResult> SendAsync();
  /// Stops a running request: it finishes as Aborted at the next drain of the main-thread queue,
  /// unless its answer was already on the way. Does nothing before sending or once done.
  void Abort();

  bool IsSent() const noexcept;
  bool IsDone() const noexcept;
  WebRequestResult Result() const noexcept;
  /// The HTTP status of the final answer (after redirects); 0 when there was none.
  long ResponseCode() const noexcept;
  /// The body of the answer, as received (also for error statuses).
  const std::string& Text() const noexcept;
  /// Empty on Success; otherwise what went wrong ("HTTP/1.1 404 Not Found", "Request timeout ...").
  const std::string& Error() const noexcept;
  /// A header of the final answer (case-insensitive); empty when absent.
  std::string GetResponseHeader(std::string_view name) const;

 private:
  struct State;
  std::string url_;
  std::string method_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  double timeoutSeconds_ = 0.0;
  std::shared_ptr<State> state_;
};

}  // namespace platform
