// SPDX-License-Identifier: MIT
// A tiny HTTP/1.1 server on 127.0.0.1 for the web tests: one thread, one connection at a time,
// an answer chosen per request by a handler. It stops by itself after its lifetime, and at
// destruction; every socket wait is bounded.
#pragma once

#include <chrono>

#include "platform/Engine.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace web_test {

struct HttpRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string reason = "OK";
  std::string body;
  /// Keep the connection open and never answer (until the server stops).
  bool never = false;
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  explicit LoopbackHttpServer(Handler handler, std::chrono::seconds lifetime = std::chrono::seconds(20));
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  /// The requests read so far (a copy; thread-safe).
  std::vector<HttpRequest> Received() const;

 private:
  void Run(std::chrono::steady_clock::time_point stopAt);
  void Serve(int connection);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<HttpRequest> received_;
  std::vector<int> held_;  // connections that are never answered
  std::thread thread_;
};

/// A loopback port on which nothing listens (bound, then closed).
int UnusedPort();

/// Steps frames of `engine`, giving worker threads real time between them, until `done` holds;
/// false after `timeout` of wall time.
bool StepUntilRealTime(platform::Engine& engine, const std::function<bool()>& done,
                       std::chrono::seconds timeout = std::chrono::seconds(10));

}  // namespace web_test
