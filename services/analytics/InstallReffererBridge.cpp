// SPDX-License-Identifier: MIT
#include "services/analytics/InstallReffererBridge.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Sdk.h"
#include "platform/TaskCompletionSource.h"

namespace {

// Shares one install-referrer request among the callers that ask while it is under way.
// GetAttributionDetails joins the request held in Current() or creates one and asks the SDK; the
// answer passes through Sanitize to Finish, which settles the waiting tasks. An error or a
// synchronous throw takes the same road and faults them. The shared slot has no lock, so the calls
// must stay on one thread.
struct Pending {
  std::vector<platform::TaskCompletionSource<std::string>> waiters;
  bool answered = false;
};

// Returned by reference so that callers can assign or reset the slot; null means that no request
// is under way.
std::shared_ptr<Pending>& Current() {
  static std::shared_ptr<Pending> pending;
  return pending;
}

// Ends the request when the bridge's task is dropped without an answer (the services were
// reset): the next request starts afresh instead of joining one that can never end.
struct RequestGuard {
  std::weak_ptr<Pending> pending;
  ~RequestGuard() {
    auto request = pending.lock();
    // The identity test matters after Reset: the guard of an old request may go late and must not
    // clear a newer one.
    if (request && !request->answered && Current() == request) Current().reset();
  }
};

void Finish(const std::shared_ptr<Pending>& request, const std::string* message, std::exception_ptr error) {
  if (!request || request->answered) return;
  request->answered = true;
  if (Current() == request) Current().reset();
  auto waiters = std::move(request->waiters);
  for (auto& waiter : waiters) {
    if (message != nullptr)
      waiter.TrySetResult(*message);
    else
      waiter.TrySetException(error);
  }
}

// Length of the valid UTF-8 sequence at `text[i]`, 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  // The smallest code point that needs this length; a smaller one is an overlong form, as C0 80,
  // which decodes to 0 and is refused.
  unsigned minimum = 0;
  unsigned codePoint = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and the test keeps the reads below in
  // range.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 2, then 130, then 8364 (0x20AC), which
    // is at least 0x800, so the length is 3.
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string InstallReffererBridge::Sanitize(std::string_view message) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string text;
  text.reserve(std::min(message.size(), MaxDetailsLength));
  bool replaced = false;
  for (std::size_t i = 0; i < message.size();) {
    std::size_t length = Utf8SequenceLength(message, i);
    const std::string_view chunk = length == 0 ? kReplacement : message.substr(i, length);
    // Only one byte is skipped, so each bad byte gets its own three-byte replacement: "a", FF, "b"
    // grows from 3 bytes to 5.
    if (length == 0) replaced = true, length = 1;
    // The cap counts output bytes and is tested on the whole chunk: with 4095 bytes held, a
    // two-byte character is dropped rather than split.
    if (text.size() + chunk.size() > MaxDetailsLength) {
      platform::Log::Warning("The attribution details are longer than {} bytes: the rest is dropped", MaxDetailsLength);
      break;
    }
    text.append(chunk);
    i += length;
  }
  if (replaced) platform::Log::Warning("The attribution details hold bytes that are not UTF-8: they are replaced");
  return text;
}

platform::Task<std::string> InstallReffererBridge::GetAttributionDetails() {
  platform::TaskCompletionSource<std::string> waiter;
  auto task = waiter.GetTask();
  if (auto& current = Current()) {
    current->waiters.push_back(std::move(waiter));
    return task;
  }
  auto request = std::make_shared<Pending>();
  request->waiters.push_back(std::move(waiter));
  // Published before the bridge is asked: a completion that runs at once can then clear it, where
  // a later store would leave a finished request for others to join.
  Current() = request;
  try {
    auto details = platform::Sdk::InstallReferrer().GetInstallReferrerAsync();
    auto guard = std::make_shared<RequestGuard>();
    guard->pending = request;
    details.OnCompleted([request, guard](const platform::Task<std::string>& done) {
      if (done.IsCompletedSuccessfully()) {
        const std::string text = Sanitize(done.Result());
        Finish(request, &text, nullptr);
      } else {
        Finish(request, nullptr, done.Exception());
      }
      static_cast<void>(guard);
    });
  } catch (...) {
    Finish(request, nullptr, std::current_exception());
  }
  return task;
}

void InstallReffererBridge::AndroidCallback(std::string_view message) {
  const std::string text = Sanitize(message);
  Finish(Current(), &text, nullptr);
}

bool InstallReffererBridge::IsPending() { return Current() != nullptr; }

// Settles nobody. The completion closure still holds its request, so a late answer can end the old
// tasks without touching a newer request.
void InstallReffererBridge::Reset() { Current().reset(); }
