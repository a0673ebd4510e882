// SPDX-License-Identifier: MIT
// Completion sources: set once, and completion from a worker thread arriving on the main thread
// through the real frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/MainThread.h"
#include "platform/Task.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"
#include "tests/platform/tasks/TaskTestSupport.h"

using namespace platform;
using tasks_test::Counted;
using test_support::EngineTest;

// Checks that a completion source takes one outcome only, and that an outcome set on a worker
// thread reaches its waiters on the main thread. A set on a worker claims the source at once, but
// the task ends only when a later frame drains the queue. The tests therefore join the worker,
// check that nothing has resumed where that matters, and then run a frame or destroy the engine.
// Resumption records where and when a waiter continued, and Counted shows whether its coroutine
// frame still exists.
class WorkerCompletionTest : public EngineTest {};

namespace {

enum class Op { Result, Exception, Cancel };

// The value 2 differs from the 3 that the test tries to set afterwards, so a late overwrite would
// show in the result.
bool TrySet(TaskCompletionSource<int>& source, Op op) {
  switch (op) {
    case Op::Result:
      return source.TrySetResult(2);
    case Op::Exception:
      return source.TrySetException(std::make_exception_ptr(std::runtime_error("late")));
    case Op::Cancel:
      return source.TrySetCanceled();
  }
  return false;
}

// A frame of -1 means the waiter was never resumed.
struct Resumption {
  std::thread::id thread;
  std::int64_t frame = -1;
  int value = 0;
};

Task<void> AwaitOn(Task<int> task, Resumption& seen, Counted /*held: kept in the frame*/) {
  seen.value = co_await task;
  seen.thread = std::this_thread::get_id();
  seen.frame = Time::FrameCount();
}

Task<void> HopToMain(Resumption& seen) {
  co_await SwitchToMainThread();
  seen.thread = std::this_thread::get_id();
  seen.frame = Time::FrameCount();
}

}  // namespace

TEST(TaskCompletionSourceTest, OnlyTheFirstSetCounts) {
  // All nine pairs are tried, including the same operation twice.
  for (Op first : {Op::Result, Op::Exception, Op::Cancel}) {
    for (Op second : {Op::Result, Op::Exception, Op::Cancel}) {
      SCOPED_TRACE(testing::Message() << int(first) << " then " << int(second));
      TaskCompletionSource<int> source;
      EXPECT_TRUE(TrySet(source, first));
      EXPECT_FALSE(TrySet(source, second));
      const auto status = source.GetTask().Status();
      EXPECT_EQ(status, first == Op::Result      ? TaskStatus::RanToCompletion
                        : first == Op::Exception ? TaskStatus::Faulted
                                                 : TaskStatus::Canceled);
      // SetResult throws where the Try variants return false for a source that is already set.
      EXPECT_THROW(source.SetResult(3), std::logic_error);
      if (first == Op::Result) {
        EXPECT_EQ(source.GetTask().Result(), 2);
      }
    }
  }
}

TEST_F(WorkerCompletionTest, WorkerCompletionEndsTheTaskOnTheMainThreadAtTheNextDrain) {
  int alive = 0;
  Resumption seen;
  TaskCompletionSource<int> source;
  Task<void> waiting = AwaitOn(source.GetTask(), seen, Counted(alive));
  Frames(2);
  bool accepted = false, refused = true;
  // The worker gets its own copy of source, which shares the task with the original, so the main
  // thread can still check the status through its copy.
  std::thread worker([&, source]() mutable {
    accepted = source.TrySetResult(7);
    refused = !source.TrySetResult(8);  // already claimed, though the task has not ended yet
  });
  worker.join();
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(source.GetTask().IsCompleted());  // waits for the main thread
  // Two frames ran before the worker started, so this drain happens in frame 3.
  Frames(1);
  ASSERT_TRUE(waiting.IsCompletedSuccessfully());
  EXPECT_EQ(seen.value, 7);
  EXPECT_EQ(seen.thread, std::this_thread::get_id());
  EXPECT_EQ(seen.frame, 3);
  EXPECT_EQ(alive, 0);
}

TEST_F(WorkerCompletionTest, WorkerFailureArrivesAsAnExceptionOnTheMainThread) {
  TaskCompletionSource<int> source;
  Task<int> task = source.GetTask();
  // The exception is created on the worker and rethrown by Result on the main thread; the task is
  // not faulted until the frame has run.
  std::thread([source]() mutable {
    source.SetException(std::make_exception_ptr(std::runtime_error("offline")));
  }).join();
  Frames(1);
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(WorkerCompletionTest, CompletionsStillQueuedAtEngineShutdownFreeTheirWaitersUnresumed) {
  int alive = 0;
  Resumption set, dropped;
  {
    TaskCompletionSource<int> setOnWorker, droppedOnWorker;
    Task<void> a = AwaitOn(setOnWorker.GetTask(), set, Counted(alive));
    Task<void> b = AwaitOn(droppedOnWorker.GetTask(), dropped, Counted(alive));
    // Both sources are moved in so that the worker holds their last copies: one is set there, the
    // other is dropped there without an outcome.
    std::thread([s = std::move(setOnWorker), d = std::move(droppedOnWorker)]() mutable {
      s.SetResult(1);
      d = TaskCompletionSource<int>();  // the last copy of this source ends on the worker
    }).join();
    EXPECT_EQ(alive, 2);
  }
  // No frame has run since the worker ended, so neither waiter could resume. Destroying the engine
  // must release both coroutine frames, which takes alive from 2 to 0 while both frame numbers
  // stay at -1.
  engine_.reset();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(set.frame, -1);
  EXPECT_EQ(dropped.frame, -1);
}

TEST_F(WorkerCompletionTest, SwitchToMainThreadMovesWorkerCodeOntoTheMainThread) {
  Resumption seen;
  Task<void> hop;
  std::thread::id workerId;
  std::thread([&] {
    workerId = std::this_thread::get_id();
    // HopToMain starts on the worker and runs there up to its co_await, then hands back an
    // unfinished task. The join comes before hop and workerId are read on the main thread.
    hop = HopToMain(seen);
  }).join();
  EXPECT_FALSE(hop.IsCompleted());
  Frames(1);
  ASSERT_TRUE(hop.IsCompletedSuccessfully());
  EXPECT_EQ(seen.thread, std::this_thread::get_id());
  EXPECT_NE(seen.thread, workerId);
  EXPECT_EQ(seen.frame, 1);
}
