// SPDX-License-Identifier: MIT
// WhenAll, WhenAny and fire-and-forget.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Time.h"
#include "platform/WhenAll.h"
#include "test_support/EngineFixture.h"

using namespace platform;
using namespace std::chrono_literals;
using test_support::EngineTest;

// Covers how tasks are combined and how a task nobody awaits reports its failure. One test uses
// engine frames to time two delays; the others end their tasks by hand through completion sources,
// which fixes the order of events. Continuations run inside the SetResult, SetException or
// SetCanceled call, so each outcome can be checked right after it.
class WhenAllFrameTest : public EngineTest {};

namespace {
std::exception_ptr Error(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

// Result rethrows what ended the task, so this gives the message of a failure or a cancellation,
// and an empty string for success. Call it on completed tasks.
std::string MessageOf(const Task<void>& task) {
  try {
    task.Result();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST_F(WhenAllFrameTest, WhenAllOfTwoLoadsEndsWhenTheLaterOneDoes) {
  // The loading flow's shape: start two loads side by side, then wait for both.
  std::int64_t bothDone = -1;
  // The closure has a name because the coroutine reaches bothDone through it after resuming; a
  // temporary one would be gone by then.
  auto flow = [&]() -> Task<void> {
    Task<void> game = Delay(100ms);
    Task<void> ui = Delay(200ms);
    co_await WhenAll(game, ui);
    bothDone = Time::FrameCount();
  };
  Task<void> loading = flow();
  // At 1/60 s a frame the 200 ms delay ends in frame 12. The thirteenth frame shows that the flow
  // resumed then and not just in the last frame run.
  Frames(13);
  EXPECT_EQ(bothDone, 12);
}

TEST(WhenAllTest, ResultsComeInOrderAndTheFirstFailureInOrderWins) {
  TaskCompletionSource<int> a, b;
  std::vector<Task<int>> tasks;
  tasks.push_back(a.GetTask());
  tasks.push_back(b.GetTask());
  Task<std::vector<int>> all = WhenAll(tasks);
  b.SetResult(2);
  EXPECT_FALSE(all.IsCompleted());
  a.SetResult(1);
  ASSERT_TRUE(all.IsCompletedSuccessfully());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
  EXPECT_EQ(tasks[1].Result(), 2);  // the tasks stay readable

  struct Case {
    const char* name;
    bool firstFaults, secondFaults, secondCancels;
    TaskStatus status;
    const char* message;
  };
  // The second task always ends before the first, so "first" as the message shows that position
  // decides between two faults, not time. In the last case a fault wins over a cancellation that
  // came earlier.
  const Case cases[] = {
      {"both fault, the second first in time", true, true, false, TaskStatus::Faulted, "first"},
      {"one faults, one is cancelled", false, false, true, TaskStatus::Canceled, "The operation was canceled."},
      {"a fault beats a cancellation", true, false, true, TaskStatus::Faulted, "first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<> first, second;
    Task<void> combined = WhenAll(first.GetTask(), second.GetTask());
    if (c.secondCancels)
      second.SetCanceled();
    else if (c.secondFaults)
      second.SetException(Error("second"));
    else
      second.SetResult();
    EXPECT_FALSE(combined.IsCompleted());
    if (c.firstFaults)
      first.SetException(Error("first"));
    else
      first.SetResult();
    EXPECT_EQ(combined.Status(), c.status);
    EXPECT_EQ(MessageOf(combined), c.message);
  }

  EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).IsCompletedSuccessfully());
}

TEST(WhenAllTest, WhenAnyGivesTheIndexOfTheFirstToEnd) {
  TaskCompletionSource<int> a;
  TaskCompletionSource<std::string> b;
  Task<std::size_t> any = WhenAny(a.GetTask(), b.GetTask());
  EXPECT_FALSE(any.IsCompleted());
  // WhenAny reports which task ended, not how, so a faulted winner still gives a successful
  // result: index 1.
  b.SetException(Error("no"));
  ASSERT_TRUE(any.IsCompletedSuccessfully());
  EXPECT_EQ(any.Result(), 1u);
  a.SetResult(1);
  EXPECT_EQ(any.Result(), 1u);
  // With no tasks none could ever end, so this throws at the call, unlike WhenAll, which completes
  // at once on an empty list.
  EXPECT_THROW((void)WhenAny(std::vector<Task<int>>{}), std::invalid_argument);
}

TEST(ForgetTest, AForgottenFailureGoesToTheLog) {
  ScopedLogCapture log(true);
  TaskCompletionSource<> failing, cancelled;
  auto fail = [](Task<void> wait) -> Task<void> {
    co_await wait;
    throw std::runtime_error("analytics init failed");
  };
  Forget(fail(failing.GetTask()));
  // Awaiting the cancelled task throws inside the coroutine, so its own runtime_error is never
  // reached and the log keeps a single line.
  Forget(fail(cancelled.GetTask()));
  failing.SetResult();
  cancelled.SetCanceled();
  EXPECT_EQ(log.Count("analytics init failed"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics init failed"));
  EXPECT_EQ(log.Lines().size(), 1u);  // a cancelled forgotten task ends quietly

  // This lambda has no co_await and so is a plain function: the exception leaves the call itself
  // instead of being stored in a task, and RunAndForget has to log it all the same.
  RunAndForget([]() -> Task<void> { throw std::logic_error("thrown before any await"); });
  EXPECT_EQ(log.Count("thrown before any await"), 1);
}

TEST(ForgetTest, RunAndForgetKeepsTheLambdaAndItsCapturesAliveUntilTheTaskEnds) {
  TaskCompletionSource<> gate;
  std::string seen;
  {
    std::string text = "captured by value";
    // The coroutine reads text from the closure after the wait, when this temporary lambda and the
    // local string are both gone. seen is captured by reference and therefore lives outside the
    // block.
    RunAndForget([text, &seen, wait = gate.GetTask()]() -> Task<void> {
      co_await wait;
      seen = text;  // the closure outlived the call that created it
    });
  }
  gate.SetResult();
  EXPECT_EQ(seen, "captured by value");
}
