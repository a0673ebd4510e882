// SPDX-License-Identifier: MIT
// The web worker: one thread that runs every HTTP transfer of the process on a libcurl multi
// handle. The main thread hands it transfers and cancellations; the worker reports each ended
// transfer through the transfer's own callback, on the worker thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "platform/WebRequest.h"

namespace platform::detail {

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// What to send; a copy owned by the worker.
struct WebTransferSpec {
  std::string url;
  std::string method;
  WebHeaders headers;
  std::string body;
  std::string userAgent;
  double timeoutSeconds = 0.0;
};

/// How a transfer ended.
struct WebResponse {
  WebRequestResult result = WebRequestResult::InProgress;
  long code = 0;
  std::string text;
  std::string error;
  WebHeaders headers;
};

class WebWorker {
 public:
  /// Runs on the worker thread when a transfer ends; it must only hand the response on (post
  /// it to the main thread), never block.
  using Done = std::function<void(WebResponse&&)>;

  /// The process-wide worker; its thread starts with it and is stopped and joined at exit.
  static WebWorker& Instance();

  /// Queues a transfer and returns its id. Thread-safe.
  std::uint64_t Start(WebTransferSpec spec, Done done);
  /// Drops a queued or running transfer; its callback is not called afterwards (a callback
  /// already running finishes). Unknown or ended ids are ignored. Thread-safe.
  void Cancel(std::uint64_t id);

  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;

 private:
  WebWorker();
  ~WebWorker();

  struct Transfer;
  struct Command {
    std::uint64_t id = 0;
    std::unique_ptr<Transfer> transfer;  // null: cancel `id`
  };

  void Run();
  void Apply(std::vector<Command>& commands);
  void Finish(Transfer& transfer, int curlCode);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Command> commands_;
  std::uint64_t nextId_ = 1;
  bool stop_ = false;

  CURLM* multi_ = nullptr;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;  // worker thread only
  std::thread thread_;
};

}  // namespace platform::detail
