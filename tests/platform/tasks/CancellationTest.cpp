// SPDX-License-Identifier: MIT
// Cancellation sources and tokens: callbacks, registrations, linked sources, the None token.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CancellationTokenSource.h"
#include "platform/OperationCanceledException.h"

using namespace platform;

// Exercises cancellation from the source outwards: Cancel marks the source, runs the callbacks
// registered through its tokens and reaches the sources linked to it, all before it returns. That
// is why the tests can check the results on the next line, with no frames or waiting.
TEST(CancellationTest, CancelRunsRegisteredCallbacksOnceInOrder) {
  CancellationTokenSource source;
  CancellationToken token = source.Token();
  std::vector<std::string> ran;
  auto first = token.Register([&] { ran.push_back("first"); });
  auto removed = token.Register([&] { ran.push_back("removed"); });
  // Declared ahead of the callback that captures it by reference, but filled only after that
  // callback is registered. Callbacks run in order of registration, so "dropped" is still waiting
  // when "second" disposes of it.
  CancellationRegistration removedByOther;
  auto second = token.Register([&] {
    ran.push_back("second");
    removedByOther.Dispose();  // a callback may drop one that has not run yet
  });
  removedByOther = token.Register([&] { ran.push_back("dropped"); });
  EXPECT_TRUE(removed.Dispose());
  EXPECT_FALSE(token.IsCancellationRequested());

  source.Cancel();
  source.Cancel();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

  auto late = token.Register([&] { ran.push_back("late"); });  // already cancelled: at once
  EXPECT_EQ(ran.back(), "late");
}

TEST(CancellationTest, ThrowingCallbacksDoNotStopTheOthers) {
  CancellationTokenSource source;
  int ran = 0;
  auto a = source.Token().Register([&] {
    ++ran;
    throw std::runtime_error("first");
  });
  auto b = source.Token().Register([&] { ++ran; });
  // Cancel keeps the exception until the other callbacks have run and then rethrows it, so ran
  // reaches 2 and the source still counts as cancelled.
  try {
    source.Cancel();
    ADD_FAILURE() << "Cancel should rethrow";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(CancellationTest, TheNoneTokenNeverCancels) {
  CancellationToken none = CancellationToken::None();
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_EQ(none, CancellationToken());
  bool ran = false;
  // The None token keeps no callback, so there is nothing for Dispose to remove and it returns
  // false.
  auto registration = none.Register([&] { ran = true; });
  EXPECT_FALSE(registration.Dispose());
  EXPECT_FALSE(ran);
  CancellationTokenSource source;
  EXPECT_NE(source.Token(), none);
  EXPECT_EQ(source.Token(), source.Token());
}

TEST(CancellationTest, LinkedSourcesFollowTheirParentsOnly) {
  CancellationTokenSource parent, other;
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token(), other.Token()});
  linked.Cancel();
  EXPECT_FALSE(parent.IsCancellationRequested());  // not the other way round

  // A fresh source is needed because linked is already cancelled. Cancelling just one of the two
  // parents is enough to cancel it.
  auto child = CancellationTokenSource::CreateLinkedTokenSource({parent.Token(), other.Token()});
  bool childCallback = false;
  auto registration = child.Token().Register([&] { childCallback = true; });
  other.Cancel();
  EXPECT_TRUE(child.IsCancellationRequested());
  EXPECT_TRUE(childCallback);

  CancellationTokenSource cancelled;
  cancelled.Cancel();
  EXPECT_TRUE(CancellationTokenSource::CreateLinkedTokenSource({cancelled.Token()}).IsCancellationRequested());

  // A dropped linked source leaves nothing registered on a long-lived parent.
  { auto shortLived = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()}); }
  // Nothing is asserted after this; the point is that Cancel must not reach the destroyed
  // shortLived.
  parent.Cancel();
}
