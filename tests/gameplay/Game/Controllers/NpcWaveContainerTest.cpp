// SPDX-License-Identifier: MIT
// The wave of characters in a level of the tests' own, through the real level installer, scene
// files, templates and physics: it spawns its entries one by one at its place with pauses in its
// range, each started a quarter of a second after it appears, and is done once, when the last
// of them is down; an empty wave is never done; entries that cannot be triggers are refused when
// the level loads; and a level that goes during the quarter second takes the wait with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Controllers/HostileNPCWithShield.h"
#include "gameplay/Game/Controllers/NpcWaveContainer.h"
#include "gameplay/Game/Hitboxes/RagdollHitbox.h"
#include "platform/Delay.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/gameplay/Game/Controllers/NpcLevelFixture.h"

namespace npc_test {
namespace {

using Game::Controllers::NpcWaveContainer;
using Game::Weapon::EHitType;

/// A wave object placed 8 m in front of the player, facing it, with `values` (JSON members) on
/// its NpcWaveContainer.
std::string Wave(const std::string& id, const std::string& values, float x = 0.f) {
  return "{\"id\": \"" + id + "\", \"name\": \"" + id + "\", \"position\": [" + std::to_string(x) +
         ", 0, 8], \"rotation\": [0, 180, 0], \"components\": [{\"$type\": \"Game.Controllers.NpcWaveContainer\", " +
         values + "}]}";
}

std::string Entries(const std::vector<std::string>& templates) {
  std::string list;
  for (const auto& t : templates) list += (list.empty() ? "" : ", ") + ("{\"template\": \"" + t + "\"}");
  return "\"waveContent\": [" + list + "]";
}

/// A swipe's blow on the character's chest, as the weapon gives it.
void Strike(HostileNPC& npc) {
  for (const auto& ref : npc.hitboxes)
    if (ref && ref->GetGameObject().Name() == "Torso") {
      ref->Hit(ref->GetTransform().Position(), 15.f, EHitType::Weapon, glm::vec3(0.f, 0.f, 1.f));
      return;
    }
  ADD_FAILURE() << "no torso on " << npc.Name();
}

class NpcWaveContainerTest : public NpcLevelTest {
 protected:
  NpcWaveContainer& WaveOf(const std::string& id) {
    platform::GameObject* object = scene_->Find(id);
    EXPECT_NE(object, nullptr) << id;
    return *object->GetComponent<NpcWaveContainer>();
  }
  /// The characters the wave has spawned, in spawn order.
  static std::vector<HostileNPC*> Spawned(NpcWaveContainer& wave) {
    std::vector<HostileNPC*> out;
    const platform::Transform& t = wave.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
      if (auto* npc = t.GetChild(i).GetGameObject().GetComponent<HostileNPC>()) out.push_back(npc);
    return out;
  }
  void Start() {
    Frames(1);
    Bus().Fire(Signals::StartGameSignal{});
  }
};

// Three characters: the first in the frame after the route point activates the wave, each next
// one after a pause of 1 to 3 s of game time; each made through the level's container at the
// wave's place and started 0.25 s after it appears; the wave is done once, with the last one
// down, and then lets the route point go.
TEST_F(NpcWaveContainerTest, SpawnsItsEntriesWithPausesInRangeAndIsDoneOnceWhenAllAreDown) {
  ASSERT_NO_FATAL_FAILURE(
      OpenLevel({Wave("wave", Entries({kNpc, kNpc, kShieldNpc}) + R"(, "minSpawnDelaySec": 1, "maxSpawnDelaySec": 3)")},
                {"wave"}));
  NpcWaveContainer& wave = WaveOf("wave");
  Game::Levels::RoutePoint& point = *scene_->Find("Point0")->GetComponent<Game::Levels::RoutePoint>();
  int done = 0;
  auto doneSubscription = wave.OnTriggered().SubscribeScoped([&](Game::Movement::Triggers::ITriggerable& t) {
    EXPECT_EQ(&t, &wave);
    ++done;
  });
  EXPECT_EQ(wave.Type(), Game::Movement::Triggers::ETriggerType::NpcWave);
  EXPECT_FALSE(wave.IsInitialized());

  Start();
  ASSERT_TRUE(wave.IsInitialized());
  EXPECT_TRUE(Spawned(wave).empty()) << "nothing before the next frame";

  // Each frame: note when a character appears (and hold it where it stands) and when it starts.
  std::vector<double> appeared, started;
  std::vector<platform::Ref<HostileNPC>> seen;
  const double activated = platform::Time::GameTime();
  const auto watch = [&] {
    for (HostileNPC* npc : Spawned(wave))
      if (std::find(seen.begin(), seen.end(), platform::Ref<HostileNPC>(npc)) == seen.end()) {
        seen.emplace_back(npc);
        appeared.push_back(platform::Time::GameTime());
        npc->BehaviourData().idleDurationOnActivation = 1000.f;
      }
    for (std::size_t i = started.size(); i < seen.size(); ++i)
      if (seen[i] && seen[i]->IsInitialized()) started.push_back(platform::Time::GameTime());
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        watch();
        return started.size() == 3;
      },
      1200));
  ASSERT_EQ(appeared.size(), 3u);
  EXPECT_NEAR(appeared[0] - activated, test_support::kFrame, 1e-4) << "the first spawns in the next frame";
  for (std::size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(appeared[i] - appeared[i - 1], 1.0 - 1e-4);
    EXPECT_LE(appeared[i] - appeared[i - 1], 3.0 + 2 * test_support::kFrame);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(started[i] - appeared[i], NpcWaveContainer::DelayAfterBeforeInitializationMs / 1000.0,
                test_support::kFrame + 1e-4);
    HostileNPC& npc = *seen[i];
    EXPECT_EQ(npc.GetTransform().Parent(), &wave.GetTransform());
    EXPECT_LT(glm::distance(npc.Position(), glm::vec3(0.f, 0.f, 8.f)), 0.05f) << "at the wave's place";
    EXPECT_EQ(npc.Behaviour(), &Behaviour()) << "injected by the level's container";
    EXPECT_TRUE(npc.IsAlive());
  }
  EXPECT_NE(dynamic_cast<Game::Controllers::HostileNPCWithShield*>(seen[2].Get()), nullptr) << "in list order";
  EXPECT_EQ(initialized_.size(), 3u);
  EXPECT_EQ(wave.CurrentWaveIndex(), 3);

  // Two down: the wave still waits; the third down: done, once.
  Strike(*seen[1]);
  Strike(*seen[0]);
  Frames(240);
  EXPECT_EQ(wave.WaveElementsTriggered(), 2);
  EXPECT_FALSE(wave.IsTriggered());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(point.TriggersLeftToActivate(), 1);
  EXPECT_EQ(Spawned(wave).size(), 3u) << "the list is exhausted: nothing more spawns";

  Strike(*seen[2]);
  EXPECT_TRUE(wave.IsTriggered());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(point.TriggersLeftToActivate(), 0);
  Frames(600);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(eliminated_.size(), 3u);
  EXPECT_EQ(playerDeaths_, 0);
  EXPECT_GT(Player().CurrentRouteIndex(), 0) << "the run went on";
}

// Without entries nothing spawns and the wave is never done: its route point keeps waiting.
TEST_F(NpcWaveContainerTest, AnEmptyWaveIsNeverDone) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Wave("wave", R"("waveContent": [])")}, {"wave"}));
  NpcWaveContainer& wave = WaveOf("wave");
  int done = 0;
  auto doneSubscription = wave.OnTriggered().SubscribeScoped([&](Game::Movement::Triggers::ITriggerable&) { ++done; });
  Start();
  Frames(900);
  EXPECT_TRUE(wave.IsInitialized());
  EXPECT_FALSE(wave.IsTriggered());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(wave.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(scene_->Find("Point0")->GetComponent<Game::Levels::RoutePoint>()->TriggersLeftToActivate(), 1);
  EXPECT_EQ(Player().CurrentRouteIndex(), 0);
  EXPECT_FALSE(log_.Contains(platform::LogLevel::Error, "NpcWaveContainer"));
}

// An entry whose template is missing or has no route trigger on its root is refused as the
// level loads, with a log line, and the wave counts only the entries it kept; a wave left with
// none of its entries does not hold its route point.
TEST_F(NpcWaveContainerTest, EntriesThatCannotBeTriggersAreRefusedWhenTheLevelLoads) {
  ASSERT_NO_FATAL_FAILURE(
      OpenLevel({Wave("mixed", Entries({"Game/Characters/NpcRig", kNpc, "Game/Characters/NoSuchCharacter"})),
                 Wave("refused", Entries({"Game/Characters/NpcRig"}), 4.f)},
                {"mixed", "refused"}));
  NpcWaveContainer& mixed = WaveOf("mixed");
  NpcWaveContainer& refused = WaveOf("refused");
  EXPECT_EQ(mixed.AcceptedEntryCount(), 1u);
  EXPECT_EQ(refused.AcceptedEntryCount(), 0u);
  EXPECT_TRUE(
      log_.Contains(platform::LogLevel::Error,
                    "NpcWaveContainer 'mixed': entry 0 (template \"Game/Characters/NpcRig\") is refused: its root has "
                    "no route trigger"));
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error,
                            "NpcWaveContainer 'mixed': entry 2 (template \"Game/Characters/NoSuchCharacter\") is "
                            "refused: there is no such template"));
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "NpcWaveContainer 'refused': entry 0"));

  Start();
  EXPECT_TRUE(refused.IsTriggered()) << "done as soon as it is activated";
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "NpcWaveContainer 'refused': every entry was refused"));
  ASSERT_TRUE(RunUntil([&] { return mixed.GetTransform().ChildCount() == 1 && Spawned(mixed).size() == 1; }, 10));
  HostileNPC& npc = *Spawned(mixed)[0];
  npc.BehaviourData().idleDurationOnActivation = 1000.f;
  ASSERT_TRUE(RunUntil([&] { return npc.IsInitialized(); }, 30));
  Strike(npc);
  EXPECT_TRUE(mixed.IsTriggered()) << "the one kept entry down is the whole wave";
  Frames(240);
  EXPECT_EQ(mixed.CurrentWaveIndex(), 1) << "nothing more to spawn";
  EXPECT_EQ(Spawned(mixed).size(), 1u);
  EXPECT_FALSE(platform::Application::HasFatalError());
}

// The level goes while a spawned character waits for its start: the wait ends with the wave, so
// nothing starts a character of a level that is gone, and nothing is left waiting.
TEST_F(NpcWaveContainerTest, ALevelThatGoesDuringTheWaitBeforeTheStartTakesTheWaitWithIt) {
  ASSERT_NO_FATAL_FAILURE(OpenLevel({Wave("wave", Entries({kNpc, kNpc}))}, {"wave"}));
  NpcWaveContainer& wave = WaveOf("wave");
  Start();
  ASSERT_TRUE(RunUntil([&] { return !Spawned(wave).empty(); }, 10));
  const platform::Ref<HostileNPC> spawned(Spawned(wave)[0]);
  ASSERT_FALSE(spawned->IsInitialized());
  const std::size_t delaysWithTheWait = platform::PendingDelayCount();
  ASSERT_GE(delaysWithTheWait, 1u);

  ASSERT_NO_FATAL_FAILURE(UnloadLevel());
  EXPECT_FALSE(spawned.IsValid());
  EXPECT_LT(platform::PendingDelayCount(), delaysWithTheWait) << "the wait ended with the level";
  Frames(120);
  EXPECT_TRUE(initialized_.empty()) << "no character started";
  EXPECT_FALSE(platform::Application::HasFatalError());
  EXPECT_FALSE(log_.Contains(platform::LogLevel::Error, "NpcWaveContainer"));
}

}  // namespace
}  // namespace npc_test
