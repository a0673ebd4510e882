// SPDX-License-Identifier: MIT
#include "EventCollectionClient.h"

#include <chrono>

#include "AnalyticsNetworkStandIns.h"
#include "ScriptedAnswer.h"
#include "platform/DateTime.h"
#include "platform/Delay.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"

namespace platform::detail {

// Events gather in an open batch that closes when it is full, when the timer fires or on Flush,
// and then joins a queue posted one batch at a time, oldest first. A delivered batch leaves the
// queue and the next one follows; an undelivered one stays at the front until a later trigger.
// Until Init has accepted an address, batches are only held. The timer and the post completions
// keep weak pointers to the shared State, so they do nothing once the client is gone.
struct EventCollectionClient::State {
  SdkSettings::Analytics settings;
  std::shared_ptr<SdkCallLog> log;
  bool logging = false;
  std::string url;  // accepted address, "" until then
  std::string apiKey;
  Batch open;
  std::deque<Batch> held;  // oldest first; the front is the one posted when `posting`
  bool posting = false;
  std::unique_ptr<WebRequest> request;
  // The request before `request`, kept until the next post: a post may start from inside the
  // completion handler of the one before it, which must not be destroyed there.
  std::unique_ptr<WebRequest> retired;
  std::int64_t nextBatchId = 1;
  bool timerRunning = false;
  bool overflowing = false;  // warned of dropped batches since the last delivery

  // Moves the open events to the back of the queue. An empty batch returns early, so a flush with
  // nothing to send uses up no batch id.
  void CloseOpenBatch() {
    if (open.events.empty()) return;
    open.id = nextBatchId++;
    held.push_back(std::move(open));
    open = Batch{};
    const auto cap = static_cast<std::size_t>(settings.eventCollectionMaxBatches);
    // With a cap of 2, batch 3 on its way and 4 waiting, closing batch 5 makes three, so 4 is
    // erased and 3 and 5 remain.
    while (held.size() > cap) {
      // The batch on its way stays: its answer decides what happens to it.
      auto oldest = held.begin() + (posting ? 1 : 0);
      if (!overflowing)
        Log::Warning("Event collection: more than {} batches are undelivered; the oldest are dropped", cap);
      overflowing = true;
      held.erase(oldest);
    }
  }

  // Posts the front batch, if there is one, an address is known and no other post is running.
  // Calling it at other times is harmless, so each trigger simply calls it.
  void SendOldest(const std::shared_ptr<State>& self) {
    if (posting || held.empty() || url.empty()) return;
    const Batch& batch = held.front();
    nlohmann::ordered_json body = {{"api_key", apiKey}, {"batch_id", batch.id}, {"events", batch.events}};
    log->Record("eventCollection", "Post", {{"batchId", batch.id}, {"events", batch.events.size()}});
    retired = std::move(request);
    // The replace handler turns invalid UTF-8 in event data into replacement characters; the
    // default handler would throw from dump.
    request = std::make_unique<WebRequest>(
        WebRequest::Post(url + "/events", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    request->SetTimeout(30);
    posting = true;
    auto operation = request->SendWebRequest();
    operation->AddCompleted([weak = std::weak_ptr<State>(self), id = batch.id](AsyncOperation&) {
      const auto state = weak.lock();
      if (!state) return;
      // Cleared first, because SendOldest returns at once while it is set.
      state->posting = false;
      const bool delivered = state->request && state->request->Result() == WebRequestResult::Success;
      // There is no immediate retry. The batch stays at the front with its id, and the next full
      // batch, timer, Flush or accepted Init posts it again.
      if (!delivered) {
        Log::Warning("Event collection: batch {} not delivered ({}); kept for the next attempt", id,
                     state->request ? state->request->Error() : std::string("no request"));
        return;
      }
      if (!state->held.empty() && state->held.front().id == id) state->held.pop_front();
      state->overflowing = false;
      if (state->logging) Log::Info("Event collection: batch {} delivered", id);
      // Sends the next held batch, so a backlog drains one post after another as long as each
      // succeeds.
      state->SendOldest(state);
    });
  }

  // After the batch timer, what is open goes out even when not full.
  void StartTimer(const std::shared_ptr<State>& self) {
    // One timer runs at a time and a negative delay turns it off. Closing a full batch does not
    // stop the timer, so it may fire early for the batch opened afterwards.
    if (timerRunning || settings.eventCollectionFlushAfterMs < 0) return;
    timerRunning = true;
    AnswerAfter(settings.eventCollectionFlushAfterMs, [weak = std::weak_ptr<State>(self)] {
      const auto state = weak.lock();
      if (!state) return;
      state->timerRunning = false;
      state->CloseOpenBatch();
      state->SendOldest(state);
    });
  }
};

EventCollectionClient::EventCollectionClient(const SdkSettings::Analytics& settings, std::shared_ptr<SdkCallLog> log)
    : state_(std::make_shared<State>()) {
  state_->settings = settings;
  state_->log = std::move(log);
}

EventCollectionClient::~EventCollectionClient() = default;

// Accepts a bare origin only, since SendOldest appends the path. Https may go to any host; plain
// http is limited to loopback, so events and the key do not cross a network unencrypted.
bool EventCollectionClient::IsAcceptedUrl(std::string_view url) {
  // Refuses spaces, control characters, and the marks that start a query or fragment, after which
  // the appended path would no longer be part of the path.
  for (const char ch : url)
    if (static_cast<unsigned char>(ch) <= ' ' || ch == '\x7f' || ch == '?' || ch == '#') return false;
  std::string_view rest;
  bool secure = false;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
    secure = true;
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  const auto slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  // A lone trailing slash is allowed: "host:8080/" passes, "host:8080/v1" does not.
  if (slash != std::string_view::npos && rest.substr(slash) != "/") return false;  // no path of its own
  // An '@' would put user information before the real host, so the text in front could pass for
  // the host.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  if (secure) return true;
  std::string_view host = authority;
  if (host.starts_with("[")) {
    // Keeps the brackets and drops the port: in "[::1]:8080" the bracket is found at 4, so five
    // characters remain. Without a closing bracket npos + 1 wraps to 0, leaving an empty host that
    // is refused below.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  // The comparison is exact and case-sensitive, so a longer name that merely begins with
  // "localhost" is refused.
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

void EventCollectionClient::SetLogging(bool enabled) {
  RequireMainThread("SetLogging");
  state_->logging = enabled;
  state_->log->Record("eventCollection", "SetLogging", {{"enabled", enabled}});
}

void EventCollectionClient::TrackSessionEvents(bool enabled) {
  RequireMainThread("TrackSessionEvents");
  state_->log->Record("eventCollection", "TrackSessionEvents", {{"enabled", enabled}});
}

void EventCollectionClient::Init(std::string_view url, std::string_view apiKey) {
  RequireMainThread("Init");
  state_->log->Record("eventCollection", "Init", {{"url", SetOrUnset(url)}, {"apiKey", SetOrUnset(apiKey)}});
  // Both early returns leave an address accepted by a previous Init in place.
  if (url.empty()) {
    Log::Warning("Event collection: no address is set; events are kept and not sent");
    return;
  }
  if (!IsAcceptedUrl(url)) {
    // The address itself is an account setting and stays out of the log.
    Log::Error(
        "Event collection: the address is refused (it must be https://host[:port], or http on loopback); events "
        "are kept and not sent");
    return;
  }
  std::string accepted(url);
  // The post address is built by adding "/events", so a kept slash would be doubled.
  if (accepted.ends_with('/')) accepted.pop_back();
  state_->url = std::move(accepted);
  state_->apiKey = std::string(apiKey);
  // Sends what was closed before the address was known; events in the open batch still wait for
  // their own trigger.
  state_->SendOldest(state_);
}

void EventCollectionClient::LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
  RequireMainThread("LogEvent");
  // Anything but a JSON object, null included, is replaced by an empty object, so event_properties
  // is an object in each post.
  const auto properties = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
  state_->log->Record("eventCollection", "LogEvent", {{"name", name}, {"parameters", properties}});
  state_->open.events.push_back(
      {{"event_type", name}, {"event_properties", properties}, {"time", DateTime::UtcNow().ToUnixTimeMilliseconds()}});
  // With a batch size of 3, the first two events only make sure the timer runs and the third
  // closes the batch.
  if (state_->open.events.size() >= static_cast<std::size_t>(state_->settings.eventCollectionBatchSize)) {
    state_->CloseOpenBatch();
    state_->SendOldest(state_);
  } else {
    state_->StartTimer(state_);
  }
}

void EventCollectionClient::Flush() {
  RequireMainThread("Flush");
  state_->log->Record("eventCollection", "Flush");
  state_->CloseOpenBatch();
  // If a post is already running this returns without sending, and the batch just closed follows
  // when that post succeeds.
  state_->SendOldest(state_);
}

// Includes the batch being posted, which leaves the queue only on success; events in the open
// batch are counted by OpenEvents.
std::size_t EventCollectionClient::HeldBatches() const { return state_->held.size(); }

bool EventCollectionClient::IsPosting() const { return state_->posting; }

std::size_t EventCollectionClient::OpenEvents() const { return state_->open.events.size(); }

}  // namespace platform::detail
