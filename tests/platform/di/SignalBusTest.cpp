// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SignalBus.h"
#include "platform/SignalBusInstaller.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace di_signal_test {

// Exercises a signal bus with three small local signal types: one with a payload, one empty, and
// one that is left undeclared so the error paths can be reached. The fixture declares the first
// two on a fresh bus for each test, and handlers record their calls in a shared log whose exact
// contents and order are then compared. Handlers run inside the fire call itself, so the
// expectations can follow it directly. The last test needs no fixture and checks that the
// installer and the container give out the same bus object.
struct Loaded {
  int LevelIndex = -1;
};
struct Started {};
struct Undeclared {};

class Listener {
 public:
  explicit Listener(std::vector<std::string>& log) : log_(log) {}
  void OnLoaded(const Loaded& s) { log_.push_back("loaded " + std::to_string(s.LevelIndex)); }
  void OnStarted() { log_.push_back("started"); }

 private:
  std::vector<std::string>& log_;
};

class SignalBusTest : public ::testing::Test {
 protected:
  // A second declaration of the same type throws, so this relies on the test framework building a
  // new fixture, and with it a new bus, for each test.
  void SetUp() override {
    bus_.DeclareSignal<Loaded>();
    bus_.DeclareSignal<Started>();
  }
  SignalBus bus_;
  std::vector<std::string> log_;
};

TEST_F(SignalBusTest, FireReachesEverySubscriberBeforeItReturns) {
  Listener listener(log_);
  bus_.Subscribe(&listener, &Listener::OnLoaded);
  // Loaded was deduced from the handler's parameter above; OnStarted takes none, so the signal
  // type has to be named.
  bus_.Subscribe<Started>(&listener, &Listener::OnStarted);
  bus_.Subscribe<Loaded>([&](const Loaded& s) { log_.push_back("lambda " + std::to_string(s.LevelIndex)); });
  bus_.Subscribe<Loaded>([&] { log_.push_back("no payload"); });

  bus_.Fire(Loaded{.LevelIndex = 3});
  bus_.Fire<Loaded>();  // the payload's defaults
  bus_.Fire<Started>();
  EXPECT_THAT(log_,
              ElementsAre("loaded 3", "lambda 3", "no payload", "loaded -1", "lambda -1", "no payload", "started"));
}

TEST_F(SignalBusTest, UnsubscribeNeedsASubscription) {
  Listener listener(log_);
  const auto id = bus_.Subscribe<Loaded>([&] { log_.push_back("lambda"); });
  bus_.Subscribe(&listener, &Listener::OnLoaded);
  // The rejected duplicate must leave the first subscription intact and add none: the single
  // Unsubscribe below succeeds, and the fire after it logs nothing.
  EXPECT_THROW(bus_.Subscribe(&listener, &Listener::OnLoaded), DiException);  // the same pair twice

  bus_.Unsubscribe(&listener, &Listener::OnLoaded);
  bus_.Unsubscribe(id);
  bus_.Fire<Loaded>();
  EXPECT_TRUE(log_.empty());

  try {
    bus_.Unsubscribe(&listener, &Listener::OnLoaded);
    FAIL() << "no exception";
  } catch (const DiException& e) {
    EXPECT_THAT(e.what(), HasSubstr("not subscribed to signal 'di_signal_test::Loaded'"));
  }
  EXPECT_THROW(bus_.Unsubscribe(id), DiException);
  EXPECT_FALSE(bus_.TryUnsubscribe(id));
  EXPECT_FALSE(bus_.TryUnsubscribe(&listener, &Listener::OnLoaded));
  // Even an undeclared signal gives false here, where subscribing to it or firing it throws.
  EXPECT_FALSE(bus_.TryUnsubscribe<Undeclared>(&listener, &Listener::OnStarted));

  {
    // The token dies at the end of the inner block, so of the two fires only the first is logged.
    auto scoped = bus_.SubscribeScoped<Started>([&] { log_.push_back("scoped"); });
    bus_.Fire<Started>();
  }
  bus_.Fire<Started>();
  EXPECT_THAT(log_, ElementsAre("scoped"));
}

TEST_F(SignalBusTest, HandlersMayUnsubscribeDuringAFire) {
  // Both ids are declared ahead of the lambda because it captures them by reference and reads them
  // only when fired, after they have been assigned.
  SubscriptionId self = 0, later = 0;
  self = bus_.Subscribe<Started>([&] {
    log_.push_back("once");
    bus_.Unsubscribe(self);   // itself, as a one-shot handler does
    bus_.Unsubscribe(later);  // and a handler still to come in this fire
    bus_.Subscribe<Started>([&] { log_.push_back("added"); });
  });
  bus_.Subscribe<Started>([&] { log_.push_back("steady"); });
  later = bus_.Subscribe<Started>([&] { log_.push_back("removed"); });

  bus_.Fire<Started>();
  bus_.Fire<Started>();
  // The first fire gives "once" and "steady": the removed handler is skipped, and the one added
  // meanwhile has to wait. The second gives "steady" and "added".
  EXPECT_THAT(log_, ElementsAre("once", "steady", "steady", "added"));
}

TEST_F(SignalBusTest, ScopedTokensEndTheirSubscriptionAlsoDuringAFireAndAfterTheBus) {
  Listener listener(log_);
  ScopedSubscription member = bus_.SubscribeScoped(&listener, &Listener::OnLoaded);
  EXPECT_THROW(static_cast<void>(bus_.SubscribeScoped(&listener, &Listener::OnLoaded)), DiException);
  ScopedSubscription self, later;
  self = bus_.SubscribeScoped<Started>([&] {
    log_.push_back("once");
    self.Reset();   // itself, inside its own call
    later.Reset();  // and one still to come in this fire
  });
  later = bus_.SubscribeScoped<Started>(&listener, &Listener::OnStarted);
  bus_.Fire<Started>();
  bus_.Fire<Started>();
  bus_.Fire(Loaded{.LevelIndex = 2});
  // "started" is missing because the first handler resets the later token before its turn. "loaded
  // 2" appears once, so the refused duplicate above left no second subscription.
  EXPECT_THAT(log_, ElementsAre("once", "loaded 2"));
  EXPECT_FALSE(self.Active());

  // A token that outlives its bus ends nothing and is safe to reset or destroy.
  ScopedSubscription outlives;
  {
    SignalBus shortLived;
    shortLived.DeclareSignal<Started>();
    outlives = shortLived.SubscribeScoped<Started>(&listener, &Listener::OnStarted);
    EXPECT_TRUE(outlives.Active());
  }
  EXPECT_FALSE(outlives.Active());
  outlives.Reset();
  member = {};  // a moved-in empty token ends the subscription it replaces
  bus_.Fire(Loaded{.LevelIndex = 3});
  EXPECT_THAT(log_, ElementsAre("once", "loaded 2"));
}

TEST_F(SignalBusTest, UndeclaredSignalsAreErrorsExceptForTryFire) {
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* message;
  };
  const Case cases[] = {
      {"fire", [&] { bus_.Fire<Undeclared>(); }, "Cannot fire signal 'di_signal_test::Undeclared'"},
      {"subscribe", [&] { bus_.Subscribe<Undeclared>([] {}); },
       "Cannot subscribe to signal 'di_signal_test::Undeclared'"},
      {"declare twice", [&] { bus_.DeclareSignal<Loaded>(); }, "Signal 'di_signal_test::Loaded' is declared twice"},
  };
  // A case that does not throw is recorded without ending the loop, so the remaining cases still
  // run.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      k.act();
      ADD_FAILURE() << "no exception";
    } catch (const DiException& e) {
      EXPECT_THAT(e.what(), HasSubstr(k.message));
    }
  }
  EXPECT_FALSE(bus_.TryFire<Undeclared>());
  bus_.Subscribe<Started>([&] { log_.push_back("started"); });
  EXPECT_TRUE(bus_.TryFire<Started>());
  EXPECT_THAT(log_, ElementsAre("started"));
}

TEST(SignalBusInstallerTest, BindsOneBusForTheContainer) {
  DiContainer container;
  SignalBus& bus = SignalBusInstaller::Install(container);
  EXPECT_EQ(&bus, &container.Resolve<SignalBus>());
}

}  // namespace di_signal_test
