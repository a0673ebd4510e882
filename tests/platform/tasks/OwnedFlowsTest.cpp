// SPDX-License-Identifier: MIT
// Flows that end with the object that started them: the owner's cancellation scope, waits on
// tasks that a token ends early, and delays cancelled by a delay due in the same frame.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CancellationScope.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Delay.h"
#include "platform/OperationCanceledException.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Time.h"
#include "platform/WithCancellation.h"
#include "test_support/EngineFixture.h"
#include "tests/platform/tasks/TaskTestSupport.h"

using namespace platform;
using namespace std::chrono_literals;
using tasks_test::Counted;

namespace {

class OwnedFlowsTest : public test_support::EngineTest {};

// An object that starts a flow it does not await, as scene services do: a delay, then a wait on
// someone else's task, each step writing to the object.
class Owner {
 public:
  explicit Owner(std::vector<std::string>& log, Task<int> answer) : log_(log), answer_(std::move(answer)) {}
  void Start() { flow_ = Run(); }
  void Dispose() { flows_.Cancel(); }
  const Task<void>& Flow() const { return flow_; }

 private:
  Task<void> Run() {
    try {
      co_await Delay(200ms, flows_.Token());
      steps_.push_back("delayed");
      const int value = co_await WithCancellation(answer_, flows_.Token());
      steps_.push_back("answered " + std::to_string(value));
      log_.push_back("done: " + steps_.back());
    } catch (const OperationCanceledException&) {
      log_.push_back("ended");  // the owner still exists here, and nothing runs after
    }
  }

  std::vector<std::string>& log_;
  Task<int> answer_;
  std::vector<std::string> steps_;
  Task<void> flow_;
  CancellationScope flows_;
};

}  // namespace

TEST_F(OwnedFlowsTest, TheOwnersFlowEndsInsideItsDisposeOrDestructorAtEveryWait) {
  const struct {
    const char* name;
    int framesBeforeEnd;  // 200 ms is 12 frames: before that the delay waits, after it the answer
    bool destroyInsteadOfDispose;
  } cases[] = {{"in the delay, disposed", 5, false},
               {"in the delay, destroyed", 5, true},
               {"in the answer wait, disposed", 20, false},
               {"in the answer wait, destroyed", 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    TaskCompletionSource<int> answer;
    auto owner = std::make_unique<Owner>(log, answer.GetTask());
    owner->Start();
    Frames(c.framesBeforeEnd);
    ASSERT_TRUE(log.empty());
    if (c.destroyInsteadOfDispose) {
      owner.reset();
    } else {
      owner->Dispose();
      EXPECT_TRUE(owner->Flow().IsCompletedSuccessfully());
      owner.reset();
    }
    EXPECT_EQ(log, std::vector<std::string>{"ended"});
    EXPECT_EQ(PendingDelayCount(), 0u);
    answer.SetResult(7);  // the task the flow waited on still ends, and reaches nobody
    Frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"ended"});
  }
}

TEST_F(OwnedFlowsTest, WithCancellationPassesTheTaskOnUnlessTheTokenEndsTheWaitFirst) {
  CancellationTokenSource source;
  TaskCompletionSource<std::string> value, failing;
  Task<std::string> copied = WithCancellation(value.GetTask(), source.Token());
  Task<std::string> failed = WithCancellation(failing.GetTask(), source.Token());
  value.SetResult("kept");
  failing.SetException(std::make_exception_ptr(std::runtime_error("broken")));
  EXPECT_EQ(copied.Result(), "kept");
  EXPECT_THROW(failed.Result(), std::runtime_error);

  TaskCompletionSource<> slow;
  Task<void> slowTask = slow.GetTask();
  Task<void> cut = WithCancellation(slowTask, source.Token());
  EXPECT_FALSE(cut.IsCompleted());
  source.Cancel();
  EXPECT_TRUE(cut.IsCanceled()) << "at once, inside Cancel";
  EXPECT_FALSE(slowTask.IsCompleted()) << "the task itself runs on";
  slow.SetResult();
  EXPECT_TRUE(cut.IsCanceled());
  EXPECT_TRUE(WithCancellation(slowTask, source.Token()).IsCanceled()) << "a cancelled token ends the wait at once";
  EXPECT_TRUE(WithCancellation(CompletedTask(), CancellationToken::None()).IsCompletedSuccessfully());
}

TEST_F(OwnedFlowsTest, AnAbandonedTaskFreesTheWaitThatATokenGuardsWithoutResumingIt) {
  int alive = 0;
  bool resumed = false;
  CancellationScope scope;
  auto wait = [&](Task<void> task, Counted) -> Task<void> {
    co_await task;
    resumed = true;
  };
  {
    TaskCompletionSource<> never;
    Task<void> waiting = wait(WithCancellation(never.GetTask(), scope.Token()), Counted(alive));
    EXPECT_EQ(alive, 1);
  }  // the source is dropped unset: its task can never end
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(resumed);
  scope.Cancel();  // nothing of that wait is left on the token
  EXPECT_FALSE(resumed);
}

TEST_F(OwnedFlowsTest, ADelayCancelledByAnotherDelayDueInTheSameFrameEndsCanceled) {
  CancellationTokenSource source;
  std::vector<std::string> log;
  auto first = [&]() -> Task<void> {
    co_await Delay(100ms);
    log.push_back("first");
    source.Cancel();  // the owner of the second wait ends here
  };
  auto second = [&]() -> Task<void> {
    try {
      co_await Delay(100ms, source.Token());
      log.push_back("second resumed");
    } catch (const OperationCanceledException&) {
      log.push_back("second canceled");
    }
  };
  Task<void> a = first();
  Task<void> b = second();
  Frames(6);
  EXPECT_EQ(Time::FrameCount(), 6);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second canceled"}));
}
