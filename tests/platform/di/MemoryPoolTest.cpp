// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/MemoryPool.h"
#include "platform/SceneContext.h"
#include "test_support/EngineFixture.h"

using namespace platform;
using ::testing::HasSubstr;

namespace di_pool_test {

// Tests pools that build items through the container, hand them out with Spawn and take them back
// with Despawn. A plain pool is followed through growth, its size limit and misuse; a component
// pool shows how items live under a group object in the scene and end with their context. Reset
// work can come from callbacks in the settings or from an override in a derived pool.
struct Clock {};
struct Bullet {
  using InjectCtor = Ctor<Clock&>;
  explicit Bullet(Clock& c) : clock(&c) {}
  Clock* clock;
  int flights = 0;
};
class Row : public Component {
 public:
  bool reset = false;
};
class RowPool : public MemoryPool<Row> {
 public:
  using MemoryPool::MemoryPool;

 protected:
  // The override does the job of the OnDespawned callback in the settings, for pools that have a
  // class of their own.
  void OnDespawned(Row& row) override { row.reset = true; }
};

TEST(MemoryPoolTest, ReusesItemsAndGrowsAsSet) {
  DiContainer c;
  c.Bind<Clock>().AsSingle();
  int spawned = 0;
  MemoryPool<Bullet> pool(c, {.InitialSize = 2,
                              .MaxSize = 5,
                              .ExpandMethod = PoolExpandMethod::Double,
                              .OnSpawned = [&](Bullet&) { ++spawned; },
                              .OnDespawned = [](Bullet& b) { b.flights = 0; }});
  EXPECT_EQ(pool.NumTotal(), 2);

  Bullet& a = pool.Spawn();
  EXPECT_EQ(a.clock, &c.Resolve<Clock>());
  a.flights = 3;
  pool.Despawn(a);
  Bullet& again = pool.Spawn();
  // The other initial item was free as well, so the item returned last is the first to be reused.
  EXPECT_EQ(&again, &a);
  // The despawn callback cleared the 3, so a reused item carries nothing over from its last use.
  EXPECT_EQ(again.flights, 0);

  pool.Spawn();
  pool.Spawn();  // none free: doubles to 4
  EXPECT_EQ(pool.NumTotal(), 4);
  // Four items are now in use. The next call would double 4 to 8, but the limit of 5 allows one
  // more item.
  pool.Spawn();
  pool.Spawn();  // doubling is capped at the maximum
  EXPECT_EQ(pool.NumTotal(), 5);
  EXPECT_EQ(spawned, 6);
  try {
    pool.Spawn();
    FAIL() << "no exception";
  } catch (const DiException& e) {
    EXPECT_THAT(e.what(), HasSubstr("has reached its maximum size of 5"));
  }

  // Built outside the pool, so the pool must not accept it as one of its items.
  Bullet stranger(c.Resolve<Clock>());
  EXPECT_THROW(pool.Despawn(stranger), DiException);
  pool.Despawn(a);
  EXPECT_THROW(pool.Despawn(a), DiException);  // twice

  // With growth disabled the single initial item is all there is, and a second Spawn throws.
  MemoryPool<Bullet> fixed(c, {.InitialSize = 1, .ExpandMethod = PoolExpandMethod::Disabled});
  fixed.Spawn();
  EXPECT_THROW(fixed.Spawn(), DiException);
}

class ComponentPoolTest : public test_support::EngineTest {};

TEST_F(ComponentPoolTest, ComponentItemsAreSwitchedOffInThePool) {
  Scene& scene = engine().CreateScene("Ui");
  auto& context = scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
  context.AddInstaller(
      [](DiContainer& c) { c.BindMemoryPool<RowPool>({.InitialSize = 3, .GroupName = "ObjectPool"}); });
  context.Run();

  GameObject* group = scene.Find("ObjectPool");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetTransform().ChildCount(), 3u);  // made when the context installed

  RowPool& pool = context.Container().Resolve<RowPool>();
  Row& row = pool.Spawn();
  EXPECT_TRUE(row.GetGameObject().ActiveSelf());
  pool.Despawn(row);
  EXPECT_FALSE(row.GetGameObject().ActiveSelf());
  EXPECT_TRUE(row.reset);

  // A Ref can be asked whether its object still exists, which a raw pointer cannot tell after
  // disposal.
  Ref<GameObject> groupRef = group;
  context.Dispose();
  Frames(1);
  EXPECT_FALSE(groupRef.IsValid());
}

}  // namespace di_pool_test
