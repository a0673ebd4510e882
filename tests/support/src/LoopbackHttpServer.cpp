// SPDX-License-Identifier: MIT
#include "test_support/LoopbackHttpServer.h"

#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace web_test {
namespace {

// Serves scripted HTTP answers over loopback from one background thread. The constructor binds and
// listens before it starts Run, which accepts connections in turn and passes each to Serve; Serve
// reads one request, asks the handler for the answer, records the request and replies. The handler
// therefore runs on the server thread, and state it shares with the test needs its own guarding.
// The destructor raises stop_ and joins, so it waits for a request still being served.
constexpr std::size_t kMaxRequest = 1 << 20;

int BindLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket() failed");
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, so tests running in parallel do not compete for a
  // fixed one; getsockname then reads back the choice.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("bind() failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE could
    // end the test process. One send may take just part of the bytes, hence the loop.
    const auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler, std::chrono::seconds lifetime) : handler_(std::move(handler)) {
  listener_ = BindLoopback(port_);
  if (::listen(listener_, 16) != 0) {
    ::close(listener_);
    throw std::runtime_error("listen() failed");
  }
  const auto stopAt = std::chrono::steady_clock::now() + lifetime;
  // Started last, so the thread finds listener_ and port_ set, and a constructor that throws
  // earlier leaves no thread to join.
  thread_ = std::thread([this, stopAt] { Run(stopAt); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  thread_.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void LoopbackHttpServer::Run(std::chrono::steady_clock::time_point stopAt) {
  while (!stop_ && std::chrono::steady_clock::now() < stopAt) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms limit is how soon an idle server notices stop_ or the end of its lifetime.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) Serve(connection);
  }
  // Unanswered connections stay open until here, so their clients see silence and not a hang-up.
  // Only this thread touches held_, so it needs no lock.
  for (int fd : held_) ::close(fd);
  ::close(listener_);
}

void LoopbackHttpServer::Serve(int connection) {
  // Two seconds for each recv, not for the whole request; a silent client makes recv fail, which
  // ends the read loops below.
  timeval wait{2, 0};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string bytes;
  char buffer[4096];
  std::size_t headerEnd = std::string::npos;
  // Searches the whole buffer again after each read, so a blank line split across two reads is
  // still found.
  while ((headerEnd = bytes.find("\r\n\r\n")) == std::string::npos && bytes.size() < kMaxRequest) {
    const auto n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (headerEnd == std::string::npos) {
    ::close(connection);
    return;
  }

  HttpRequest request;
  const std::string head = bytes.substr(0, headerEnd);
  const auto firstLineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, firstLineEnd);
  const auto space1 = requestLine.find(' ');
  const auto space2 = requestLine.find(' ', space1 + 1);
  request.method = requestLine.substr(0, space1);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4: "/a".
  request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
  // Here `at` is the line break before a header, hence the + 2; the last header has no break after
  // it and runs to the end of head.
  for (std::size_t at = firstLineEnd; at != std::string::npos && at < head.size();) {
    const auto next = head.find("\r\n", at + 2);
    const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
    // Splits at the first colon, so "Host: localhost:80" keeps its port in the value. A repeated
    // name keeps the last value.
    if (const auto colon = line.find(':'); colon != std::string::npos)
      request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    at = next;
  }
  std::size_t length = 0;
  if (auto it = request.headers.find("content-length"); it != request.headers.end())
    length = std::min<std::size_t>(std::strtoul(it->second.c_str(), nullptr, 10), kMaxRequest);
  // The reads above may already have taken in part of the body; + 4 skips the blank line's two
  // line breaks.
  request.body = bytes.substr(headerEnd + 4);
  while (request.body.size() < length) {
    const auto n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.body.append(buffer, static_cast<std::size_t>(n));
  }

  // Called without the lock, so a handler may call Received(), which does not yet hold this
  // request. Recording comes before the reply, so a client that has its answer finds its request
  // there.
  const HttpAnswer answer = handler_(request);
  {
    std::lock_guard lock(mutex_);
    received_.push_back(request);
  }
  if (answer.never) {
    held_.push_back(connection);
    return;
  }
  SendAll(connection, "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason +
                          "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(answer.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + answer.body);
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

int UnusedPort() {
  int port = 0;
  const int fd = BindLoopback(port);
  ::close(fd);
  return port;
}

bool StepUntilRealTime(platform::Engine& engine, const std::function<bool()>& done, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // Checked after done(), so a condition that already holds succeeds even with a zero timeout.
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.Step(1.f / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace web_test
