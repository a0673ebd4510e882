// SPDX-License-Identifier: MIT
// Kills by id and target, destroyed targets, kills from inside callbacks, completion handlers
// and the runner's life with its engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TweenRunner.h"
#include "test_support/EngineFixture.h"

using namespace platform;

using TweenLifetimeTest = test_support::EngineTest;

namespace {
class Gauge : public Component {
 public:
  float value = 0.f;
};
}  // namespace

TEST_F(TweenLifetimeTest, KillByIdAndByTargetWithAndWithoutCompleting) {
  std::vector<std::string> log;
  float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
  Transform& tr = engine().ActiveScene().CreateGameObject("element").GetTransform();
  Tween::To(&a, 1.f, 1.f).SetId("RewardTimeOut_revive").OnComplete([&] { log.push_back("a complete"); }).OnKill([&] {
    log.push_back("a kill");
  });
  Tween::To(&b, 1.f, 1.f).SetId("RewardTimeOut_revive");
  Tween::To(&c, 1.f, 1.f).SetId(7).OnComplete([&] { log.push_back("c complete"); }).OnKill([&] {
    log.push_back("c kill");
  });
  Tween::Move(tr, {5.f, 0.f, 0.f}, 1.f);
  Sequence::Create().Append(Tween::To(&d, 1.f, 1.f)).SetId(tr);  // an object id: killed with the object's tweens
  Frames(6);
  EXPECT_EQ(Tween::ActiveCount(), 5u);
  EXPECT_TRUE(Tween::IsTweening("RewardTimeOut_revive"));
  EXPECT_EQ(Tween::ById(7).size(), 1u);

  EXPECT_EQ(Tween::KillById("RewardTimeOut_revive"), 2);
  EXPECT_LT(a, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a kill"}));
  EXPECT_EQ(Tween::KillById(7, true), 1);
  EXPECT_EQ(c, 1.f);
  EXPECT_EQ(Tween::KillByTarget(tr, true), 2);
  EXPECT_EQ(tr.Position(), glm::vec3(5.f, 0.f, 0.f));
  EXPECT_EQ(d, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a kill", "c complete", "c kill"}));
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  EXPECT_EQ(Tween::KillById("RewardTimeOut_revive"), 0);
  EXPECT_FALSE(Tween::IsTweening(7));
}

TEST_F(TweenLifetimeTest, NaturalCompletionFiresOnCompleteThenOnKill) {
  std::vector<std::string> log;
  float x = 0.f;
  Tween::To(&x, 1.f, 0.1f).OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenLifetimeTest, TweenOnADestroyedObjectDiesQuietlyAndItsSequencePlaysOn) {
  Scene& scene = engine().ActiveScene();
  auto& go = scene.CreateGameObject("gauge");
  Gauge& gauge = go.AddComponent<Gauge>();
  int completes = 0, kills = 0;
  // Writes straight into the component: after the object is gone this would be a use after free.
  auto onGauge =
      Tween::To(&gauge.value, 1.f, 1.f).SetTarget(gauge).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  auto& box = scene.CreateGameObject("box");
  float other = 0.f;
  auto seq = Sequence::Create()
                 .Append(Tween::LocalMove(box.GetTransform(), {1.f, 0.f, 0.f}, 1.f))
                 .Join(Tween::To(&other, 1.f, 1.f))
                 .OnComplete([&] { ++completes; });
  Frames(10);
  Destroy(go);
  Destroy(box);
  Frames(70);
  EXPECT_FALSE(onGauge.IsActive());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(other, 1.f);
  EXPECT_EQ(completes, 1);  // the sequence's, not the gauge tween's
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, KillingFromInsideCallbacksIsSafe) {
  // A tween kills itself from its own update.
  float x = 0.f;
  int updates = 0, kills = 0, completes = 0;
  Tween self;
  self = Tween::To(&x, 1.f, 1.f)
             .OnUpdate([&] {
               if (++updates == 3) self.Kill();
             })
             .OnKill([&] { ++kills; })
             .OnComplete([&] { ++completes; });
  Frames(10);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);

  // One tween's completion kills another and starts a new one, which steps from the next frame.
  float y = 0.f, z = 0.f;
  Tween victim = Tween::To(&y, 1.f, 10.f);
  Tween late;
  Tween::To(&x, 2.f, 0.f).OnComplete([&] {
    victim.Kill();
    late = Tween::To(&z, 1.f, 0.f);
  });
  Frames(1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(late.IsActive());
  EXPECT_EQ(z, 0.f);
  Frames(1);
  EXPECT_EQ(z, 1.f);

  // A part's callback kills its whole sequence: nothing after it runs.
  std::vector<std::string> log;
  Sequence seq;
  seq = Sequence::Create()
            .AppendCallback([&] { log.push_back("first"); })
            .AppendCallback([&] {
              log.push_back("second");
              seq.Kill();
            })
            .AppendCallback([&] { log.push_back("third"); })
            .OnKill([&] { log.push_back("kill"); });
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "kill"}));

  // Killing with completion from inside its own update finishes it once, after the step.
  float w = 0.f;
  int wCompletes = 0;
  Tween finishing;
  finishing = Tween::To(&w, 1.f, 1.f).OnUpdate([&] { finishing.Kill(true); }).OnComplete([&] { ++wCompletes; });
  Frames(1);
  EXPECT_EQ(w, 1.f);
  EXPECT_EQ(wCompletes, 1);
  EXPECT_FALSE(finishing.IsActive());

  // Everything completed from one callback, the caller included.
  float p = 0.f, q = 0.f;
  Tween::To(&p, 1.f, 5.f).OnUpdate([] { Tween::KillAll(true); });
  Tween::To(&q, 1.f, 5.f);
  Frames(1);
  EXPECT_EQ(p, 1.f);
  EXPECT_EQ(q, 1.f);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, CompletionHandlersCanBeAddedRemovedAndRemoveThemselves) {
  float x = 0.f;
  auto t = Tween::To(&x, 1.f, 0.5f).SetAutoKill(false);
  int first = 0, awaiting = 0, removed = 0;
  t.AddOnComplete([&] { ++first; });
  SubscriptionId awaitId = 0;
  awaitId = t.AddOnComplete([&] {
    ++awaiting;
    t.RemoveOnComplete(awaitId);  // an awaiter's handler: once only
  });
  const SubscriptionId removedId = t.AddOnComplete([&] { ++removed; });
  EXPECT_TRUE(t.RemoveOnComplete(removedId));
  EXPECT_FALSE(t.RemoveOnComplete(removedId));

  Frames(30);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off
  EXPECT_EQ(first, 1);
  EXPECT_EQ(awaiting, 1);
  EXPECT_EQ(removed, 0);

  t.Restart();
  EXPECT_EQ(x, 0.f);
  Frames(30);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(awaiting, 1);

  int replacement = 0;
  t.OnComplete([&] { ++replacement; });  // replaces every handler
  t.Restart();
  Frames(30);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(replacement, 1);
}

TEST_F(TweenLifetimeTest, RunnerGoesWithItsEngineAndHandlesStaySafe) {
  float x = 0.f;
  Tween t = Tween::To(&x, 1.f, 1.f).SetLoops(-1);
  int calls = 0;
  t.OnUpdate([t, &calls] { ++calls; });  // a handle inside its own callback: a cycle the kill must break
  Frames(3);
  ASSERT_NE(TweenRunner::Find(), nullptr);

  engine_.reset();
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  t.Restart();
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  EXPECT_EQ(calls, 3);

  engine_ = std::make_unique<Engine>();
  EXPECT_EQ(TweenRunner::Find(), nullptr);
  Tween::To(&x, 0.f, 0.f);
  EXPECT_EQ(Tween::ActiveCount(), 1u);
  Frames(1);
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}
