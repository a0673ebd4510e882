// SPDX-License-Identifier: MIT
// Gear pieces on real bodies: they ride along kinematic until Activate blows them off, a glass
// piece swaps its intact object for its shards, and a piece's collision sound plays once, not
// within 0.2 s of its reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "gameplay/Game/Audio/AudioConfig.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Hitboxes/AttachableGear.h"
#include "gameplay/Game/Hitboxes/AttachableGearGlass.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "tests/gameplay/Game/Hitboxes/HitTestScene.h"

using Game::Hitboxes::AttachableGear;
using Game::Hitboxes::AttachableGearGlass;
using platform::GameObject;
using platform::Rigidbody;

namespace hit_test {
namespace {

class AttachableGearTest : public HitSceneTest {
 protected:
  /// A piece of gear (a 0.2 box) under `parent`, created once its fields are set.
  template <class Gear = AttachableGear>
  Gear& Piece(const std::string& name, const glm::vec3& position, platform::Transform* parent,
              const std::function<void(std::type_identity_t<Gear>&)>& author = nullptr) {
    GameObject& go = Body(name, position, 0.2f, false, parent);
    go.SetActive(false);
    auto& gear = go.template AddComponent<Gear>();
    if (author) author(gear);
    go.SetActive(true);
    return gear;
  }
};

TEST_F(AttachableGearTest, APieceRidesAlongKinematicUntilActivateBlowsItOff) {
  GameObject& owner = Body("Character", {0.f, 0.f, 0.f}, 0.5f, true);
  AttachableGear& helmet = Piece("Helmet", {0.f, 0.5f, 0.f}, &owner.GetTransform());
  Rigidbody& body = *helmet.Rigidbody();
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_EQ(body.GetCollisionDetectionMode(), platform::CollisionDetectionMode::ContinuousSpeculative);
  owner.GetTransform().SetPosition({2.f, 0.f, 0.f});
  Frames(5);
  EXPECT_EQ(helmet.GetTransform().Position(), glm::vec3(2.f, 0.5f, 0.f));

  helmet.Activate({2.f, 0.f, 0.f});
  EXPECT_EQ(helmet.GetTransform().Parent(), nullptr);
  EXPECT_FALSE(body.IsKinematic());
  owner.GetTransform().SetPosition({0.f, 0.f, 0.f});
  Frames(5);
  EXPECT_GT(body.Velocity().y, 20.f);  // 50 at 0.5 from the centre, radius 5, on a mass of 1
  EXPECT_GT(helmet.GetTransform().Position().y, 1.f);
  EXPECT_NEAR(helmet.GetTransform().Position().x, 2.f, 1e-3f);
}

TEST_F(AttachableGearTest, AGlassPieceShowsItsIntactObjectUntilItsShardsFlyOff) {
  GameObject& frame = Body("Window", {0.f, 0.f, 0.f}, 0.5f, true);
  GameObject* full = nullptr;
  std::vector<AttachableGear*> shards;
  AttachableGearGlass& glass =
      Piece<AttachableGearGlass>("Glass", {0.f, 0.5f, 0.f}, &frame.GetTransform(), [&](AttachableGearGlass& g) {
        full = &Make("Intact", {0.f, 0.5f, 0.f}, &g.GetTransform());
        for (const float x : {-0.3f, 0.3f}) {
          shards.push_back(&Piece("Shard", {x, 0.5f, 0.f}, &g.GetTransform()));
          g.attachableGears.emplace_back(shards.back());
        }
        g.fullObject = full;
      });
  EXPECT_TRUE(full->ActiveSelf());
  for (AttachableGear* shard : shards) EXPECT_FALSE(shard->GetGameObject().ActiveSelf());

  glass.Activate({0.f, 0.f, 0.f});
  EXPECT_FALSE(full->ActiveSelf());
  Frames(5);
  for (AttachableGear* shard : shards) {
    EXPECT_TRUE(shard->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(shard->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(shard->Rigidbody()->IsKinematic());
  }
  EXPECT_LT(shards[0]->Rigidbody()->Velocity().x, -5.f);  // each away from the centre
  EXPECT_GT(shards[1]->Rigidbody()->Velocity().x, 5.f);
}

std::shared_ptr<platform::AudioClip> Clip(float seconds) {
  constexpr int rate = 600;
  return platform::AudioClip::Create("collide", std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.f), 1,
                                     rate);
}

TEST_F(AttachableGearTest, TheCollisionSoundPlaysOnceAndNotRightAfterTheReset) {
  Game::Audio::AudioConfig config;
  Game::Audio::AudioInfo info;
  info.AudioType = EAudioType::PropCollide;
  info.SetClips({Clip(5.f)});
  config.AudioInfoList = {info};
  Game::Audio::AudioController audio(config);

  GameObject& floor = Make("Floor", {0.f, -0.5f, 0.f});
  floor.AddComponent<platform::BoxCollider>(glm::vec3(10.f, 1.f, 10.f));
  // Resting on the floor: it touches the floor in the first step after it is let go.
  AttachableGear& gear = Piece("Helmet", {0.f, 0.1f, 0.f}, nullptr, [&](AttachableGear& g) {
    g.audioSource = &g.GetGameObject().AddComponent<platform::AudioSource>();
    g.Constructor(audio);
  });
  auto& source = *gear.audioSource;
  gear.Activate({0.f, 100.f, 0.f});  // far out of reach: it just falls
  gear.Rigidbody()->SetUseGravity(true);
  Frames(6);
  EXPECT_FALSE(source.IsPlaying());  // touched within 0.2 s of the reset
  EXPECT_FALSE(gear.collided);

  // A ball lands on it later: the piece sounds.
  auto drop = [&] {
    GameObject& ball = Body("Ball", {0.f, 1.f, 0.f}, 0.2f);
    ball.GetComponent<Rigidbody>()->SetUseGravity(true);
    Frames(40);
    platform::Destroy(ball);
    Frames(1);
  };
  drop();
  EXPECT_TRUE(gear.collided);
  EXPECT_TRUE(source.IsPlaying());

  // Never again.
  source.Stop();
  drop();
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace hit_test
