// SPDX-License-Identifier: MIT
#include "platform/Delay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/Engine.h"
#include "platform/MainThread.h"
#include "platform/MainThreadQueue.h"
#include "platform/OperationCanceledException.h"
#include "platform/Time.h"

namespace platform {
namespace {

constexpr double kDueTolerance = 1e-6;  // seconds

// The pending delays of the current engine. It attaches to the engine through an Update hook
// on first use; the hook's guard clears every delay when the engine drops its hooks as it is
// destroyed.
class DelayScheduler {
 public:
  static DelayScheduler& Instance() {
    static DelayScheduler scheduler;
    return scheduler;
  }

  Task<void> Start(double seconds, CancellationToken token, Clock clock) {
    if (std::isnan(seconds)) throw std::invalid_argument("A delay needs a duration");
    if (token.IsCancellationRequested()) return FromCanceled(std::move(token));
    if (seconds <= 0.0) return CompletedTask();
    if (!IsMainThread()) throw std::logic_error("Delays are main-thread work");
    if (!Engine::Exists() || detaching_) throw std::logic_error("A delay needs a running engine");
    Attach();
    Timer timer;
    timer.id = nextId_++;
    timer.due = Time::Now(clock) + seconds;
    timer.token = token;
    auto task = detail::TaskAccess::Make<void>(timer.producer.State());
    const auto id = timer.id;
    timer.registration = token.Register([this, id, clock] { CancelTimer(clock, id); });
    // Kept in due order (ties in start order), so the due delays are always a prefix.
    auto& list = List(clock);
    auto at =
        std::upper_bound(list.begin(), list.end(), timer.due, [](double due, const Timer& t) { return due < t.due; });
    list.insert(at, std::move(timer));
    return task;
  }

  std::size_t Pending() const { return lists_[0].size() + lists_[1].size(); }

 private:
  struct Timer {
    std::uint64_t id = 0;
    double due = 0.0;
    CancellationToken token;
    CancellationRegistration registration;
    detail::TaskProducer<void> producer;
  };

  // Dropped with the engine's hooks.
  struct EngineGuard {
    EngineGuard() = default;
    EngineGuard(const EngineGuard&) = delete;
    EngineGuard& operator=(const EngineGuard&) = delete;
    ~EngineGuard() { Instance().Detach(); }
  };

  std::vector<Timer>& List(Clock clock) { return lists_[clock == Clock::Game ? 0 : 1]; }

  void Attach() {
    if (attached_) return;
    attached_ = true;
    auto guard = std::make_shared<EngineGuard>();
    Engine::Current().AddFrameHook(
        FramePhase::Update, [guard] { Instance().Tick(); }, INT_MAX);
  }

  void Detach() {
    attached_ = false;
    detaching_ = true;
    // Dropping the timers abandons their tasks and frees the frames that wait on them.
    auto game = std::move(lists_[0]);
    auto real = std::move(lists_[1]);
    lists_[0].clear();
    lists_[1].clear();
    game.clear();
    real.clear();
    detaching_ = false;
  }

  void Tick() {
    std::vector<Timer> due;
    for (Clock clock : {Clock::Game, Clock::Real}) {
      auto& list = List(clock);
      const double now = Time::Now(clock) + kDueTolerance;
      auto end = std::find_if(list.begin(), list.end(), [now](const Timer& t) { return t.due > now; });
      due.insert(due.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(end));
      list.erase(list.begin(), end);
    }
    // Game-clock delays first, each clock in due order. Delays started while these resume are
    // checked from the next frame on. A due delay whose token was cancelled by one that resumed
    // before it ends Canceled: its owner may be gone by now.
    for (auto& timer : due) {
      timer.registration.Dispose();
      if (timer.token.IsCancellationRequested())
        timer.producer.SetException(std::make_exception_ptr(OperationCanceledException(timer.token)));
      else
        timer.producer.SetResult();
    }
  }

  void CancelTimer(Clock clock, std::uint64_t id) {
    auto& list = List(clock);
    auto it = std::find_if(list.begin(), list.end(), [id](const Timer& t) { return t.id == id; });
    if (it == list.end()) return;  // already due in this frame: it ends normally
    Timer timer = std::move(*it);
    list.erase(it);
    timer.producer.SetException(std::make_exception_ptr(OperationCanceledException(timer.token)));
  }

  std::vector<Timer> lists_[2];
  std::uint64_t nextId_ = 1;
  bool attached_ = false;
  bool detaching_ = false;
};

void ResumeAtFrame(std::int64_t frame, std::shared_ptr<detail::TaskProducer<void>> producer) {
  MainThreadQueue::Instance().PostNextFrame([frame, producer] {
    // Posted before this frame's drain, the queue would run it in this same frame: wait on.
    if (Time::FrameCount() < frame)
      ResumeAtFrame(frame, producer);
    else
      producer->SetResult();
  });
}

}  // namespace

Task<void> DelaySeconds(double seconds, CancellationToken token, Clock clock) {
  return DelayScheduler::Instance().Start(seconds, std::move(token), clock);
}

Task<void> NextFrame() {
  auto producer = std::make_shared<detail::TaskProducer<void>>();
  auto task = detail::TaskAccess::Make<void>(producer->State());
  ResumeAtFrame(Time::FrameCount() + 1, std::move(producer));
  return task;
}

std::size_t PendingDelayCount() { return DelayScheduler::Instance().Pending(); }

}  // namespace platform
