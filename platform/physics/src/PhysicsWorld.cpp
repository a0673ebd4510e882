// SPDX-License-Identifier: MIT
#include "PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

#include "BulletConvert.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform::detail {
namespace {
PhysicsWorld* g_world = nullptr;
}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
  Engine& engine = Engine::Current();
  if (g_world) return *g_world;
  // The engine's hook owns the world, so it goes when the engine clears its hooks, after
  // every object (and so every collider and rigidbody) has been destroyed.
  std::shared_ptr<PhysicsWorld> world(new PhysicsWorld());
  engine.AddFrameHook(FramePhase::Physics, [world] { world->Step(); });
  g_world = world.get();
  return *g_world;
}

PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? g_world : nullptr; }

PhysicsWorld::PhysicsWorld() {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->setGravity(ToBt(gravity_));
  filter_.world = this;
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

PhysicsWorld::~PhysicsWorld() {
  if (g_world == this) g_world = nullptr;
  // Normally empty by now; anything left is let go without callbacks.
  contacts_.Clear();
  for (auto& slot : joints_) RemoveConstraint(slot);
  joints_.clear();
  for (auto& slot : colliders_) {
    if (slot.proxy->alone) Detach(*slot.proxy->alone);
    slot.collider->proxy_ = nullptr;
  }
  for (auto& slot : rigidbodies_) {
    Detach(slot.proxy->body);
    slot.rigidbody->proxy_ = nullptr;
  }
  colliders_.clear();
  rigidbodies_.clear();
  world_.reset();
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.proxy_) return;
  auto proxy = std::make_unique<ColliderProxy>();
  collider.proxy_ = proxy.get();
  colliders_.push_back({&collider, std::move(proxy)});
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderProxy* proxy = collider.proxy_;
  if (!proxy) return;
  contacts_.ColliderLeft(collider);
  if (proxy->alone) RemoveLone(*proxy);
  // Its owner's compound still holds this collider's shape: take the body out until it is rebuilt.
  if (proxy->owner && proxy->owner->proxy_) {
    Detach(proxy->owner->proxy_->body);
    proxy->owner->proxy_->dirty = true;
  }
  collider.proxy_ = nullptr;
  std::erase_if(colliders_, [&](const ColliderSlot& s) { return s.collider == &collider; });
  structureDirty_ = true;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
  if (!collider.proxy_) return;
  collider.proxy_->shapeDirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
  if (rigidbody.proxy_) return;
  auto proxy = std::make_unique<RigidbodyProxy>();
  proxy->empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, proxy->empty.get());
  proxy->body.object = std::make_unique<btRigidBody>(info);
  proxy->body.object->setUserPointer(&proxy->body);
  proxy->body.rigidbody = &rigidbody;
  rigidbody.proxy_ = proxy.get();
  rigidbodies_.push_back({&rigidbody, std::move(proxy)});
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
  RigidbodySlot* slot = SlotOf(rigidbody);
  if (!slot) return;
  Detach(slot->proxy->body);
  // Its colliders find their new place (static, or an outer rigidbody) at the next sync.
  for (auto& c : colliders_) {
    if (c.proxy->owner != &rigidbody) continue;
    if (c.proxy->alone) RemoveLone(*c.proxy);
    c.proxy->owner = nullptr;
  }
  rigidbody.proxy_ = nullptr;
  std::erase_if(rigidbodies_, [&](const RigidbodySlot& s) { return s.rigidbody == &rigidbody; });
  structureDirty_ = true;
}

void PhysicsWorld::SettingsChanged(Rigidbody& rigidbody) {
  RigidbodySlot* slot = SlotOf(rigidbody);
  if (!slot) return;
  if (slot->proxy->dirty) return;  // applied when it is built
  PhysicsBody& body = slot->proxy->body;
  const bool wasIn = body.inWorld;
  // The kind of body decides which of Bullet's lists it is on: take it out and put it back.
  Detach(body);
  ApplySettings(rigidbody, *slot->proxy);
  if (wasIn) Attach(body);
  structureDirty_ = true;  // lone triggers of this body follow its collision switch
}

PhysicsWorld::RigidbodySlot* PhysicsWorld::SlotOf(const Rigidbody& rigidbody) {
  for (auto& s : rigidbodies_)
    if (s.rigidbody == &rigidbody) return &s;
  return nullptr;
}

void PhysicsWorld::Attach(PhysicsBody& body) {
  if (body.inWorld || !body.object) return;
  world_->addRigidBody(body.object.get(), 1, -1);
  body.inWorld = true;
  jointsDirty_ = true;
}

void PhysicsWorld::Detach(PhysicsBody& body) {
  if (!body.inWorld) return;
  RemoveConstraintsOf(*body.object);
  world_->removeRigidBody(body.object.get());
  body.inWorld = false;
  jointsDirty_ = true;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));  // every body that uses gravity takes it
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) throw std::out_of_range("layer numbers must be 0..31");
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (ignore) {
    ignore_[ua] |= 1u << b;
    ignore_[ub] |= 1u << a;
  } else {
    ignore_[ua] &= ~(1u << b);
    ignore_[ub] &= ~(1u << a);
  }
  // Pairs the broadphase already holds were filtered with the old matrix: pair everything anew.
  for (auto& s : rigidbodies_)
    if (s.proxy->body.inWorld) world_->refreshBroadphaseProxy(s.proxy->body.object.get());
  for (auto& s : colliders_)
    if (s.proxy->alone && s.proxy->alone->inWorld) world_->refreshBroadphaseProxy(s.proxy->alone->object.get());
}

bool PhysicsWorld::ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const {
  if (!a.HasShape() || !b.HasShape()) return false;
  if (!a.detectCollisions || !b.detectCollisions) return false;
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // parts of one rigidbody
  if (LayersIgnored(a.layer, b.layer)) return false;
  if (a.kind == BodyKind::Static && b.kind == BodyKind::Static) return false;
  // Kinematic against kinematic or static only matters to triggers, and to a kinematic body
  // that asked for such contacts (Bullet never gives these pairs a response).
  if (a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic && !a.trigger && !b.trigger) {
    const bool asked = (a.kind == BodyKind::Kinematic && a.kinematicContacts) ||
                       (b.kind == BodyKind::Kinematic && b.kinematicContacts);
    if (!asked) return false;
  }
  // A character's own parts (hitboxes, a ragdoll) sit inside its controller's capsule.
  if (a.controller && InTreeOf(b, a.collider->GetTransform())) return false;
  if (b.controller && InTreeOf(a, b.collider->GetTransform())) return false;
  return true;
}

bool PhysicsWorld::InTreeOf(const PhysicsBody& body, const Transform& root) {
  const Component* part = body.collider ? static_cast<const Component*>(body.collider) : body.rigidbody;
  return part && part->GetTransform().IsChildOf(root);
}

bool PhysicsWorld::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = PhysicsBody::Of(static_cast<btCollisionObject*>(proxy0->m_clientObject));
  const auto* b = PhysicsBody::Of(static_cast<btCollisionObject*>(proxy1->m_clientObject));
  return a && b && world->ShouldCollide(*a, *b);
}

void PhysicsWorld::Step() {
  Sync(true);
  const float dt = Time::FixedDeltaTime();
  for (auto& s : rigidbodies_) {
    PhysicsBody& body = s.proxy->body;
    body.preStepActive = body.object->isActive();
    body.preStepLinear = body.object->getLinearVelocity();
    body.preStepAngular = body.object->getAngularVelocity();
    body.preStepCenter = body.object->getCenterOfMassPosition();
  }
  // One Bullet step of exactly dt (no sub-stepping of its own: the engine already fixes the step).
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  contacts_.Gather(*dispatcher_);
  contacts_.Dispatch();
}

}  // namespace platform::detail
