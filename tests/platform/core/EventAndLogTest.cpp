// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/Event.h"
#include "platform/Log.h"

using namespace platform;

// Checks that event handlers run in subscription order, that removal takes one subscription at a
// time, and that log capture keeps the level. Handlers write into captured locals, which the
// assertions then read. Duplicates count separately: removing a leaves a2 in place.
TEST(Event, RaisesInOrderWithDuplicatesAndRemovesOne) {
  Event<int> e;
  std::vector<int> seen;
  auto add = [&](int tag) { return e.Subscribe([&seen, tag](int v) { seen.push_back(tag * 100 + v); }); };
  const auto a = add(1);
  add(2);
  const auto a2 = add(1);
  e.Invoke(5);
  EXPECT_EQ(seen, (std::vector<int>{105, 205, 105}));
  EXPECT_TRUE(e.Unsubscribe(a));
  EXPECT_FALSE(e.Unsubscribe(a));
  seen.clear();
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{201, 101}));
  EXPECT_TRUE(e.Unsubscribe(a2));
}

TEST(Event, UnsubscribingWhileRaisingIsSafeAndTakesEffectNextRaise) {
  Event<> e;
  int first = 0, second = 0;
  SubscriptionId secondId = 0;
  e.Subscribe([&] {
    ++first;
    // The id is captured by reference because the second handler is subscribed later. The repeated
    // Unsubscribe in the second raise finds nothing to remove.
    e.Unsubscribe(secondId);
  });
  secondId = e.Subscribe([&] { ++second; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1) << "the raise in progress works on the list it started with";
}

TEST(Event, ScopedSubscriptionEndsWithItsScopeAndOutlivesTheEvent) {
  int calls = 0;
  // Declared outside the block so that it still holds a subscription after the event is destroyed.
  ScopedSubscription outer;
  {
    Event<> e;
    {
      auto sub = e.SubscribeScoped([&] { ++calls; });
      e.Invoke();
    }
    e.Invoke();
    outer = e.SubscribeScoped([&] { ++calls; });
  }
  outer.Reset();  // the event is gone; nothing happens
  EXPECT_EQ(calls, 1);
}

TEST(Log, CaptureSeesLinesWithTheirLevel) {
  ScopedLogCapture log(true);
  Log::Info("LOADING: {}", 0.3);
  Log::Warning("careful");
  EXPECT_EQ(log.Count("LOADING: 0.3"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "careful"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "careful"));
}
