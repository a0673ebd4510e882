// SPDX-License-Identifier: MIT
#include "ContactTracker.h"

#include <exception>

#include "BulletConvert.h"
#include "PhysicsBody.h"
#include "platform/Collider.h"
#include "platform/ICollisionListener.h"
#include "platform/ITriggerListener.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"

namespace platform::detail {
namespace {

// A manifold point counts as touching when the shapes overlap or, for solid pairs, when the
// solver had to push them apart (Bullet also keeps points for shapes that are merely close).
bool Touching(const btManifoldPoint& point, bool trigger) {
  if (point.getDistance() <= 0.f) return true;
  return !trigger && point.getAppliedImpulse() > 0.f;
}

// Velocity of a body at a world point as it was when the contact was found: at the start of
// the step for dynamic bodies, this step's move for kinematic ones.
btVector3 VelocityAt(const PhysicsBody& body, const btVector3& point) {
  switch (body.kind) {
    case BodyKind::Static:
      return {0, 0, 0};
    case BodyKind::Kinematic:
      return body.object->getLinearVelocity() +
             body.object->getAngularVelocity().cross(point - body.object->getCenterOfMassPosition());
    case BodyKind::Dynamic:
      return body.preStepLinear + body.preStepAngular.cross(point - body.preStepCenter);
  }
  return {0, 0, 0};
}

template <class Listener, class Call>
void Notify(GameObject* object, Call&& call) {
  if (!object) return;
  // Handlers may add or remove components: collect first, then check each before its call.
  std::vector<Ref<Component>> listeners;
  for (const auto& c : object->Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<Listener*>(c.get())) listeners.emplace_back(c.get());
  for (const auto& ref : listeners) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<Listener*>(c));
    } catch (const std::exception& e) {
      Log::Error("Exception in physics callback on '{}': {}", object->Name(), e.what());
    } catch (...) {
      Log::Error("Unknown exception in physics callback on '{}'", object->Name());
    }
  }
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
  struct PointRef {
    const btManifoldPoint* point;
    bool firstIsSide0;  // the manifold's body 0 is pair side 0
  };
  struct Found {
    Key key;
    Pair pair;
    const PhysicsBody* bodies[2];  // by pair side
    std::vector<PointRef> points;
  };
  std::vector<Found> found;
  std::map<Key, std::size_t> index;

  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const PhysicsBody* a = PhysicsBody::Of(m->getBody0());
    const PhysicsBody* b = PhysicsBody::Of(m->getBody1());
    if (!a || !b) continue;
    const bool trigger = a->trigger || b->trigger;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& point = m->getContactPoint(j);
      if (!Touching(point, trigger)) continue;
      Collider* ca = a->ColliderAt(point.m_index0);
      Collider* cb = b->ColliderAt(point.m_index1);
      if (!ca || !cb || ca == cb) continue;
      const bool aFirst = ca->InstanceId() < cb->InstanceId();
      const Key key = aFirst ? Key{ca->InstanceId(), cb->InstanceId()} : Key{cb->InstanceId(), ca->InstanceId()};
      auto [it, added] = index.try_emplace(key, found.size());
      if (added) {
        Found f;
        f.key = key;
        f.pair.trigger = trigger;
        const PhysicsBody* sides[2] = {aFirst ? a : b, aFirst ? b : a};
        Collider* colliders[2] = {aFirst ? ca : cb, aFirst ? cb : ca};
        for (int s = 0; s < 2; ++s) {
          Side& side = f.pair.side[s];
          side.collider = colliders[s];
          side.rigidbody = sides[s]->rigidbody;
          side.object = &colliders[s]->GetGameObject();
          if (sides[s]->rigidbody) side.bodyObject = &sides[s]->rigidbody->GetGameObject();
          f.bodies[s] = sides[s];
        }
        found.push_back(std::move(f));
      }
      found[it->second].points.push_back({&point, aFirst});
    }
  }

  std::map<Key, Pair> now;
  for (Found& f : found) {
    now.emplace(f.key, f.pair);
    auto before = touching_.find(f.key);
    if (before != touching_.end()) {
      if (before->second.trigger == f.pair.trigger) continue;
      pending_.push_back({before->second, false, {}});  // turned from trigger to solid or back
    }
    Pending enter{f.pair, true, {}};
    if (!f.pair.trigger) {
      for (int s = 0; s < 2; ++s) {
        Collision& c = enter.collision[s];
        const Side& other = f.pair.side[1 - s];
        c.collider = other.collider;
        c.rigidbody = other.rigidbody;
        c.gameObject = other.object;
        c.thisCollider = f.pair.side[s].collider;
        btVector3 impulse(0, 0, 0);
        for (const PointRef& ref : f.points) {
          // Bullet's normal points from the manifold's body 1 to body 0.
          const bool thisIsBody0 = ref.firstIsSide0 == (s == 0);
          const btManifoldPoint& p = *ref.point;
          ContactPoint cp;
          cp.point = ToGlm(thisIsBody0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
          const btVector3 normal = thisIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
          cp.normal = ToGlm(normal);
          cp.separation = p.getDistance();
          cp.thisCollider = c.thisCollider;
          cp.otherCollider = c.collider;
          c.contacts.push_back(cp);
          impulse += normal * p.getAppliedImpulse();
        }
        c.impulse = ToGlm(impulse);
        const btVector3 at = f.points.front().point->getPositionWorldOnB();
        c.relativeVelocity = ToGlm(VelocityAt(*f.bodies[s], at) - VelocityAt(*f.bodies[1 - s], at));
      }
    }
    pending_.push_back(std::move(enter));
  }
  for (auto& [key, pair] : touching_)
    if (!now.contains(key)) pending_.push_back({pair, false, {}});
  touching_ = std::move(now);
}

void ContactTracker::ColliderLeft(const Collider& collider) {
  const std::uint64_t id = collider.InstanceId();
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.first == id || it->first.second == id) {
      pending_.push_back({it->second, false, {}});
      it = touching_.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactTracker::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // Handlers may end pairs (disabling or destroying colliders): those exits go out in this
  // delivery too, after what was already queued.
  while (!pending_.empty()) {
    auto batch = std::move(pending_);
    pending_.clear();
    for (const Pending& event : batch) Deliver(event);
  }
  dispatching_ = false;
}

void ContactTracker::Deliver(const Pending& event) {
  for (int s = 0; s < 2; ++s) {
    const Side& self = event.pair.side[s];
    const Side& other = event.pair.side[1 - s];
    for (const Ref<GameObject>* receiver : {&self.object, &self.bodyObject}) {
      if (receiver == &self.bodyObject && self.bodyObject == self.object) continue;
      GameObject* object = receiver->Get();
      if (event.pair.trigger) {
        if (event.enter) {
          Notify<ITriggerListener>(object, [&](ITriggerListener& l) {
            if (Collider* c = other.collider.Get()) l.OnTriggerEnter(*c);
          });
        } else {
          Notify<ITriggerListener>(object, [&](ITriggerListener& l) { l.OnTriggerExit(other.collider); });
        }
      } else if (event.enter) {
        Notify<ICollisionListener>(object, [&](ICollisionListener& l) { l.OnCollisionEnter(event.collision[s]); });
      } else {
        Collision exit;
        exit.collider = other.collider;
        exit.rigidbody = other.rigidbody;
        exit.gameObject = other.object;
        exit.thisCollider = self.collider;
        Notify<ICollisionListener>(object, [&](ICollisionListener& l) { l.OnCollisionExit(exit); });
      }
    }
  }
}

void ContactTracker::Clear() {
  touching_.clear();
  pending_.clear();
}

}  // namespace platform::detail
