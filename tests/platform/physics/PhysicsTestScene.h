// SPDX-License-Identifier: MIT
// Scene builders and a callback recorder shared by the physics tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/BoxCollider.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Engine.h"
#include "platform/ICollisionListener.h"
#include "platform/ITriggerListener.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

namespace physics_test {

using namespace platform;

/// Records every collision and trigger callback its object receives.
class ContactRecorder final : public Component, public ICollisionListener, public ITriggerListener {
 public:
  struct Entry {
    std::string kind;  // "collision-enter", "collision-exit", "trigger-enter", "trigger-exit"
    Ref<Collider> other;
    bool inFixedStep = false;
  };
  std::vector<Entry> entries;
  std::vector<Collision> enters;
  std::function<void(const Collision&)> onCollisionEnter;
  /// Also receives every kind, for a test that outlives this component.
  std::vector<std::string>* sink = nullptr;

  void OnCollisionEnter(const Collision& c) override {
    Record({"collision-enter", c.collider, Time::InFixedTimeStep()});
    enters.push_back(c);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const Collision& c) override { Record({"collision-exit", c.collider, Time::InFixedTimeStep()}); }
  void OnTriggerEnter(Collider& other) override { Record({"trigger-enter", &other, Time::InFixedTimeStep()}); }
  void OnTriggerExit(const Ref<Collider>& other) override { Record({"trigger-exit", other, Time::InFixedTimeStep()}); }

  void Record(Entry e) {
    if (sink) sink->push_back(e.kind);
    entries.push_back(std::move(e));
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries) n += e.kind == kind;
    return n;
  }
};

class PhysicsTest : public test_support::EngineTest {
 protected:
  GameObject& Make(const std::string& name, const glm::vec3& position) {
    GameObject& go = engine().ActiveScene().CreateGameObject(name);
    go.GetTransform().SetPosition(position);
    return go;
  }
  /// A static 20 x 1 x 20 box whose top face is at height `top`.
  GameObject& Floor(float top = 0.f) {
    GameObject& go = Make("Floor", {0.f, top - 0.5f, 0.f});
    go.AddComponent<BoxCollider>(glm::vec3(20.f, 1.f, 20.f));
    return go;
  }
  GameObject& Ball(const glm::vec3& position, float radius = 0.5f) {
    GameObject& go = Make("Ball", position);
    go.AddComponent<SphereCollider>(radius);
    go.AddComponent<Rigidbody>();
    return go;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  /// Runs exactly one fixed step (and one frame).
  void OneFixedStep() { engine().Step(Time::FixedDeltaTime()); }
};

}  // namespace physics_test
