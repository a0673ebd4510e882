// SPDX-License-Identifier: MIT
// The engine's asynchronous operation as its driver and its callers use it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/AsyncOperation.h"
#include "platform/Log.h"

using namespace platform;

// Takes one operation from pending to finished: handlers are added and removed, progress is set,
// and Finish runs the remaining handlers before it returns.
TEST(AsyncOperationTest, CompletedHandlersRunOnceAndLateOnesAtOnce) {
  ScopedLogCapture log(true);
  AsyncOperation operation;
  std::vector<int> calls;
  operation.AddCompleted([&](AsyncOperation& op) {
    EXPECT_TRUE(op.IsDone());
    calls.push_back(1);
    throw std::runtime_error("handler failed");
  });
  const auto removed = operation.AddCompleted([&](AsyncOperation&) { calls.push_back(99); });
  operation.AddCompleted([&](AsyncOperation&) { calls.push_back(2); });
  EXPECT_TRUE(operation.RemoveCompleted(removed));

  operation.SetProgress(0.5f);
  EXPECT_FLOAT_EQ(operation.Progress(), 0.5f);
  // Values above 1 are clamped, and full progress does not make the operation done; that takes
  // Finish.
  operation.SetProgress(7.f);
  EXPECT_FLOAT_EQ(operation.Progress(), 1.f);
  EXPECT_FALSE(operation.IsDone());

  operation.Finish();
  operation.Finish();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));  // the throwing handler did not stop the next one
  EXPECT_TRUE(log.Contains(LogLevel::Error, "handler failed"));

  // The handler has already run inside this call, so there is nothing to remove later and the
  // returned id is 0.
  EXPECT_EQ(operation.AddCompleted([&](AsyncOperation&) { calls.push_back(3); }), 0u);
  EXPECT_EQ(calls.back(), 3);
  // Once finished, progress stays at 1 whatever is set.
  operation.SetProgress(0.f);
  EXPECT_FLOAT_EQ(operation.Progress(), 1.f);
  EXPECT_TRUE(operation.AllowSceneActivation());
}
