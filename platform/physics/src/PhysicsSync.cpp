// SPDX-License-Identifier: MIT
// Bringing the Bullet world up to date with the components and transforms, and writing dynamic
// poses back after a step.
#include <algorithm>
#include <cmath>

#include "BulletConvert.h"
#include "PhysicsWorld.h"
#include "ShapeBuilder.h"
#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform::detail {
namespace {

// Bullet puts bodies to sleep below these speeds (metres, radians per second), held for two
// seconds. Its own defaults are high enough to stop a slowly rolling ball.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

// Our drag divides the velocity by (1 + drag * dt) each step; Bullet multiplies it by
// (1 - damping) ^ dt.
float BulletDamping(float drag, float dt) {
  if (drag <= 0.f || dt <= 0.f) return 0.f;
  const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasAll(c, x) ? 0.f : 1.f, HasAll(c, y) ? 0.f : 1.f, HasAll(c, z) ? 0.f : 1.f};
}

}  // namespace

Rigidbody* PhysicsWorld::OwnerNow(const Collider& collider, const ColliderProxy& proxy, bool structureChanged) {
  // Bodies come and go only through registration, which marks the structure changed. Else the
  // owner found last time still owns the collider if it is still above it with no other body
  // in between (the collider may have been moved in the hierarchy).
  Rigidbody* last = proxy.owner;
  if (structureChanged || !last || !last->proxy_) return OwnerOf(collider);
  const Transform& ownerTransform = last->GetTransform();
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    if (t == &ownerTransform) return last;
    for (const auto& component : t->GetGameObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->proxy_) return rb;
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider& collider) {
  // A character controller moves itself: never part of a body, even under one.
  if (dynamic_cast<const CharacterController*>(&collider)) return nullptr;
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
    for (const auto& component : t->GetGameObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->proxy_) return rb;
  return nullptr;
}

void PhysicsWorld::Sync(bool poses) {
  const float dt = Time::FixedDeltaTime();
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (auto& s : rigidbodies_)
      s.proxy->body.object->setDamping(BulletDamping(s.rigidbody->Drag(), dt),
                                       BulletDamping(s.rigidbody->AngularDrag(), dt));
  }
  if (structureDirty_ || poses) {
    const bool changed = structureDirty_;
    structureDirty_ = false;
    if (changed) jointsDirty_ = true;
    AssignColliders(changed);
    for (auto& s : rigidbodies_) SyncRigidbody(s, poses);
  }
  for (auto& s : colliders_) {
    ColliderProxy& p = *s.proxy;
    if (!p.alone) continue;
    UpdateFilter(*p.alone, LayerIndex(s.collider->GetGameObject().Layer()),
                 p.owner ? p.owner->DetectCollisions() : true);
    if (poses) SyncLonePose(*s.collider, p);
  }
  if (jointsDirty_) SyncJoints();
  if (poses) syncedAtChange_ = Transform::ChangeCount();
}

void PhysicsWorld::AssignColliders(bool structureChanged) {
  for (auto& s : rigidbodies_) s.proxy->wanted.clear();
  for (auto& slot : colliders_) {
    Collider& c = *slot.collider;
    ColliderProxy& p = *slot.proxy;
    Rigidbody* owner = OwnerNow(c, p, structureChanged);
    const glm::vec3 scale = glm::abs(poses_.Of(c.GetTransform()).scale);
    const bool forceConvex = owner != nullptr;
    if (p.shapeDirty || scale != p.builtScale || forceConvex != p.builtConvex) {
      // Whatever holds the old shape leaves the world before the shape goes.
      RemoveLone(p);
      if (p.owner && p.owner->proxy_) {
        Detach(p.owner->proxy_->body);
        p.owner->proxy_->dirty = true;
      }
      p.shape = BuildShape(c, scale, forceConvex);
      p.builtScale = scale;
      p.builtConvex = forceConvex;
      p.shapeDirty = false;
    }
    if (!owner || c.IsTrigger()) {
      const bool fits = p.alone && p.alone->rigidbody == owner && p.alone->trigger == c.IsTrigger();
      if (!fits) {
        RemoveLone(p);
        if (p.shape.shape) CreateLone(c, p, owner);
      }
    } else {
      RemoveLone(p);
      if (p.shape.shape) owner->proxy_->wanted.push_back(&c);
    }
    p.owner = owner;
  }
}

void PhysicsWorld::SyncRigidbody(RigidbodySlot& slot, bool poses) {
  Rigidbody& rb = *slot.rigidbody;
  RigidbodyProxy& p = *slot.proxy;
  PhysicsBody& b = p.body;
  Transform& t = rb.GetTransform();
  bool changed = p.dirty || p.wanted != b.children;
  const PoseCache::Pose& world = poses_.Of(t);
  for (Collider* c : p.wanted) {
    glm::vec3 position;
    glm::quat rotation;
    ColliderProxy& cp = *c->proxy_;
    ColliderPoseIn(*c, cp.shape.center, t, world.scale, position, rotation);
    if (position != cp.childPosition || rotation != cp.childRotation) {
      cp.childPosition = position;
      cp.childRotation = rotation;
      changed = true;
    }
  }
  if (changed) Rebuild(slot);
  UpdateFilter(b, LayerIndex(rb.GetGameObject().Layer()), rb.DetectCollisions());
  if (!poses || !b.inWorld) return;
  const glm::vec3 position = world.position;
  const glm::quat rotation = world.rotation;
  if (position == b.syncedPosition && rotation == b.syncedRotation) return;
  // Moved by someone else: a kinematic body gets there during the next step (and so pushes);
  // a dynamic one is teleported.
  const btTransform pose = ToBt(position + rotation * p.centerOfMass, rotation);
  b.object->setWorldTransform(pose);
  if (b.kind == BodyKind::Dynamic) {
    b.object->setInterpolationWorldTransform(pose);
    b.object->activate(true);
  }
  world_->updateSingleAabb(b.object.get());
  b.syncedPosition = position;
  b.syncedRotation = rotation;
}

void PhysicsWorld::Rebuild(RigidbodySlot& slot) {
  Rigidbody& rb = *slot.rigidbody;
  RigidbodyProxy& p = *slot.proxy;
  PhysicsBody& b = p.body;
  Detach(b);
  b.children = p.wanted;

  float volume = 0.f;
  glm::vec3 weighted(0.f), plain(0.f);
  for (Collider* c : b.children) {
    const ColliderProxy& cp = *c->proxy_;
    const glm::vec3 centre = cp.childPosition + cp.childRotation * cp.shape.centroid;
    volume += cp.shape.volume;
    weighted += cp.shape.volume * centre;
    plain += centre;
  }
  if (volume > 0.f)
    p.centerOfMass = weighted / volume;
  else
    p.centerOfMass = b.children.empty() ? glm::vec3(0.f) : plain / static_cast<float>(b.children.size());

  // One collider centred on the centre of mass and not turned needs no compound around it. Its
  // own shape is cheaper to collide, and Bullet sweeps only convex shapes for continuous
  // collision detection.
  const bool alone = b.children.size() == 1 && [&] {
    const ColliderProxy& cp = *b.children.front()->proxy_;
    const glm::quat& r = cp.childRotation;
    return glm::length(cp.childPosition - p.centerOfMass) < 1e-6f && r.x == 0.f && r.y == 0.f && r.z == 0.f;
  }();
  if (b.children.empty()) {
    b.object->setCollisionShape(p.empty.get());
    p.compound.reset();
  } else if (alone) {
    b.object->setCollisionShape(b.children.front()->proxy_->shape.shape.get());
    p.compound.reset();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (Collider* c : b.children) {
      const ColliderProxy& cp = *c->proxy_;
      compound->addChildShape(ToBt(cp.childPosition - p.centerOfMass, cp.childRotation), cp.shape.shape.get());
    }
    b.object->setCollisionShape(compound.get());
    p.compound = std::move(compound);  // the old compound goes now that nothing points at it
  }
  p.dirty = false;
  ApplySettings(rb, p);

  const PoseCache::Pose& world = poses_.Of(rb.GetTransform());
  b.syncedPosition = world.position;
  b.syncedRotation = world.rotation;
  const btTransform pose = ToBt(b.syncedPosition + b.syncedRotation * p.centerOfMass, b.syncedRotation);
  b.object->setWorldTransform(pose);
  b.object->setInterpolationWorldTransform(pose);
  b.layer = LayerIndex(rb.GetGameObject().Layer());
  Attach(b);
}

void PhysicsWorld::ApplySettings(Rigidbody& rb, RigidbodyProxy& p) {
  const RigidbodyDef& d = rb.def_;
  PhysicsBody& b = p.body;
  btRigidBody& o = *b.object;
  const bool dynamic = !d.isKinematic;
  b.kind = dynamic ? BodyKind::Dynamic : BodyKind::Kinematic;
  b.detectCollisions = d.detectCollisions;
  b.kinematicContacts = d.kinematicContacts;

  btVector3 inertia(0, 0, 0);
  if (dynamic) {
    if (b.children.size() == 1 && glm::length(b.children.front()->proxy_->childPosition - p.centerOfMass) < 1e-5f)
      b.children.front()->proxy_->shape.shape->calculateLocalInertia(d.mass, inertia);
    else if (p.compound)
      p.compound->calculateLocalInertia(d.mass, inertia);
    else
      inertia = btVector3(0.1f, 0.1f, 0.1f) * d.mass;  // a solid ball of radius 0.5
    o.setMassProps(d.mass, inertia);
  } else {
    o.setMassProps(0.f, inertia);
  }
  // setMassProps marks a zero mass as static; ours are kinematic or dynamic.
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.updateInertiaTensor();

  if (dynamic) {
    if (o.getActivationState() == DISABLE_DEACTIVATION) o.forceActivationState(ACTIVE_TAG);
    o.activate(true);
  } else {
    o.forceActivationState(DISABLE_DEACTIVATION);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
  }
  o.setDamping(BulletDamping(d.drag, Time::FixedDeltaTime()), BulletDamping(d.angularDrag, Time::FixedDeltaTime()));
  if (dynamic && d.useGravity) {
    o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(ToBt(gravity_));
  } else {
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(btVector3(0, 0, 0));
  }
  using C = RigidbodyConstraints;
  o.setLinearFactor(Factor(d.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  o.setAngularFactor(Factor(d.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  o.setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (d.collisionDetectionMode != CollisionDetectionMode::Discrete && !b.children.empty()) {
    btVector3 centre;
    btScalar radius = 0;
    o.getCollisionShape()->getBoundingSphere(centre, radius);
    o.setCcdMotionThreshold(0.5f * radius);
    o.setCcdSweptSphereRadius(0.4f * radius);
  } else {
    o.setCcdMotionThreshold(0.f);
    o.setCcdSweptSphereRadius(0.f);
  }
}

void PhysicsWorld::CreateLone(Collider& collider, ColliderProxy& proxy, Rigidbody* owner) {
  auto body = std::make_unique<PhysicsBody>();
  body->collider = &collider;
  body->rigidbody = owner;
  body->kind = owner ? BodyKind::Kinematic : BodyKind::Static;
  body->trigger = collider.IsTrigger();
  body->controller = dynamic_cast<const CharacterController*>(&collider) != nullptr;
  body->layer = LayerIndex(collider.GetGameObject().Layer());
  body->detectCollisions = owner ? owner->DetectCollisions() : true;
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, proxy.shape.shape.get());
  body->object = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *body->object;
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  if (owner) o.forceActivationState(DISABLE_DEACTIVATION);
  o.setUserPointer(body.get());
  ColliderWorldPose(collider, proxy.shape.center, poses_, body->syncedPosition, body->syncedRotation);
  const btTransform pose = ToBt(body->syncedPosition, body->syncedRotation);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  Attach(*body);
  proxy.alone = std::move(body);
}

void PhysicsWorld::RemoveLone(ColliderProxy& proxy) {
  if (!proxy.alone) return;
  Detach(*proxy.alone);
  proxy.alone.reset();
}

void PhysicsWorld::SyncLonePose(Collider& collider, ColliderProxy& proxy) {
  PhysicsBody& b = *proxy.alone;
  glm::vec3 position;
  glm::quat rotation;
  ColliderWorldPose(collider, proxy.shape.center, poses_, position, rotation);
  if (position == b.syncedPosition && rotation == b.syncedRotation) return;
  const btTransform pose = ToBt(position, rotation);
  b.object->setWorldTransform(pose);
  b.object->setInterpolationWorldTransform(pose);
  world_->updateSingleAabb(b.object.get());
  b.syncedPosition = position;
  b.syncedRotation = rotation;
}

void PhysicsWorld::UpdateFilter(PhysicsBody& body, int layer, bool detectCollisions) {
  if (body.layer == layer && body.detectCollisions == detectCollisions) return;
  body.layer = layer;
  body.detectCollisions = detectCollisions;
  // Pairs already made were filtered with the old values.
  if (body.inWorld) world_->refreshBroadphaseProxy(body.object.get());
}

void PhysicsWorld::WriteBack() {
  std::vector<WriteItem>& items = writeItems_;
  items.clear();
  for (auto& s : rigidbodies_) {
    const PhysicsBody& b = s.proxy->body;
    if (!b.inWorld || b.kind != BodyKind::Dynamic) continue;
    if (!b.preStepActive && !b.object->isActive()) continue;  // slept through the step
    int depth = 0;
    for (const Transform* t = s.rigidbody->GetTransform().Parent(); t; t = t->Parent()) ++depth;
    items.push_back({depth, items.size(), &s});
  }
  // Parents first: writing a parent moves its children, whose own poses then overwrite that.
  std::sort(items.begin(), items.end(), [](const WriteItem& a, const WriteItem& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  for (const WriteItem& item : items) {
    PhysicsBody& b = item.slot->proxy->body;
    const btTransform& pose = b.object->getWorldTransform();
    const glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
    const glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * item.slot->proxy->centerOfMass;
    // As Transform::SetPosition and SetRotation would, with the parent's pose worked out once.
    Transform& t = item.slot->rigidbody->GetTransform();
    if (const Transform* parent = t.Parent()) {
      const PoseCache::Pose& up = poses_.Of(*parent);
      t.SetLocalPosition(glm::vec3(poses_.Inverse(*parent) * glm::vec4(position, 1.f)));
      t.SetLocalRotation(glm::normalize(glm::inverse(up.rotation) * rotation));
    } else {
      t.SetLocalPosition(position);
      t.SetLocalRotation(rotation);
    }
    const PoseCache::Pose& now = poses_.Update(t);
    b.syncedPosition = now.position;
    b.syncedRotation = now.rotation;
  }
}

void PhysicsWorld::PrepareQuery() {
  if (!autoSync_) return EnsureStructure();
  // Nothing added, removed or changed and no transform moved since the last pass: the world is
  // current, and a character that casts a ray every frame does not pay for a pass each time.
  if (!structureDirty_ && !jointsDirty_ && syncedAtChange_ == Transform::ChangeCount()) return;
  Sync(true);
}

}  // namespace platform::detail
