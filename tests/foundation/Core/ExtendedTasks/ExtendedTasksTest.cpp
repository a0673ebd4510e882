// SPDX-License-Identifier: MIT
// ExtendedTasks and CancellationSourceRoot through real engine frames.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Core/ExtendedTasks/CancellationSourceRoot.h"
#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "platform/AsyncOperation.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Engine.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"

using Core::ExtendedTasks::CancellationSourceRoot;
using Core::ExtendedTasks::ExtendedTasks;
using platform::AsyncOperation;
using platform::Task;
using platform::TaskCompletionSource;
using platform::TaskStatus;
using platform::Time;

namespace {

// Steps a real engine frame by frame and checks in which frame the tasks made by ExtendedTasks
// end, and in what state. The tests end a source task, finish an engine operation or cancel a
// token, then run frames and compare the recorded frame number. Some waits end at once and others
// only when the engine next runs, so the checks made before Frames matter as much as those after
// it. The last test covers the process-wide root token, which needs no engine.
class ExtendedTasksTest : public test_support::EngineTest {
 protected:
  // Records the frame a task was seen to end in.
  void RecordEnd(const Task<void>& task, std::int64_t& frame) {
    // A task that has already ended calls back immediately, which records the current frame. The
    // counter is held by reference and must outlive the task's end.
    task.OnCompleted([&frame] { frame = Time::FrameCount(); });
  }
  // Finishes `operation` during frame `frame`'s Update phase, as an engine driver would.
  void FinishInFrame(std::shared_ptr<AsyncOperation> operation, std::int64_t frame) {
    // The hook stays registered and compares the count in every frame, so Finish is called only in
    // the chosen one. The captured shared pointer keeps the operation alive until then.
    engine().AddFrameHook(
        platform::FramePhase::Update,
        [operation, frame] {
          if (Time::FrameCount() == frame) operation->Finish();
        },
        -1);
  }
};

}  // namespace

// Only the source's success reaches the callback. A fault or cancellation of the source is not
// passed on: the continuation still runs to completion, so a caller who cares must look at the
// source task.
TEST_F(ExtendedTasksTest, ContinueWithCurrentContextCallsBackOnlyForSuccessAtTheNextTurn) {
  enum class End { Success, Fault, Cancel, Shutdown, CallbackThrows };
  struct Case {
    const char* name;
    End end;
    bool called;
    TaskStatus continuation;
  };
  const Case cases[] = {
      {"ran to completion", End::Success, true, TaskStatus::RanToCompletion},
      {"faulted", End::Fault, false, TaskStatus::RanToCompletion},
      {"cancelled", End::Cancel, false, TaskStatus::RanToCompletion},
      {"ended while quitting", End::Shutdown, false, TaskStatus::RanToCompletion},
      {"callback throws", End::CallbackThrows, true, TaskStatus::Faulted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. A new engine also restarts the frame count, on which the expected frame
    // below relies.
    engine_.reset();
    engine_ = std::make_unique<platform::Engine>();
    Frames(2);
    TaskCompletionSource<int> source;
    std::vector<int> calls;
    Task<void> continuation = ExtendedTasks::ContinueWithCurrentContext(source.GetTask(), [&](int value) {
      calls.push_back(value);
      if (c.end == End::CallbackThrows) throw std::runtime_error("callback failed");
    });
    switch (c.end) {
      case End::Fault:
        source.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
        break;
      case End::Cancel:
        source.SetCanceled();
        break;
      case End::Shutdown:
        // The result is already set when the engine is told to quit, yet the callback is skipped,
        // because it was still waiting for the next turn.
        source.SetResult(5);
        engine().NotifyQuit();
        break;
      // The throwing case also succeeds at the source; its fault arises later, inside the
      // callback.
      default:
        source.SetResult(5);
    }
    EXPECT_TRUE(calls.empty());  // never inline: at the engine's next turn
    EXPECT_FALSE(continuation.IsCompleted());
    std::int64_t endedIn = -1;
    RecordEnd(continuation, endedIn);
    Frames(1);
    EXPECT_EQ(calls, c.called ? std::vector<int>{5} : std::vector<int>{});
    EXPECT_EQ(continuation.Status(), c.continuation);
    // Two frames ran before the source ended and one after it, so the continuation ends in frame
    // 3.
    EXPECT_EQ(endedIn, 3);
  }
}

TEST_F(ExtendedTasksTest, ContinueWithCurrentContextOnAnEndedTaskStillWaitsForTheNextTurn) {
  bool called = false;
  Task<void> continuation =
      ExtendedTasks::ContinueWithCurrentContext(platform::CompletedTask(), [&] { called = true; });
  EXPECT_FALSE(called);
  Frames(1);
  EXPECT_TRUE(called);
  EXPECT_TRUE(continuation.IsCompletedSuccessfully());
}

// The wait has no cancelled state: it completes successfully whether the operation finished or the
// token was cancelled. Callers have to ask the operation's IsDone to tell which.
TEST_F(ExtendedTasksTest, WaitEngineOperationCompletesInTheFrameTheOperationIsSeenDone) {
  struct Case {
    const char* name;
    bool doneBefore;
    bool cancelledBefore;
    std::int64_t finishInFrame;  // 0: never
    std::int64_t expected;       // the frame the wait ends in; 0: at once, before any frame
  };
  const Case cases[] = {
      {"already done: no yield", true, false, 0, 0},
      {"already cancelled token: at once, not done", false, true, 0, 0},
      {"done after three frames", false, false, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<platform::Engine>();
    auto operation = std::make_shared<AsyncOperation>();
    if (c.doneBefore) operation->Finish();
    platform::CancellationTokenSource source;
    if (c.cancelledBefore) source.Cancel();
    if (c.finishInFrame) FinishInFrame(operation, c.finishInFrame);
    Task<void> wait = ExtendedTasks::WaitEngineOperation(operation, source.Token());
    // Minus one means the wait never ended. A wait that is over at once is recorded before the
    // first frame, giving 0, while an operation finished in frame 3 is noticed in that same frame
    // and gives 3.
    std::int64_t endedIn = -1;
    RecordEnd(wait, endedIn);
    Frames(5);
    EXPECT_EQ(endedIn, c.expected);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(operation->IsDone(), c.doneBefore || c.finishInFrame != 0);
  }
}

TEST_F(ExtendedTasksTest, WaitEngineOperationEndsWhenItsTokenIsCancelledMidWay) {
  auto operation = std::make_shared<AsyncOperation>();
  platform::CancellationTokenSource source;
  Task<void> wait = ExtendedTasks::WaitEngineOperation(operation, source.Token());
  Frames(4);
  EXPECT_FALSE(wait.IsCompleted());
  // Cancelling ends only the wait; the operation itself is left unfinished.
  source.Cancel();
  Frames(1);  // seen at the next check
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
  EXPECT_FALSE(operation->IsDone());

  // The None token waits on the never-cancelled root token: only the operation ends it.
  auto unload = std::make_shared<AsyncOperation>();
  Task<void> unloadWait = ExtendedTasks::WaitEngineOperation(unload);
  Frames(30);
  EXPECT_FALSE(unloadWait.IsCompleted());
  unload->Finish();
  Frames(1);
  EXPECT_TRUE(unloadWait.IsCompletedSuccessfully());
}

// The missing operation is reported through the returned task and not thrown by the call, so it
// surfaces when the result is read.
TEST_F(ExtendedTasksTest, WaitEngineOperationWithoutAnOperationFaults) {
  Task<void> wait = ExtendedTasks::WaitEngineOperation(std::shared_ptr<AsyncOperation>());
  EXPECT_TRUE(wait.IsFaulted());
  EXPECT_THROW(wait.Result(), std::invalid_argument);
}

TEST_F(ExtendedTasksTest, GetAwaiterCompletesWithTheOperationsCompletedEvent) {
  auto request = std::make_shared<AsyncOperation>();
  std::vector<std::string> steps;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a named
  // variable that outlives the flow.
  auto lookup = [&]() -> Task<void> {
    steps.push_back("sent");
    co_await ExtendedTasks::GetAwaiter(*request);
    steps.push_back("answered " + std::to_string(Time::FrameCount()));
  };
  Task<void> flow = lookup();
  Frames(2);
  // Two frames have passed, so the operation finishes in the next one, and the awaiting code
  // resumes within that frame: "answered 3".
  FinishInFrame(request, 3);
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"sent", "answered 3"}));

  Task<void> late = ExtendedTasks::GetAwaiter(*request);  // done already: at once
  EXPECT_TRUE(late.IsCompletedSuccessfully());
}

// The token has a source behind it, so it counts as cancellable although no cancellation has been
// requested. Both calls must yield equal tokens.
TEST(CancellationSourceRootTest, OneTokenForTheProcessThatIsNeverCancelled) {
  const auto token = CancellationSourceRoot::Token();
  EXPECT_TRUE(token.CanBeCanceled());
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_EQ(token, CancellationSourceRoot::Token());
}
