// SPDX-License-Identifier: MIT
// Ten ragdolls from the NPC rig template falling at once onto a floor.
//
// BM_TenRagdollsFall: whole engine frames of 1/60 s from the moment the parts turn dynamic
// until three game seconds have passed; the counter is game seconds simulated per wall second.
//
// BM_PhysicsStepAgainstRawBullet: the same bodies and joints built a second time straight in a
// btDiscreteDynamicsWorld (shapes, masses, damping, sleeping thresholds, joint frames, limits and
// solver effort as the physics world gives them), then both stepped the same number of fixed
// steps in the same run: engine frames of exactly one fixed step against
// btDiscreteDynamicsWorld::stepSimulation. The counter "ratio" is our time over Bullet's.
// The rigs' character controllers are switched off first, as a killed character's is.
#include <benchmark/benchmark.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/BoxCollider.h"
#include "platform/BuiltInComponents.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/CharacterJoint.h"
#include "platform/Engine.h"
#include "platform/HingeJoint.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr int kRagdolls = 10;
constexpr float kFrame = 1.f / 60.f;
constexpr float kSeconds = 3.f;

// A floor and ten rigs in a row, leaning so that they topple, all parts dynamic.
std::vector<GameObject*> FallingScene(Engine& engine) {
  RegisterBuiltInComponents();
  Scene& scene = engine.CreateScene("Bench");
  auto& floor = scene.CreateGameObject("Floor");
  floor.GetTransform().SetPosition({0.f, -0.5f, 0.f});
  floor.AddComponent<BoxCollider>(glm::vec3(40.f, 1.f, 40.f));
  std::vector<GameObject*> rigs;
  for (int i = 0; i < kRagdolls; ++i) {
    GameObject& rig = Templates::Instantiate("Game/Characters/NpcRig", scene);
    rig.GetTransform().SetPosition({1.5f * static_cast<float>(i - kRagdolls / 2), 0.5f, 0.f});
    rig.GetTransform().SetEulerAngles({10.f + static_cast<float>(i), 0.f, 0.f});
    rig.GetComponent<CharacterController>()->SetEnabled(false);
    rigs.push_back(&rig);
  }
  engine.Step(0.f);  // joins the parts while they are kinematic
  for (GameObject* rig : rigs)
    for (Rigidbody* body : rig->GetComponentsInChildren<Rigidbody>()) body->SetIsKinematic(false);
  return rigs;
}

void BM_TenRagdollsFall(benchmark::State& state) {
  const int frames = static_cast<int>(kSeconds / kFrame + 0.5f);
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    FallingScene(*engine);
    state.ResumeTiming();
    const auto start = Clock::now();
    engine->RunFrames(frames, kFrame);
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    simulated += frames * static_cast<double>(kFrame);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = simulated / wall;
}

// ---- The same bodies in a bare Bullet world ------------------------------------------------

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// Drag per second as the physics world hands it to Bullet for a fixed step of dt.
float Damping(float drag, float dt) {
  if (drag <= 0.f) return 0.f;
  return static_cast<float>(1.0 - std::pow(1.0 / (1.0 + static_cast<double>(drag) * dt), 1.0 / dt));
}

glm::vec3 Perpendicular(const glm::vec3& axis, const glm::vec3& hint) {
  glm::vec3 p = hint - glm::dot(hint, axis) * axis;
  if (glm::length(p) < 1e-4f) {
    const glm::vec3 other = std::abs(axis.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
    p = other - glm::dot(other, axis) * axis;
  }
  return glm::normalize(p);
}

// The joint's frame in its object's space: twist about X for a character joint, a hinge about Z.
glm::quat JointBasis(const Joint& joint) {
  const glm::vec3 axis = glm::normalize(joint.Axis());
  glm::mat3 m;
  if (auto* cj = dynamic_cast<const CharacterJoint*>(&joint)) {
    m[0] = axis;
    m[1] = Perpendicular(axis, cj->SwingAxis());
    m[2] = glm::cross(m[0], m[1]);
  } else {
    m[2] = axis;
    m[0] = Perpendicular(axis, glm::vec3(1.f, 0.f, 0.f));
    m[1] = glm::cross(m[2], m[0]);
  }
  return glm::normalize(glm::quat_cast(m));
}

float Radians(float degrees) { return degrees * 3.14159265f / 180.f; }

class RawWorld {
 public:
  explicit RawWorld(const std::vector<GameObject*>& rigs) {
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    world_->setGravity(btVector3(0.f, -9.81f, 0.f));
    auto floor = std::make_unique<btBoxShape>(btVector3(20.f, 0.5f, 20.f));
    floor->setMargin(0.04f);
    AddBody(std::move(floor), 0.f, btTransform(btQuaternion::getIdentity(), btVector3(0.f, -0.5f, 0.f)), 0.f, 0.f);
    const float dt = Time::FixedDeltaTime();
    for (GameObject* rig : rigs) {
      std::vector<std::pair<const Rigidbody*, btRigidBody*>> made;
      for (Rigidbody* rb : rig->GetComponentsInChildren<Rigidbody>()) {
        const Transform& t = rb->GetTransform();
        glm::vec3 center(0.f);
        std::unique_ptr<btCollisionShape> shape = ShapeOf(*rb->GetComponent<Collider>(), center);
        btRigidBody* body = AddBody(std::move(shape), rb->Mass(),
                                    btTransform(Bt(t.Rotation()), Bt(t.Position() + t.Rotation() * center)),
                                    Damping(rb->Drag(), dt), Damping(rb->AngularDrag(), dt));
        centers_.push_back(center);
        made.emplace_back(rb, body);
      }
      auto find = [&](const Rigidbody* rb) {
        for (std::size_t i = 0; i < made.size(); ++i)
          if (made[i].first == rb) return i;
        return made.size();
      };
      for (const auto& [rb, body] : made) {
        const Joint* joint = rb->GetComponent<Joint>();
        if (!joint) continue;
        const std::size_t other = find(joint->ConnectedBody().Get());
        const glm::vec3 ownCenter = centers_[centers_.size() - made.size() + find(rb)];
        const glm::vec3 otherCenter = centers_[centers_.size() - made.size() + other];
        AddJoint(*joint, *body, ownCenter, *made[other].second, otherCenter);
      }
    }
  }
  ~RawWorld() {
    for (auto& c : constraints_) world_->removeConstraint(c.get());
    for (auto& b : bodies_) world_->removeRigidBody(b.get());
  }
  void Step(float dt) { world_->stepSimulation(dt, 0, dt); }

 private:
  static std::unique_ptr<btCollisionShape> ShapeOf(const Collider& c, glm::vec3& center) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      center = box->Center();
      const glm::vec3 half = 0.5f * box->Size();
      auto shape = std::make_unique<btBoxShape>(Bt(half));
      shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      return shape;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
      center = sphere->Center();
      return std::make_unique<btSphereShape>(sphere->Radius());
    }
    const auto& capsule = dynamic_cast<const CapsuleCollider&>(c);
    center = capsule.Center();
    return std::make_unique<btCapsuleShape>(capsule.Radius(), std::max(0.f, capsule.Height() - 2.f * capsule.Radius()));
  }

  btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose,
                       float linearDamping, float angularDamping) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setDamping(linearDamping, angularDamping);
    body->setSleepingThresholds(0.1f, 0.1f);
    world_->addRigidBody(body.get(), 1, -1);
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
  }

  // As the physics world joins them: its frame where the joint is now, seen from both bodies.
  void AddJoint(const Joint& joint, btRigidBody& a, const glm::vec3& aCenter, btRigidBody& b,
                const glm::vec3& bCenter) {
    const Transform& ta = joint.GetTransform();
    const Transform& tb = joint.ConnectedBody()->GetTransform();
    const glm::quat own = JointBasis(joint);
    const glm::vec3 worldPosition = ta.Position() + ta.Rotation() * joint.Anchor();
    const glm::quat inverse = glm::inverse(tb.Rotation());
    const glm::vec3 connectedPosition = inverse * (worldPosition - tb.Position());
    const glm::quat connectedRotation = glm::normalize(inverse * (ta.Rotation() * own));
    btTransform frameA(Bt(own), Bt(joint.Anchor() - aCenter));
    btTransform frameB(Bt(connectedRotation), Bt(connectedPosition - bCenter));
    std::unique_ptr<btTypedConstraint> c;
    if (auto* cj = dynamic_cast<const CharacterJoint*>(&joint)) {
      const float low = std::min(cj->LowTwistLimit(), cj->HighTwistLimit());
      const float high = std::max(cj->LowTwistLimit(), cj->HighTwistLimit());
      frameB.setBasis(frameB.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), Radians(0.5f * (low + high)))));
      auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
      cone->setLimit(Radians(cj->Swing2Limit()), Radians(cj->Swing1Limit()), Radians(0.5f * (high - low)));
      c = std::move(cone);
    } else {
      const auto& hj = dynamic_cast<const HingeJoint&>(joint);
      auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
      if (hj.UseLimits())
        hinge->setLimit(Radians(std::min(hj.MinLimit(), hj.MaxLimit())),
                        Radians(std::max(hj.MinLimit(), hj.MaxLimit())));
      c = std::move(hinge);
    }
    c->setOverrideNumSolverIterations(40);
    world_->addConstraint(c.get(), true);
    constraints_.push_back(std::move(c));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
  std::vector<glm::vec3> centers_;
};

void BM_PhysicsStepAgainstRawBullet(benchmark::State& state) {
  double ours = 0.0, raw = 0.0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    const float step = Time::FixedDeltaTime();
    const int steps = static_cast<int>(kSeconds / step + 0.5f);
    const auto rigs = FallingScene(*engine);
    auto bare = std::make_unique<RawWorld>(rigs);
    state.ResumeTiming();
    // Each goes first in every other round, so that neither gains from running second.
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn == 0) == (round % 2 == 0)) {
        engine->RunFrames(steps, step);  // one fixed step per frame
        ours += std::chrono::duration<double>(Clock::now() - start).count();
      } else {
        for (int i = 0; i < steps; ++i) bare->Step(step);
        raw += std::chrono::duration<double>(Clock::now() - start).count();
      }
    }
    ++round;
    state.PauseTiming();
    bare.reset();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["ours_ms"] = 1000.0 * ours / static_cast<double>(state.iterations());
  state.counters["bullet_ms"] = 1000.0 * raw / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours / raw;
}

}  // namespace

BENCHMARK(BM_TenRagdollsFall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PhysicsStepAgainstRawBullet)->Unit(benchmark::kMillisecond)->UseRealTime();
