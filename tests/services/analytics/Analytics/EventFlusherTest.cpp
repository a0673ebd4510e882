// SPDX-License-Identifier: MIT
// The hold-and-flush buffer: order, the cap, and a flush that fails part-way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "services/analytics/Analytics/EventBuffer.h"
#include "services/analytics/Analytics/EventFlusher.h"
#include "services/analytics/Analytics/Mask/AnalyticMask.h"

using namespace Analytics;

namespace {

// Takes every event, throwing instead on the sends whose number (from 1) is listed.
class FlakyNetwork : public IAnalyticsNetwork {
 public:
  std::vector<int> failOn;
  std::vector<std::string> received;
  EventBuffer* addDuringSend = nullptr;
  int sends = 0;

  void Init() override {}
  void Track(const std::string& eventName, const EventParameters& parameters, bool, int mask) override {
    EXPECT_EQ(mask, -1);
    ++sends;
    for (int n : failOn)
      if (n == sends) throw std::runtime_error("send failed");
    received.push_back(eventName + ":" + parameters.value("v", std::string()));
    if (addDuringSend != nullptr) addDuringSend->Add("late", {{"v", "L"}});
    addDuringSend = nullptr;
  }
  void TrackUA(const std::string&, const EventParameters&) override {}
};

std::vector<std::string> Names(const EventBuffer& buffer) {
  std::vector<std::string> names;
  for (const auto& item : buffer.Buffer()) names.push_back(item.EventName);
  return names;
}

void Fill(EventBuffer& buffer, std::initializer_list<const char*> names) {
  for (const char* name : names) buffer.Add(name, {{"v", name}});
}

TEST(EventFlusherTest, AFlushSendsEveryHeldEventInOrderAndEmptiesTheBuffer) {
  EventBuffer buffer;
  FlakyNetwork network;
  EventFlusher{}.FlushEvents(buffer, network);  // empty: nothing sent
  EXPECT_TRUE(network.received.empty());

  Fill(buffer, {"a", "b", "c"});
  network.addDuringSend = &buffer;  // an event that arrives while the flush sends waits for the next one
  EventFlusher{}.FlushEvents(buffer, network);
  EXPECT_EQ(network.received, (std::vector<std::string>{"a:a", "b:b", "c:c"}));
  EXPECT_EQ(Names(buffer), (std::vector<std::string>{"late"}));
}

TEST(EventFlusherTest, AFlushThatFailsPartWayKeepsOnlyWhatWasNotSent) {
  struct Case {
    std::vector<int> failOn;
    std::vector<std::string> afterFirst;  // held after the failing flush
  };
  for (const Case& c : {Case{{1}, {"a", "b", "c", "d"}}, Case{{3}, {"c", "d"}}, Case{{4}, {"d"}}}) {
    SCOPED_TRACE(c.failOn[0]);
    EventBuffer buffer;
    Fill(buffer, {"a", "b", "c", "d"});
    FlakyNetwork network;
    network.failOn = c.failOn;
    EXPECT_THROW(EventFlusher{}.FlushEvents(buffer, network), std::runtime_error);
    EXPECT_EQ(Names(buffer), c.afterFirst);
    buffer.Add("e", {{"v", "e"}});  // added between the flushes: after the kept ones
    EventFlusher{}.FlushEvents(buffer, network);
    EXPECT_TRUE(buffer.Buffer().empty());
    // Every event delivered exactly once, in arrival order.
    EXPECT_EQ(network.received, (std::vector<std::string>{"a:a", "b:b", "c:c", "d:d", "e:e"}));
  }
}

TEST(EventFlusherTest, TheBufferKeepsAtMostItsCapacityDroppingTheOldest) {
  EventBuffer buffer(3);
  Fill(buffer, {"a", "b", "c", "d", "e"});
  EXPECT_EQ(Names(buffer), (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(buffer.Dropped(), 2u);

  // Events put back after a failed flush keep their place before newer ones, within the cap.
  auto taken = buffer.TakeAll();
  Fill(buffer, {"f", "g"});
  buffer.PutBack(std::move(taken));
  EXPECT_EQ(Names(buffer), (std::vector<std::string>{"e", "f", "g"}));
  EXPECT_EQ(EventBuffer{}.Capacity(), EventBuffer::kDefaultCapacity);
}

TEST(AnalyticMaskTest, ExcludingANetworkKeepsEveryOther) {
  using Mask::AnalyticMask;
  using N = Mask::AnalyticNetworks;
  const int allButFirebase = AnalyticMask::ExcludeAnalytics(N::Firebase);
  for (N n : {N::Amplitude, N::AppMetrica, N::AppsFlyer, N::Facebook}) {
    EXPECT_TRUE(AnalyticMask::ContainsAnalytics(allButFirebase, n));
    EXPECT_TRUE(AnalyticMask::ContainsAnalytics(-1, n));
  }
  EXPECT_FALSE(AnalyticMask::ContainsAnalytics(allButFirebase, N::Firebase));
  const int two = AnalyticMask::IncludeAnalytics(N::Amplitude | N::Facebook);
  EXPECT_EQ(two, 9);
  EXPECT_FALSE(AnalyticMask::ContainsAnalytics(two, N::Amplitude | N::AppMetrica));
}

}  // namespace
