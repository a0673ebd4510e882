// SPDX-License-Identifier: MIT
// The container on its own: binding kinds that need no scene, injection, and its errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DiContainer.h"
#include "platform/Factory.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace di_test {

// Exercises a container without an engine: it binds small types, resolves them, and checks
// identity, lifetime, injection order and error text. Bindings are written as chains that name
// contracts, a source and a scope; resolving then builds the object and its dependencies. Two
// pieces of state are shared across tests, this event list and the static counts in Counter, so
// the fixture clears both before a test starts.
std::vector<std::string> g_events;

class IService {
 public:
  virtual ~IService() = default;
  virtual int Value() const = 0;
};
class IOther {
 public:
  virtual ~IOther() = default;
};

// Counts constructions and destructions across containers, so a test can tell sharing from copying
// and see when ownership ends.
struct Counter {
  static inline int made = 0;
  static inline int freed = 0;
  int id;
  Counter() : id(++made) {}
  ~Counter() { ++freed; }
};

class Service : public IOther, public IService {  // IService not first: the cast must adjust
 public:
  int Value() const override { return 7; }
};

// Covers the parameter kinds in one constructor: a reference must be bound, a pointer may be null,
// and a vector gathers the bindings of its type from this container and its parents.
class Consumer {
 public:
  using InjectCtor = Ctor<Counter&, IService&, IOther*, std::vector<IService*>>;
  Consumer(Counter& c, IService& s, IOther* o, std::vector<IService*> a)
      : counter(c), service(s), other(o), all(std::move(a)) {}
  Counter& counter;
  IService& service;
  IOther* other;
  std::vector<IService*> all;
};

class WithConstruct {
 public:
  // Found without a type list. Asking for DiContainer& yields the container doing the injection,
  // with no binding for it.
  void Construct(Counter& c, DiContainer& container) {
    counter = &c;
    owner = &container;
  }
  Counter* counter = nullptr;
  DiContainer* owner = nullptr;
};

class Base {
 public:
  void InjectFirst(Counter&) { g_events.push_back("first"); }
};
class WithMethods : public Base {
 public:
  void Second(IService&) { g_events.push_back("second"); }
  // Methods run in the order listed here, so the base's method goes first and can prepare what the
  // derived one relies on.
  static constexpr auto InjectMethods = std::tuple{&Base::InjectFirst, &WithMethods::Second};
};

// Three classes that need one another in a ring.
class RingA;
class RingB;
class RingC;
// Constructors that take references need only forward declarations, which lets the ring compile
// although no member of it can be built first.
class RingA {
 public:
  using InjectCtor = Ctor<RingB&>;
  explicit RingA(RingB&) {}
};
class RingB {
 public:
  using InjectCtor = Ctor<RingC&>;
  explicit RingB(RingC&) {}
};
class RingC {
 public:
  using InjectCtor = Ctor<RingA&>;
  explicit RingC(RingA&) {}
};

// Left unbound on purpose, to provoke the missing-binding error.
struct Missing {};
class NeedsMissing {
 public:
  using InjectCtor = Ctor<Missing&>;
  explicit NeedsMissing(Missing&) {}
};

// Has no default constructor and no injection list, so a binding must be given an instance or some
// other source.
struct NoDefault {
  explicit NoDefault(int v) : value(v) {}
  int value;
};

class ContainerTest : public ::testing::Test {
 protected:
  // The counts are static and would otherwise carry over from the test before.
  void SetUp() override {
    g_events.clear();
    Counter::made = Counter::freed = 0;
  }
};

TEST_F(ContainerTest, SingleIsSharedAndTransientIsNew) {
  {
    DiContainer c;
    c.Bind<Counter>().AsSingle();
    EXPECT_EQ(&c.Resolve<Counter>(), &c.Resolve<Counter>());
    EXPECT_EQ(Counter::made, 1);

    DiContainer t;
    t.Bind<Counter>().AsTransient();
    EXPECT_NE(&t.Resolve<Counter>(), &t.Resolve<Counter>());
    // One from the single binding plus two from the transient one.
    EXPECT_EQ(Counter::made, 3);

    {
      DiContainer child(&t);  // a transient belongs to the container that asked for it
      child.Resolve<Counter>();
    }
    // The child made the fourth counter and frees it on leaving its scope, although the binding
    // lives in its parent.
    EXPECT_EQ(Counter::freed, 1);
  }
  EXPECT_EQ(Counter::freed, 4);  // both containers freed what they made
}

TEST_F(ContainerTest, ContractsResolveToTheSameObject) {
  DiContainer c;
  c.Bind<IService, IOther>().To<Service>().AsSingle();
  auto& asService = c.Resolve<IService>();
  auto& asOther = c.Resolve<IOther>();
  EXPECT_EQ(asService.Value(), 7);
  // The two interfaces are separate base parts of Service with different addresses, so both are
  // cast back to Service before comparing.
  EXPECT_EQ(dynamic_cast<Service*>(&asService), dynamic_cast<Service*>(&asOther));
  // To names what gets built, not what can be asked for, so Service itself stays unbound.
  EXPECT_FALSE(c.HasBinding<Service>());

  DiContainer d;
  d.Bind<IService>().To<Service>().AsSingle();
  d.BindInterfacesAndSelfTo<Service>().AlsoAs<IOther, IService>().AsSingle();  // a second binding
  EXPECT_TRUE(d.HasBinding<Service>());
  // IOther is served by the second binding alone and resolves. IService is served by both, so a
  // single resolve is ambiguous while ResolveAll accepts it.
  EXPECT_NE(dynamic_cast<Service*>(&d.Resolve<IOther>()), nullptr);
  EXPECT_THROW(d.Resolve<IService>(), DiException);  // two bindings serve IService
  EXPECT_EQ(d.ResolveAll<IService>().size(), 2u);
}

TEST_F(ContainerTest, InstancesStayTheirOwners) {
  // Declared before the container so that it outlives it; the container refers to this object and
  // must not free it.
  Counter outside;
  DiContainer c;
  c.Bind<Counter>().FromInstance(outside);
  // Passing a unique_ptr hands ownership to the container, unlike the reference above.
  c.Bind<NoDefault>().FromInstance(std::make_unique<NoDefault>(5));
  c.Bind<Service>().FromMethod([](DiContainer&) { return std::make_unique<Service>(); }).AsSingle();
  EXPECT_EQ(&c.Resolve<Counter>(), &outside);
  EXPECT_EQ(c.Resolve<NoDefault>().value, 5);
  EXPECT_EQ(c.Resolve<Service>().Value(), 7);
}

TEST_F(ContainerTest, ConstructorParametersAreResolvedByKind) {
  DiContainer parent;
  parent.Bind<IService>().To<Service>().AsSingle();
  DiContainer child(&parent);
  child.Bind<Counter>().AsSingle();
  // Binding IService at both levels separates the two lookups: the reference takes the child's
  // service, the vector lists the child's first and then the parent's.
  child.Bind<IService>().To<Service>().AsSingle();
  child.Bind<Consumer>().AsSingle();

  Consumer& consumer = child.Resolve<Consumer>();
  EXPECT_EQ(&consumer.counter, &child.Resolve<Counter>());
  EXPECT_EQ(&consumer.service, &child.Resolve<IService>());  // the nearest binding wins
  // Service derives from IOther, but bindings go by declared contract, not by base class, so the
  // pointer stays null.
  EXPECT_EQ(consumer.other, nullptr);                        // optional and unbound
  EXPECT_THAT(consumer.all, ElementsAre(&child.Resolve<IService>(), &parent.Resolve<IService>()));
}

TEST_F(ContainerTest, InjectionMethodsRunAfterConstruction) {
  DiContainer c;
  c.Bind<Counter>().AsSingle();
  c.Bind<IService>().To<Service>().AsSingle();
  c.Bind<WithConstruct>().AsSingle();
  EXPECT_EQ(c.Resolve<WithConstruct>().counter, &c.Resolve<Counter>());
  EXPECT_EQ(c.Resolve<WithConstruct>().owner, &c);

  auto made = c.Instantiate<WithMethods>();  // not bound: made for the caller
  EXPECT_THAT(g_events, ElementsAre("first", "second"));

  // Already constructed by the caller, so Inject only has to run its injection method.
  WithConstruct existing;
  c.Inject(existing);
  EXPECT_EQ(existing.counter, &c.Resolve<Counter>());
}

TEST_F(ContainerTest, FactoryMakesInjectedObjectsForTheCaller) {
  DiContainer c;
  c.Bind<Counter>().AsSingle();
  c.Bind<Factory<WithConstruct>>().AsSingle();
  // The factory is shared, but Create builds a new object per call, and both objects receive the
  // same single Counter.
  auto a = c.Resolve<Factory<WithConstruct>>().Create();
  auto b = c.Resolve<Factory<WithConstruct>>().Create();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->counter, &c.Resolve<Counter>());
}

TEST_F(ContainerTest, MissingBindingNamesTheTypeAndThePath) {
  DiContainer c;
  c.Bind<NeedsMissing>().AsSingle();
  try {
    c.Resolve<NeedsMissing>();
    FAIL() << "no exception";
  } catch (const DiException& e) {
    EXPECT_THAT(e.what(), HasSubstr("No binding was found for type 'di_test::Missing'"));
    EXPECT_THAT(e.what(), HasSubstr("while building 'di_test::NeedsMissing'"));
  }
  // TryResolve reports an unbound type with null where Resolve would throw.
  EXPECT_EQ(c.TryResolve<Missing>(), nullptr);
}

TEST_F(ContainerTest, CircularConstructionIsReported) {
  DiContainer c;
  c.Bind<RingA>().AsSingle();
  c.Bind<RingB>().AsSingle();
  // A transient link keeps no shared instance, yet the ring must still be noticed while
  // construction is under way.
  c.Bind<RingC>().AsTransient();
  try {
    // The reported path starts at the type asked for and ends where that type comes up again.
    c.Resolve<RingB>();
    FAIL() << "no exception";
  } catch (const DiException& e) {
    EXPECT_THAT(e.what(), HasSubstr("Circular dependency: 'di_test::RingB' -> 'di_test::RingC' -> "
                                    "'di_test::RingA' -> 'di_test::RingB'"));
  }
  // Nothing was left half-made: a second attempt reports the same.
  EXPECT_THROW(c.Resolve<RingA>(), DiException);
}

TEST_F(ContainerTest, UnfinishedBindingsAreErrors) {
  struct Case {
    const char* name;
    std::function<void(DiContainer&)> bind;
    const char* message;
  };
  const Case cases[] = {
      {"no scope", [](DiContainer& c) { c.Bind<Counter>(); }, "has no scope"},
      {"abstract", [](DiContainer& c) { c.Bind<IService>().AsSingle(); }, "has no way to make the object"},
      {"no default constructor", [](DiContainer& c) { c.Bind<NoDefault>().AsSingle(); }, "has no way to make"},
      {"transient created at once", [](DiContainer& c) { c.Bind<Counter>().AsTransient().NonLazy(); },
       "needs AsSingle()"},
      {"no interfaces", [](DiContainer& c) { c.BindInterfacesTo<Counter>().AsSingle(); }, "binds no contract"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    DiContainer c;
    k.bind(c);
    try {
      // An incomplete chain cannot be judged while it is still being written, so these faults
      // surface at validation rather than in the Bind call.
      c.ValidateBindings();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no exception";
    } catch (const DiException& e) {
      EXPECT_THAT(e.what(), HasSubstr(k.message));
    }
  }
  DiContainer c;
  // These break the chain's own rules and throw at the offending call: a second scope, a second
  // source, and To after the scope was set.
  EXPECT_THROW(c.Bind<Counter>().AsSingle().AsTransient(), DiException);
  EXPECT_THROW(c.Bind<Service>().FromNew().FromMethod([](DiContainer&) { return std::make_unique<Service>(); }),
               DiException);
  EXPECT_THROW(c.Bind<IService>().AsSingle().To<Service>(), DiException);
}

}  // namespace di_test
