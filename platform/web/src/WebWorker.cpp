// SPDX-License-Identifier: MIT
#include "WebWorker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/MainThreadQueue.h"

namespace platform::detail {
namespace {

// Runs HTTP transfers on one background thread with a libcurl multi handle. Start and Cancel
// append commands to commands_ under mutex_; Run swaps that list out, lets Apply turn the commands
// into added or removed easy handles, drives the network, and passes each ended transfer to
// Finish, which builds the response and calls the callback. transfers_ needs no lock because only
// the worker touches it until the destructor has joined the thread. An easy handle must leave the
// multi handle before its Transfer is destroyed, so a removal precedes each erase.
constexpr long kMaxRedirects = 8;
constexpr long kMaxConnections = 16;
constexpr int kIdlePollMs = 1000;  // a wake-up always cuts the wait short

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// libcurl keeps raw pointers into this object (this, errorBuffer, spec.body), so it must stay at
// one address. Holding it by unique_ptr lets ownership pass from the command to the map without
// moving the object itself.
struct WebWorker::Transfer {
  std::uint64_t id = 0;
  WebTransferSpec spec;
  Done done;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string text;
  std::string statusLine;
  WebHeaders headers;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->text.append(data, size * count);
    return size * count;
  }

  // Gets one header line per call. Only the first colon splits, so "X-Range: a:b" gives the value
  // "a:b"; the blank line that ends the headers has no colon and is skipped.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& self = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      // A new answer begins (after a redirect or an interim 100): only the last one counts.
      self.statusLine = Trim(line);
      self.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      self.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
  }

  // Fills the easy handle from the request description; false when libcurl refuses it.
  bool Prepare() {
    easy = curl_easy_init();
    if (!easy) return false;
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str()));
    // Checked before sending as well; this keeps redirects on the same two schemes.
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects));
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer));
    set(curl_easy_setopt(easy, CURLOPT_PRIVATE, this));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
    set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader));
    set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, this));
    if (!spec.userAgent.empty()) set(curl_easy_setopt(easy, CURLOPT_USERAGENT, spec.userAgent.c_str()));
    // Rounding goes up so that a tiny limit never becomes 0, which libcurl takes as no limit:
    // 0.0004 s gives 1 ms, 1.5 s gives 1500 ms. A zero or negative timeout sets no total limit.
    if (spec.timeoutSeconds > 0.0) {
      const long ms = std::max(1L, static_cast<long>(std::ceil(spec.timeoutSeconds * 1000.0)));
      set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms));
    }
    if (spec.method == WebRequest::kHead) set(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L));
    // libcurl does not copy the POSTFIELDS data, so spec.body must stay unchanged until the
    // transfer ends; the explicit size lets a body contain zero bytes. A method that is neither
    // HEAD nor POST goes out as libcurl's default, GET.
    if (spec.method == WebRequest::kPost) {
      set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
      set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size())));
      set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, spec.body.data()));
      // No "Expect: 100-continue" round trip before the body.
      headerList = curl_slist_append(headerList, "Expect:");
    }
    for (const auto& [name, value] : spec.headers)
      headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    if (headerList) set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList));
    return ok;
  }
};

WebWorker& WebWorker::Instance() {
  static WebWorker worker;
  return worker;
}

WebWorker::WebWorker() {
  // The worker posts answers into the main-thread queue until it stops, so that queue must be
  // made first (and so destroyed after the worker at exit).
  MainThreadQueue::Instance();
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
  multi_ = curl_multi_init();
  if (!multi_) {
    // The destructor does not run when the constructor throws, so the global init is undone by
    // hand.
    curl_global_cleanup();
    throw std::runtime_error("libcurl could not make a transfer handle");
  }
  curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
  thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
  {
    // Setting stop_ under the mutex keeps the worker from missing it between testing its wait
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  curl_multi_wakeup(multi_);
  thread_.join();
  // Only after the join may this thread touch transfers_. Transfers still running or queued are
  // dropped without calling their callbacks.
  for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
  transfers_.clear();
  commands_.clear();
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

std::uint64_t WebWorker::Start(WebTransferSpec spec, Done done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->spec = std::move(spec);
  transfer->done = std::move(done);
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    // The id is taken and the command queued under one lock, so ids rise in queue order. The
    // callback can run before Start returns.
    id = nextId_++;
    transfer->id = id;
    commands_.push_back({id, std::move(transfer)});
  }
  wake_.notify_one();
  // The worker sleeps on wake_ when it has no transfers and in curl_multi_poll when it has some,
  // so both are signalled. A wakeup sent before the poll begins makes that poll return at once.
  curl_multi_wakeup(multi_);
  return id;
}

void WebWorker::Cancel(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back({id, nullptr});
  }
  wake_.notify_one();
  curl_multi_wakeup(multi_);
}

void WebWorker::Run() {
  while (true) {
    std::vector<Command> commands;
    {
      std::unique_lock lock(mutex_);
      // transfers_ belongs to this thread; reading it here is safe.
      wake_.wait(lock, [this] { return stop_ || !commands_.empty() || !transfers_.empty(); });
      if (stop_) return;
      commands.swap(commands_);
    }
    Apply(commands);

    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Removing the handle invalidates message, so the handle and the result are copied out
      // first.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
      curl_multi_remove_handle(multi_, easy);
      if (transfer) Finish(*transfer, code);
    }
    if (!transfers_.empty()) curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
  }
}

void WebWorker::Apply(std::vector<Command>& commands) {
  for (auto& command : commands) {
    if (!command.transfer) {
      auto it = transfers_.find(command.id);
      if (it == transfers_.end()) continue;
      curl_multi_remove_handle(multi_, it->second->easy);
      transfers_.erase(it);
      continue;
    }
    auto& transfer = *command.transfer;
    const auto id = command.id;
    // A transfer that fails here never enters transfers_; its callback runs at once and the object
    // is destroyed with the batch.
    if (!transfer.Prepare() || curl_multi_add_handle(multi_, transfer.easy) != CURLM_OK) {
      WebResponse response;
      response.result = WebRequestResult::ConnectionError;
      response.error = "The request could not be prepared";
      transfer.done(std::move(response));
      continue;
    }
    transfers_.emplace(id, std::move(command.transfer));
  }
}

void WebWorker::Finish(Transfer& transfer, int curlCode) {
  WebResponse response;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.code);
  const auto code = static_cast<CURLcode>(curlCode);
  const std::string detail = transfer.errorBuffer[0] ? fmt::format(" ({})", Trim(transfer.errorBuffer)) : "";
  if (code == CURLE_OK) {
    // For libcurl a 404 is a completed transfer, so HTTP errors are told apart here: 399 still
    // counts as success, 400 does not.
    if (response.code >= 400) {
      response.result = WebRequestResult::ProtocolError;
      response.error = transfer.statusLine.empty() ? fmt::format("HTTP {}", response.code) : transfer.statusLine;
    } else {
      response.result = WebRequestResult::Success;
    }
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.result = WebRequestResult::ConnectionError;
    response.error = "Request timeout" + detail;
  } else {
    response.result = WebRequestResult::ConnectionError;
    response.error = curl_easy_strerror(code) + detail;
  }
  response.text = std::move(transfer.text);
  response.headers = std::move(transfer.headers);
  // The callback is moved out because the erase destroys the Transfer that holds it. It runs last
  // and with no lock held, so it can call Start or Cancel without a deadlock.
  auto done = std::move(transfer.done);
  transfers_.erase(transfer.id);  // destroys `transfer`
  done(std::move(response));
}

}  // namespace platform::detail
