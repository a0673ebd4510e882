// SPDX-License-Identifier: MIT
// The hand in a real level scene, driven by scripted touches through the real input layer: the
// weapon's force, hit direction and hit permission from the stroke, which touches drive the hand,
// the trail, hiding after inactivity, pauses, skin changes with their bounce, the finale's own
// strokes, and the end of its subscriptions and tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Tempovex/IHit.h"
#include "platform/CapsuleCollider.h"
#include "platform/DiContainer.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "tests/gameplay/Game/Tempovex/HandTestLevel.h"

namespace hand_test {
namespace {

using Game::Tempovex::HandController;

/// Euler angles read back in 0..360; the hand's bounds are signed.
float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

// ---- Force and direction ------------------------------------------------------------------

struct ForceCase {
  // Shown by gtest as the case name, both as the test's suffix and through PrintTo when a case
  // fails.
  const char* name;
  // The screen resolution during the stroke. Finger travel is measured as a share of the screen,
  // so the same pixels give another force at another size.
  int width, height;
  // The share of the screen a stroke must cover for full force, written into the hand's template.
  // Zero and negative values are cases of their own.
  float distanceForMaxForce;
  int samples;  // countDeltaPositionElement in the template
  // Script lines in the form "frame action finger x y". The frame number of the last line also
  // tells the test how many frames to run, so the lines must be in time order.
  std::vector<std::string> touches;
  // The expected share before clamping. It may exceed 1, as in the case that expects 2; the
  // weapon's force is compared with the share clamped to 0..1.
  float percentMaxForce;
  /// The hit direction in the hand's own space.
  glm::vec3 direction;
  // Text expected in the error log. Null means that the log is not checked, not that it must be
  // empty.
  const char* logged = nullptr;
  friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
};

ForceCase Stroke(const char* name, int width, int height, float distanceForMaxForce, int samples,
                 std::vector<std::string> touches, float percentMaxForce, glm::vec3 direction,
                 const char* logged = nullptr) {
  return {name, width, height, distanceForMaxForce, samples, std::move(touches), percentMaxForce, direction, logged};
}

class HandForceTest : public HandLevelTest, public testing::WithParamInterface<ForceCase> {};

// Runs one scripted stroke and checks three results of it: the hand's unclamped force share, the
// weapon's force, and the hit direction in the hand's space. The finger is still down when the
// checks run, because a release would set the force back to the minimum.
TEST_P(HandForceTest, TheStrokeSetsTheWeaponsForceAndHitDirection) {
  const ForceCase& c = GetParam();
  // Must come before Open, which makes the hand from the template. A value written later would not
  // reach a hand that already exists.
  SetHandValues({{"distanceForMaxForce", c.distanceForMaxForce}, {"countDeltaPositionElement", c.samples}});
  // An ASSERT inside Open returns from Open alone. This wrapper ends the test as well, so that
  // nothing goes on to use a null hand.
  ASSERT_NO_FATAL_FAILURE(Open());
  platform::Screen::SetResolution(c.width, c.height);
  Play();
  // The hit direction in the hand's space as the last sample left it (the visual turns with the
  // camera afterwards): this handler runs after the hand's.
  glm::vec3 local(std::nanf(""));
  // The input controller lives in the project's container, not the level's, so it is resolved from
  // there.
  auto& input = project_->Container().Resolve<Game::Controllers::GameInputController>();
  // The vector starts as NaN, so if no held event arrives the distance below is NaN and the
  // comparison fails instead of passing on a default. The returned handle has to stay in scope
  // while the touches play, as it keeps the handler subscribed.
  const auto held = input.OnTouchHeld.SubscribeScoped([&](const HandController::TouchData&) {
    local = Hand().GetTransform().InverseTransformDirection(Weapon().currentHitDirection);
  });
  // std::stoi reads just the leading number of the last line: "2 move 0 260 900" gives 2, so the
  // run stops on the frame of the final move.
  Touch(c.touches, std::stoi(c.touches.back()));

  auto& weapon = Weapon();
  EXPECT_NEAR(Hand().PercentMaxForce(), c.percentMaxForce, 1e-4f);
  // The force is interpolated between the weapon's own limits: a share of 0.1 gives the minimum
  // plus a tenth of the range, and a share of 2 gives the maximum.
  const float factor = std::clamp(c.percentMaxForce, 0.f, 1.f);
  EXPECT_NEAR(weapon.currentForce, weapon.minForce + (weapon.maxForce - weapon.minForce) * factor, 1e-3f);
  EXPECT_NEAR(glm::length(local - c.direction), 0.f, 1e-4f) << local.x << " " << local.y << " " << local.z;
  if (c.logged) {
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, c.logged));
  }
}

// Expected share = travel / screen size / distanceForMaxForce. 800 to 260 on 1080 px is -0.5, and
// divided by 0.5 that is a full stroke to the left. The signed share is also the sideways or
// upward part of the direction. The forward part is 0.8 up to a share of 0.3 and 0.5 above it.
// With three samples the stroke runs from 208 to 424: 216 / 1080 / 0.5 = 0.4, where the full path
// would give 0.6.
INSTANTIATE_TEST_SUITE_P(
    Strokes, HandForceTest,
    testing::Values(
        // Half the screen's width in one sample: full force, the direction mostly along the
        // finger's movement (to the left) with a forward share of 0.5.
        Stroke("HalfWidthGivesFullForce", 1080, 1920, 0.5f, 5, {"1 down 0 800 900", "2 move 0 260 900"}, 1.f,
               {-1.f, 0.f, 0.5f}),
        Stroke("ShortStrokeIsMostlyForward", 1080, 1920, 0.5f, 5, {"1 down 0 300 900", "2 move 0 354 900"}, 0.1f,
               {0.1f, 0.f, 0.8f}),
        // 0.3 exactly is not above 0.3: the forward part stays 0.8.
        Stroke("ThreeTenthsKeepsTheLongForwardPart", 1080, 1920, 1.f, 5, {"1 down 0 700 900", "2 move 0 376 900"}, 0.3f,
               {-0.3f, 0.f, 0.8f}),
        // Height counts by half the screen: 320 px up on a 1280 px screen is 0.5; not clamped.
        Stroke("UpwardsOnAnotherScreen", 720, 1280, 0.25f, 5, {"1 down 0 300 300", "2 move 0 300 620"}, 2.f,
               {0.f, 2.f, 0.5f}),
        // The oldest kept sample starts the stroke: with 3 samples the first move drops out.
        Stroke("OnlyTheKeptSamplesCount", 1080, 1920, 0.5f, 3,
               {"1 down 0 100 900", "2 move 0 208 900", "3 move 0 316 900", "4 move 0 424 900"}, 0.4f,
               {0.4f, 0.f, 0.5f}),
        Stroke("ZeroStrokeHasNoForce", 1080, 1920, 0.5f, 5, {"1 down 0 500 900", "2 move 0 500 900"}, 0.f,
               {0.f, 0.f, 0.8f}),
        Stroke("ZeroForceDistanceGivesNoForce", 1080, 1920, 0.f, 5, {"1 down 0 800 900", "2 move 0 260 900"}, 0.f,
               {0.f, 0.f, 0.8f}, "distanceForMaxForce 0 is not a positive length"),
        Stroke("NegativeForceDistanceGivesNoForce", 1080, 1920, -1.f, 5, {"1 down 0 800 900", "2 move 0 260 900"}, 0.f,
               {0.f, 0.f, 0.8f}, "distanceForMaxForce -1 is not a positive length"),
        // No samples asked for: one is kept, so the stroke is always empty.
        Stroke("NoSamplesKeepsOne", 1080, 1920, 0.5f, 0, {"1 down 0 800 900", "2 move 0 260 900"}, 0.f,
               {0.f, 0.f, 0.8f}, "countDeltaPositionElement 0 is below 1; 1 sample is kept")),
    [](const testing::TestParamInfo<ForceCase>& p) { return std::string(p.param.name); });

using HandTest = HandLevelTest;

// ---- Hit permission -----------------------------------------------------------------------

TEST_F(HandTest, ARestingFingerTurnsHitsOffOnlyWhenTheRemoteSwitchSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  // Both cases play on the same hand, so the switch has to take effect during play and not just
  // when the level opens.
  const struct {
    bool ignoreHitWhenNonSwipeWeapon;
    std::vector<bool> canHit;  // after: a move, a resting frame, another move
  } cases[] = {{true, {true, false, true}}, {false, {true, true, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ignoreHitWhenNonSwipeWeapon);
    Remote().ignoreHitWhenNonSwipeWeapon = c.ignoreHitWhenNonSwipeWeapon;
    // Frame 3 has no line: the finger stays down without moving, and that is the resting frame
    // under test.
    Script({"1 down 0 300 900", "2 move 0 340 900", "4 move 0 330 910", "5 up 0"});
    std::vector<bool> seen;
    // Steps of 2, 1 and 1 frames stop after the move in frame 2, the rest in frame 3 and the move
    // in frame 4.
    for (int frames : {2, 1, 1}) {
      Frames(frames);
      seen.push_back(Weapon().CanHit());
    }
    EXPECT_EQ(seen, c.canHit);
    // Plays the lift in frame 5 and one frame more, so that the next case starts without a finger
    // on the screen.
    Frames(2);
  }
}

// ---- Which touch drives -------------------------------------------------------------------

TEST_F(HandTest, ASecondFingerIsIgnoredUntilTheFirstLiftsAndThenTakesOver) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  // Both fingers go down in the same frame. Finger 1 moves 100 px in frame 3 while finger 0 still
  // drives; that travel must be lost, not saved up for the takeover.
  Script({"1 down 0 300 900", "1 down 1 600 900", "2 move 0 320 900", "3 move 1 700 900", "4 up 0", "5 move 1 650 900",
          "6 move 1 600 900", "7 up 1"});
  Frames(3);
  EXPECT_EQ(Hand().ActiveTouchIndex(), 0);
  const float yaw = RotationHand().LocalEulerAngles().y;
  // The hand starts at a yaw of 15 degrees and turns 0.12 degrees per pixel: 15 + 2.4 = 17.4. Had
  // finger 1's 100 px counted too, it would be 29.4.
  EXPECT_NEAR(yaw, 15.f + 0.12f * 20.f, 1e-3f) << "only the first finger's 20 px to the right turned the hand";

  Frames(1);
  EXPECT_EQ(Hand().ActiveTouchIndex(), 1) << "the other finger's next held event starts it anew";
  // The takeover in frame 4 must not make the hand jump: finger 1 starts from its current place at
  // 700, not from where it went down at 600.
  EXPECT_NEAR(RotationHand().LocalEulerAngles().y, yaw, 1e-3f);
  Frames(2);
  // Finger 1 goes from 700 to 600 in frames 5 and 6, which is 12 degrees to the left: 17.4 - 12 =
  // 5.4. The result stays positive, so no wrap at 360 has to be undone.
  EXPECT_NEAR(RotationHand().LocalEulerAngles().y, yaw - 0.12f * 100.f, 1e-3f)
      << "and turns the hand from where it rested";
}

TEST_F(HandTest, ATouchThatBeginsOverTheInterfaceNeverDrivesTheHand) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  const glm::vec3 pose = RotationHand().LocalEulerAngles();
  // The touch begins at x 950, inside the strip from 900 that stands for the interface, and then
  // moves well out of it. Where a touch begins decides for its whole life.
  Touch({"1 down 0 950 900", "2 move 0 500 900", "3 move 0 200 700", "4 up 0"}, 5);
  EXPECT_EQ(Hand().ActiveTouchIndex(), -1);
  // The pose and the trail carry the proof here, since the index is -1 after an ordinary lift as
  // well.
  EXPECT_NEAR(glm::length(RotationHand().LocalEulerAngles() - pose), 0.f, 1e-4f);
  EXPECT_FALSE(Hand().TrailObject()->ActiveSelf()) << "the trail was never shown";
}

// ---- Release and trail --------------------------------------------------------------------

TEST_F(HandTest, ReleaseGivesTheWeakestForceAndHidesOnlyAPlainTrail) {
  const struct {
    const char* trail;
    bool premium;
  } cases[] = {{"trail_white", false}, {"trail_fire", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trail);
    // Progress needs the project, which Open would otherwise start too late: the trail id has to
    // be set before the hand spawns with it. In the second pass the project already runs and this
    // call does nothing.
    StartProject();
    Progress().SetEquippedTrailId(c.trail);
    ASSERT_NO_FATAL_FAILURE(Open());
    Play();
    EXPECT_EQ(Hand().TrailObject()->ActiveSelf(), c.premium) << "after spawning";
    // Two frames play the press and the move. The lift in frame 3 stays pending, so the swinging
    // state can be checked before the release.
    Touch({"1 down 0 800 900", "2 move 0 400 900", "3 up 0"}, 2);
    EXPECT_TRUE(Hand().TrailObject()->ActiveSelf()) << "shown while the finger swings";
    // A trail needs two points before there is a line to draw.
    EXPECT_GE(Hand().TrailObject()->GetComponent<platform::TrailRenderer>()->PositionCount(), 2)
        << "and drawn behind the weapon";
    EXPECT_GT(Weapon().currentForce, Weapon().minForce);
    // Plays the pending lift. It resets the force for both trails, but a premium trail stays
    // visible, as it was before the touch.
    Frames(1);
    EXPECT_EQ(Hand().ActiveTouchIndex(), -1);
    EXPECT_FLOAT_EQ(Weapon().currentForce, Weapon().minForce);
    EXPECT_EQ(Hand().TrailObject()->ActiveSelf(), c.premium);
    // The next pass opens the same level again to spawn a hand with the other trail, so this one
    // has to be gone first.
    platform::SceneManager::UnloadSceneAsync("Level_1");
    Frames(2);
  }
}

// ---- Hiding after inactivity --------------------------------------------------------------

TEST_F(HandTest, WithoutTouchesTheHandHidesWhenTheSwitchAllowsAndShowsAtTheNextTouch) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Longer than the 130 frames after which a 2 second delay has hidden the hand below, so it is
  // the missing start of play that keeps it visible here.
  Frames(200);
  EXPECT_TRUE(Hand().GetGameObject().ActiveSelf()) << "never hidden before the play starts";
  Play();
  const struct {
    bool abHideWeaponAfterInactivity;
    float hideWeaponDelaySec;
    // The two counts bracket the delay: for 2 seconds the hand is still shown at 110 frames and
    // hidden at 130. A hiddenFrames of 0 marks the case that never hides.
    int shownFrames, hiddenFrames;  // after the last touch event
  } cases[] = {{true, 2.f, 110, 130}, {true, 0.5f, 25, 40}, {false, 2.f, 300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.abHideWeaponAfterInactivity << " " << c.hideWeaponDelaySec);
    Remote().abHideWeaponAfterInactivity = c.abHideWeaponAfterInactivity;
    Remote().hideWeaponDelaySec = c.hideWeaponDelaySec;
    Touch({"1 tap 0 400 900"}, 2);
    Frames(c.shownFrames - 1);
    EXPECT_TRUE(Hand().GetGameObject().ActiveSelf());
    if (c.hiddenFrames == 0) continue;
    Frames(c.hiddenFrames - c.shownFrames);
    EXPECT_FALSE(Hand().GetGameObject().ActiveSelf());
    // One frame plays the press alone, so the hand has to appear on touch down and not on the
    // lift. The lift follows in the last Frames call, which leaves no finger down for the next
    // case.
    Touch({"1 down 0 400 900", "2 up 0"}, 1);
    EXPECT_TRUE(Hand().GetGameObject().ActiveSelf()) << "the next touch shows it";
    Frames(1);
  }
}

// ---- Pause ----------------------------------------------------------------------------------

TEST_F(HandTest, WhilePausedTheHandDoesNotReact) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  Bus().Fire(Signals::SetTimePauseSignal{true});
  const glm::vec3 pose = RotationHand().LocalEulerAngles();
  // The whole touch, lift included, falls within the pause, so nothing of it is left to act after
  // the resume.
  Touch({"1 down 0 500 900", "2 move 0 300 900", "3 up 0"}, 4);
  EXPECT_EQ(Hand().ActiveTouchIndex(), -1);
  EXPECT_NEAR(glm::length(RotationHand().LocalEulerAngles() - pose), 0.f, 1e-4f);

  Bus().Fire(Signals::SetTimePauseSignal{false});
  Touch({"1 down 0 500 900", "2 move 0 300 900"}, 2);
  EXPECT_EQ(Hand().ActiveTouchIndex(), 0);
  // 200 px to the left is 24 degrees: from 15 the yaw goes to -9, which reads back as 351. Signed
  // turns it into -9 again for the comparison.
  EXPECT_NEAR(Signed(RotationHand().LocalEulerAngles().y), pose.y - 0.12f * 200.f, 1e-3f)
      << "the hand turns again after the resume";
}

// ---- Skin changes ---------------------------------------------------------------------------

TEST_F(HandTest, ANewSkinRespawnsWithItsBounceAndTheHandAndTrailSitOnTheNewWeapon) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  // The accessors are functions because the objects are replaced on the way: calling them again
  // after the equip gives the new skin. A factor below 1 is a bounce that shrinks, above 1 one
  // that grows.
  const struct {
    const char* what;
    std::function<void()> equip;
    std::function<platform::GameObject*()> object;
    const char* bounceId;
    float factor;
    std::function<bool()> bouncing;
  } cases[] = {
      {"weapon", [this] { Progress().SetEquippedWeaponId("weapon_katana"); },
       [this] { return &Weapon().GetGameObject(); }, HandController::kWeaponBounceId, 0.5f,
       [this] { return Hand().WeaponBouncing(); }},
      {"hand", [this] { Progress().SetEquippedHandId("hand_robot"); }, [this] { return Hand().HandObject(); },
       HandController::kHandBounceId, 1.5f, [this] { return Hand().HandBouncing(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A Ref can still be asked whether its object exists after the object is destroyed, which a
    // raw pointer could not answer.
    const platform::Ref<platform::GameObject> before = c.object();
    const platform::Ref<platform::GameObject> trail = Hand().TrailObject();
    const platform::Ref<platform::GameObject> hand = Hand().HandObject();
    c.equip();
    // Read without running a frame: the new skin has to be in place as soon as the progress data
    // changes.
    platform::GameObject* made = c.object();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, before.Get());
    if (std::string(c.what) == "weapon") {
      EXPECT_EQ(made->Name(), "Katana");
      EXPECT_EQ(Hand().HandObject(), hand.Get()) << "the hand and trail are kept";
      EXPECT_EQ(Hand().TrailObject(), trail.Get());
      // The kept hand must have moved to the new weapon's own hand point, and the trail likewise
      // to its trail point.
      EXPECT_NEAR(glm::length(hand->GetTransform().Position() - Weapon().HandPoint()->Position()), 0.f, 1e-4f);
      EXPECT_NEAR(glm::length(trail->GetTransform().Position() - Weapon().TrailPoint()->Position()), 0.f, 1e-4f);
    } else {
      EXPECT_EQ(made->Name(), "HandRobot");
      EXPECT_NEAR(glm::length(made->GetTransform().Position() - Weapon().HandPoint()->Position()), 0.f, 1e-4f);
    }
    EXPECT_TRUE(c.bouncing());
    EXPECT_TRUE(platform::Tween::IsTweening(c.bounceId));
    const platform::Ref<platform::GameObject> skin = made;
    // Taken before a frame runs, while the tween has not yet changed the scale, so this is the
    // size the bounce must return to.
    const float full = skin->GetTransform().LocalScale().x;
    float extreme = full;
    // The peak lies in the middle of the bounce, so the scale is sampled in each frame. The 35
    // frames also cover the return: at full size 1 the weapon dips to 0.5 and the hand swells to
    // 1.5, and both end at 1.
    for (int i = 0; i < 35; ++i) {
      Frames(1);
      const float s = skin->GetTransform().LocalScale().x;
      extreme = c.factor < 1.f ? std::min(extreme, s) : std::max(extreme, s);
    }
    EXPECT_FALSE(before.IsValid()) << "the old skin is gone";
    EXPECT_NEAR(extreme, full * c.factor, 1e-3f);
    EXPECT_NEAR(skin->GetTransform().LocalScale().x, full, 1e-4f) << "back to its size";
    EXPECT_FALSE(c.bouncing());
  }
}

// ---- Bonus finale ---------------------------------------------------------------------------

TEST_F(HandTest, TheFinalesStrokesSwingTheHandWithoutTheFinger) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  Bus().Fire(Signals::ShowTimingTapMinigameSignal{});
  EXPECT_TRUE(Hand().IgnoreHidden());
  EXPECT_EQ(Hand().ActiveTouchIndex(), -1) << "a synthetic touch in the slot of no touch";
  // Long enough for the wind-up to finish, so the pose below is its end pose.
  Frames(31);
  // The wind-up went from the lower right corner to the left and up: turned left, pitched up.
  EXPECT_NEAR(RotationHand().LocalEulerAngles().y, 360.f - 35.f, 1e-3f);
  // Angles read back in 0..360, so these are -35 degrees of yaw and -30 of pitch, the hand's
  // bounds on that side.
  EXPECT_NEAR(RotationHand().LocalEulerAngles().x, 360.f - 30.f, 1e-3f);
  EXPECT_TRUE(Hand().TrailObject()->ActiveSelf());

  const glm::vec3 wound = RotationHand().LocalEulerAngles();
  // Far shorter than the 30 frames that follow, so the hand stays visible just because hiding is
  // suspended. The same delay hides it at the end, once the strike has lifted the suspension.
  Remote().hideWeaponDelaySec = 0.1f;
  Touch({"1 down 0 500 900", "2 move 0 100 500", "3 up 0"}, 30);
  EXPECT_NEAR(glm::length(RotationHand().LocalEulerAngles() - wound), 0.f, 1e-4f) << "the finger no longer steers";
  EXPECT_TRUE(Hand().GetGameObject().ActiveSelf()) << "not hidden between the strokes";

  Bus().Fire(Signals::TimingTapCompleteSignal{0.5f});
  Frames(17);
  // The strike went right and down: turned right, pitched down, to the bounds.
  EXPECT_NEAR(RotationHand().LocalEulerAngles().y, 35.f, 1e-3f);
  EXPECT_NEAR(RotationHand().LocalEulerAngles().x, 25.f, 1e-3f);
  EXPECT_GT(Weapon().currentForce, Weapon().minForce);
  EXPECT_FALSE(Hand().IgnoreHidden()) << "hiding is allowed again after the strike";
  Frames(10);
  EXPECT_FALSE(Hand().GetGameObject().ActiveSelf());
}

// ---- The swing in space -------------------------------------------------------------------

/// Points along the weapon's swipe capsule, end to end, in the camera's space (x right, y up,
/// z ahead).
std::vector<glm::vec3> SwipeCapsuleSeenFrom(const platform::Transform& camera, Game::Weapon::WeaponController& weapon) {
  // The points lie on the capsule's axis and leave its radius out, so a point inside the target
  // box means that the core of the weapon passed through it. A collider that is no capsule gives
  // no points.
  std::vector<glm::vec3> points;
  const auto* capsule = weapon.canHitColliders->GetComponent<platform::CapsuleCollider>();
  if (!capsule) return points;
  glm::vec3 axis(0.f);
  // The collider stores its long axis as an index, which picks the matching component of the
  // vector: 0 for x, 1 for y, 2 for z.
  axis[capsule->Direction()] = 1.f;
  for (int i = 0; i <= 16; ++i) {
    // i / 16 - 0.5 runs from -0.5 to 0.5, so the 17 points span the full height around the center,
    // both ends included.
    const glm::vec3 local = capsule->Center() + axis * capsule->Height() * (static_cast<float>(i) / 16.f - 0.5f);
    // From the collider's space to the world and from there to the camera's, so the check holds
    // wherever the level has placed the player.
    points.push_back(camera.InverseTransformPoint(capsule->GetTransform().TransformPoint(local)));
  }
  return points;
}

/// Where a character standing ahead is struck: 1.5 to 2 m ahead, within its width of the line
/// of sight, at chest height (the camera is at 1.6 m).
bool InFrontAtChest(const glm::vec3& p) {
  // With a level camera at 1.6 m, a y of -0.5 to -0.1 is a height of 1.1 to 1.5 m.
  return p.z >= 1.5f && p.z <= 2.f && std::abs(p.x) <= 0.3f && p.y >= -0.5f && p.y <= -0.1f;
}

TEST_F(HandTest, ASwipeAcrossTheMiddleSweepsTheWeaponThroughTheSpaceAhead) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  Frames(60);
  const platform::Transform& camera =
      context_->Container().Resolve<Game::Controllers::CameraController>().GetTransform();
  for (const glm::vec3& p : SwipeCapsuleSeenFrom(camera, Weapon()))
    EXPECT_FALSE(InFrontAtChest(p)) << "the resting weapon keeps clear of a character ahead";

  const struct {
    const char* name;
    const char* swipe;
  } swipes[] = {{"right to left", "1 swipe 0 880 960 120 960 16"}, {"left to right", "1 swipe 0 120 960 880 960 16"}};
  for (const auto& swipe : swipes) {
    SCOPED_TRACE(swipe.name);
    Script({swipe.swipe});
    bool through = false;
    for (int frame = 0; frame < 20; ++frame) {
      Frames(1);
      // The weapon is inside the box for just part of the swing, so the result is gathered over
      // the frames: one point in one frame is enough.
      for (const glm::vec3& p : SwipeCapsuleSeenFrom(camera, Weapon())) through = through || InFrontAtChest(p);
    }
    EXPECT_TRUE(through);
  }
}

// A target that keeps what the weapon struck it with.
class HitProbe final : public platform::Component, public Game::Tempovex::IHit {
 public:
  struct Call {
    float force;
    Game::Weapon::EHitType type;
    glm::vec3 direction;
  };
  std::vector<Call> calls;
  // Keeps the values by copy, so they can be examined after the swing is over. The hit position is
  // not needed by the checks.
  void Hit(const glm::vec3&, float force, Game::Weapon::EHitType type, const glm::vec3& direction) override {
    calls.push_back({force, type, direction});
  }
  platform::HapticPattern GetHapticTypes() const override { return platform::HapticPattern::HeavyImpact; }
};

TEST_F(HandTest, TheSweptWeaponStrikesACharacterStandingAheadThroughThePhysics) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Hand().StartLevel();  // the hand reacts; the run stays at its first point
  Frames(30);
  const platform::Transform& camera =
      context_->Container().Resolve<Game::Controllers::CameraController>().GetTransform();
  // 1.75 m is the middle of the depth range that InFrontAtChest accepts. The height is then set to
  // 0 because the rig is placed by its base and not at eye level.
  glm::vec3 ahead = camera.Position() + camera.Forward() * 1.75f;
  ahead.y = 0.f;
  platform::GameObject& rig = context_->Container().InstantiateTemplate("Game/Characters/NpcRig");
  rig.GetTransform().SetPosition(ahead);
  std::vector<HitProbe*> probes;
  // The rig has several bodies and the weapon may strike one or more of them, so each gets a
  // probe. The game objects own the probes; the vector just points to them.
  for (auto* body : rig.GetComponentsInChildren<platform::Rigidbody>(true))
    probes.push_back(&body->GetGameObject().AddComponent<HitProbe>());
  Frames(5);
  for (auto* probe : probes) EXPECT_TRUE(probe->calls.empty()) << "nothing touches the character at rest";

  Touch({"1 swipe 0 880 960 120 960 16"}, 25);
  std::vector<HitProbe::Call> calls;
  for (auto* probe : probes) calls.insert(calls.end(), probe->calls.begin(), probe->calls.end());
  // Without a hit the loop below would check nothing and pass, so an empty list has to end the
  // test here.
  ASSERT_FALSE(calls.empty()) << "the swing reached the character";
  for (const auto& call : calls) {
    EXPECT_EQ(call.type, Game::Weapon::EHitType::Weapon);
    // A release sets the force to the minimum, so a larger value shows that the hit took its force
    // from the stroke.
    EXPECT_GT(call.force, Weapon().minForce);
    EXPECT_LT(glm::dot(call.direction, camera.Right()), 0.f) << "along the stroke, to the left";
  }
}

// ---- End ------------------------------------------------------------------------------------

TEST_F(HandTest, DisposeEndsEverySubscriptionAndTweenAndTheLevelsEndIsSafe) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play();
  Progress().SetEquippedWeaponId("weapon_axe");
  Progress().SetEquippedHandId("hand_zombie");
  Bus().Fire(Signals::ShowTimingTapMinigameSignal{});
  // These three make sure that both bounces and the finale's stroke are running. Otherwise their
  // absence after Dispose would prove nothing. The stroke's tween is identified by the hand object
  // itself, the bounces by fixed ids.
  ASSERT_TRUE(platform::Tween::IsTweening(HandController::kWeaponBounceId));
  ASSERT_TRUE(platform::Tween::IsTweening(HandController::kHandBounceId));
  ASSERT_TRUE(platform::Tween::IsTweening(platform::TweenId(static_cast<const platform::Object&>(Hand()))));

  visual_->Dispose();
  EXPECT_FALSE(platform::Tween::IsTweening(HandController::kWeaponBounceId));
  EXPECT_FALSE(platform::Tween::IsTweening(HandController::kHandBounceId));
  EXPECT_FALSE(platform::Tween::IsTweening(platform::TweenId(static_cast<const platform::Object&>(Hand()))));

  const platform::Ref<Game::Weapon::WeaponController> weapon = Hand().weapon;
  // From here each action would cause a visible reaction if its subscription were still alive: a
  // new weapon, or a stroke tween for the finale's strike.
  Progress().SetEquippedWeaponId("weapon_hammer");
  Bus().Fire(Signals::SetTimePauseSignal{false});
  Bus().Fire(Signals::TimingTapCompleteSignal{});
  Frames(2);
  EXPECT_EQ(Hand().weapon, weapon) << "no respawn after Dispose";
  EXPECT_FALSE(platform::Tween::IsTweening(platform::TweenId(static_cast<const platform::Object&>(Hand()))));

  // The level's end with a bounce and a stroke running: nothing reaches the destroyed hand.
  visual_->Initialize();
  // Initialize has subscribed the hand again, so this change and the signal after it start a new
  // bounce and a new stroke for the unload to interrupt.
  Progress().SetEquippedWeaponId("weapon_bat");
  Bus().Fire(Signals::ShowTimingTapMinigameSignal{});
  platform::SceneManager::UnloadSceneAsync("Level_1");
  // Once the scene is gone, the fixture's hand, visual and context pointers refer to destroyed
  // objects, so the rest of the test uses just the project's services.
  Frames(3);
  EXPECT_EQ(platform::SceneManager::GetSceneByName("Level_1"), nullptr);
  // The progress data, the signal bus and the input belong to the project and outlive the level,
  // so they can still call a handler that was left behind.
  Progress().SetEquippedWeaponId("weapon_katana");
  Bus().Fire(Signals::TimingTapCompleteSignal{});
  Touch({"1 down 0 500 900", "2 move 0 300 900", "3 up 0"}, 4);
  // Counts the tweens of the whole engine, so it also catches one that runs under an id not
  // checked above.
  EXPECT_EQ(platform::Tween::ActiveCount(), 0u);
}

}  // namespace
}  // namespace hand_test
