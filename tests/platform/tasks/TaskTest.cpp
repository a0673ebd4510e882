// SPDX-License-Identifier: MIT
// Task<T> itself: eager start, results and exceptions at co_await, observation without
// awaiting, lifetime of frames whose handles are dropped or whose waits can never end, and
// long chains of completions.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Forget.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "tests/platform/tasks/TaskTestSupport.h"

using namespace platform;
using tasks_test::Counted;

namespace {

Task<int> Twice(TaskCompletionSource<int> gate, std::vector<std::string>& steps) {
  steps.push_back("start");
  const int v = co_await gate.GetTask();
  steps.push_back("resumed");
  co_return v * 2;
}

Task<int> Immediate(int v) { co_return v; }

Task<void> ThrowAfter(TaskCompletionSource<> gate, bool cancel) {
  co_await gate.GetTask();
  if (cancel) throw OperationCanceledException();
  throw std::runtime_error("boom");
}

Task<std::string> Catching(Task<void> inner) {
  try {
    co_await inner;
  } catch (const OperationCanceledException&) {
    co_return "canceled";
  } catch (const std::runtime_error& e) {
    co_return e.what();
  }
  co_return "nothing";
}

Task<void> HoldWhileWaiting(Task<void> wait, Counted /*held: kept in the frame*/, bool& resumed) {
  co_await wait;
  resumed = true;
}

Task<int> Link(Task<int> previous) { co_return co_await previous + 1; }

Task<long> SumOfImmediates(int count) {
  long sum = 0;
  for (int i = 0; i < count; ++i) sum += co_await Immediate(1);
  co_return sum;
}

}  // namespace

TEST(TaskTest, StartsAtOnceAndRunsToItsFirstSuspension) {
  TaskCompletionSource<int> gate;
  std::vector<std::string> steps;
  Task<int> task = Twice(gate, steps);
  EXPECT_EQ(steps, std::vector<std::string>{"start"});
  EXPECT_EQ(task.Status(), TaskStatus::Running);
  EXPECT_THROW((void)task.Result(), std::logic_error);

  gate.SetResult(21);  // the awaiter resumes inline, inside SetResult
  EXPECT_EQ(steps, (std::vector<std::string>{"start", "resumed"}));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), 42);

  Task<int> done = Immediate(5);  // no suspension: complete when the call returns
  EXPECT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_EQ(done.Result(), 5);
}

TEST(TaskTest, ExceptionsAreStoredAndRethrownAtAwaitAndResult) {
  struct Case {
    const char* name;
    bool cancel;
    TaskStatus status;
    const char* caught;
  };
  for (const Case& c :
       {Case{"fault", false, TaskStatus::Faulted, "boom"}, Case{"cancel", true, TaskStatus::Canceled, "canceled"}}) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<> gate;
    Task<void> failing = ThrowAfter(gate, c.cancel);
    Task<std::string> catching = Catching(ThrowAfter(gate, c.cancel));
    EXPECT_FALSE(failing.IsCompleted());
    gate.SetResult();
    EXPECT_EQ(failing.Status(), c.status);
    EXPECT_EQ(failing.IsFaulted(), !c.cancel);
    EXPECT_EQ(failing.IsCanceled(), c.cancel);
    EXPECT_NE(failing.Exception(), nullptr);
    if (c.cancel)
      EXPECT_THROW(failing.Result(), OperationCanceledException);
    else
      EXPECT_THROW(failing.Result(), std::runtime_error);
    ASSERT_TRUE(catching.IsCompletedSuccessfully());
    EXPECT_EQ(catching.Result(), c.caught);
  }
}

TEST(TaskTest, ObserversSeeTheEndWithoutAwaiting) {
  TaskCompletionSource<int> gate;
  std::vector<std::string> order;
  Task<int> task = gate.GetTask();
  task.OnCompleted([&] { order.push_back("callback"); });
  auto awaitTask = [&]() -> Task<void> {
    co_await task;
    order.push_back("awaiter");
  };
  Task<void> awaiter = awaitTask();
  gate.SetResult(1);
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "awaiter"}));
  task.OnCompleted([&] { order.push_back("late"); });  // already ended: runs at once
  EXPECT_EQ(order.back(), "late");
  EXPECT_TRUE(awaiter.IsCompletedSuccessfully());

  Task<int> empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_THROW((void)empty.IsCompleted(), std::logic_error);
}

TEST(TaskTest, SeveralCoroutinesMayAwaitOneTask) {
  TaskCompletionSource<std::string> gate;
  Task<std::string> shared = gate.GetTask();
  std::vector<std::string> seen;
  auto watch = [&](std::string who) -> Task<void> {
    const std::string& value = co_await shared;
    seen.push_back(who + ":" + value);
  };
  auto a = watch("a");
  auto b = watch("b");
  gate.SetResult("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x", "b:x"}));
  EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
  EXPECT_EQ(shared.Result(), "x");  // an lvalue await leaves the result in place
}

TEST(TaskTest, AnAwaitedHandleMayBeDroppedWhileTheCoroutineWaits) {
  TaskCompletionSource<int> gate;
  Task<int> handle = Link(gate.GetTask());
  int seen = 0;
  auto awaitHandle = [&]() -> Task<void> { seen = co_await handle; };
  Task<void> awaiting = awaitHandle();
  handle = Task<int>();  // the only handle goes; the awaiting coroutine keeps the task alive
  gate.SetResult(1);
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(awaiting.IsCompletedSuccessfully());
}

TEST(TaskTest, DroppedHandleLetsTheCoroutineFinishAndFreeItsFrame) {
  int alive = 0;
  bool resumed = false;
  TaskCompletionSource<> gate;
  {
    Counted held(alive);
    Forget(HoldWhileWaiting(gate.GetTask(), held, resumed));
  }
  EXPECT_EQ(alive, 1);  // the frame's copy
  gate.SetResult();
  EXPECT_TRUE(resumed);
  EXPECT_EQ(alive, 0);

  {
    Counted held(alive);
    Task<void> done = HoldWhileWaiting(CompletedTask(), held, resumed);
    EXPECT_TRUE(done.IsCompleted());
  }
  EXPECT_EQ(alive, 0);  // a task that ends at once, never awaited, frees its arguments at once
}

TEST(TaskTest, AWaitThatCanNeverEndFreesTheWaitingChainWithoutResumingIt) {
  int alive = 0;
  bool innerResumed = false, outerResumed = false;
  Task<void> outer;
  {
    TaskCompletionSource<> neverSet;
    Task<void> inner = HoldWhileWaiting(neverSet.GetTask(), Counted(alive), innerResumed);
    outer = HoldWhileWaiting(std::move(inner), Counted(alive), outerResumed);
    EXPECT_EQ(alive, 2);
  }  // the last copy of the source goes: nothing can complete the chain any more
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(innerResumed);
  EXPECT_FALSE(outerResumed);
  EXPECT_EQ(outer.Status(), TaskStatus::Running);  // it never ends

  // Awaiting such a task later frees the new waiter at once as well.
  bool lateResumed = false;
  Task<void> late = HoldWhileWaiting(std::move(outer), Counted(alive), lateResumed);
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(lateResumed);
}

TEST(TaskTest, AMillionCompletionsKeepTheStackFlat) {
  // Awaiting a million tasks that ended at once.
  Task<long> sum = SumOfImmediates(1'000'000);
  ASSERT_TRUE(sum.IsCompleted());
  EXPECT_EQ(sum.Result(), 1'000'000);

  // A chain of coroutines, each awaiting the one before, ended by one SetResult: each completion
  // resumes the next awaiter without nesting (resumed nested, 30 000 links overflow the stack
  // of a debug build).
  constexpr int kLinks = 100'000;
  TaskCompletionSource<int> gate;
  Task<int> chain = gate.GetTask();
  for (int i = 0; i < kLinks; ++i) chain = Link(std::move(chain));
  gate.SetResult(0);
  ASSERT_TRUE(chain.IsCompleted());
  EXPECT_EQ(chain.Result(), kLinks);

  // The same chain abandoned: freed one frame after another, not nested.
  auto never = std::make_unique<TaskCompletionSource<int>>();
  Task<int> abandoned = never->GetTask();
  for (int i = 0; i < kLinks; ++i) abandoned = Link(std::move(abandoned));
  never.reset();
  EXPECT_EQ(abandoned.Status(), TaskStatus::Running);
}

TEST(TaskTest, ReadyMadeTasks) {
  EXPECT_TRUE(CompletedTask().IsCompletedSuccessfully());
  EXPECT_EQ(FromResult(std::string("a")).Result(), "a");
  EXPECT_TRUE(FromException<int>(std::make_exception_ptr(std::runtime_error("x"))).IsFaulted());
  EXPECT_TRUE(FromCanceled().IsCanceled());
  auto takeResult = []() -> Task<std::unique_ptr<int>> {
    auto p = co_await FromResult(std::make_unique<int>(7));  // rvalue await moves the result out
    co_return p;
  };
  Task<std::unique_ptr<int>> moved = takeResult();
  EXPECT_EQ(*moved.Result(), 7);
}
