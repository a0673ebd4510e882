// SPDX-License-Identifier: MIT
#include "ContactTracker.h"

#include <algorithm>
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
  // Triggers get no push from the solver, so overlap is their only test.
  if (point.getDistance() <= 0.f) return true;
  return !trigger && point.getAppliedImpulse() > 0.f;
}

// Velocity of a body at a world point as it was when the contact was found: at the start of
// the step for dynamic bodies, this step's move for kinematic ones.
btVector3 VelocityAt(const PhysicsBody& body, const btVector3& point) {
  // The solver has already changed a dynamic body's velocity by the time contacts are gathered,
  // hence the values saved before the step. The cross product adds the spin at the point: spin (0,
  // 0, 2) with arm (1, 0, 0) gives (0, 2, 0).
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

// Calls every active component of the object that implements Listener. An exception is logged and
// the remaining listeners still get their call.
template <class Listener, class Call>
void Notify(GameObject* object, Call&& call) {
  if (!object) return;
  // Handlers may add or remove components: collect first, then check each before its call.
  std::vector<Ref<Component>> listeners;
  for (const auto& c : object->Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<Listener*>(c.get())) listeners.emplace_back(c.get());
  for (const auto& ref : listeners) {
    Component* c = ref.Get();
    // An earlier handler in this loop may have destroyed or disabled this component.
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
  points_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const PhysicsBody* a = PhysicsBody::Of(m->getBody0());
    const PhysicsBody* b = PhysicsBody::Of(m->getBody1());
    if (!a || !b) continue;
    // One trigger side is enough to make the whole pair a trigger pair.
    const bool trigger = a->trigger || b->trigger;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& point = m->getContactPoint(j);
      if (!Touching(point, trigger)) continue;
      Collider* ca = a->ColliderAt(point.m_index0);
      Collider* cb = b->ColliderAt(point.m_index1);
      if (!ca || !cb || ca == cb) continue;
      // The lower id goes first, so a pair has the same key whichever body Bullet lists first: ids
      // 9 and 4 give {4, 9} with aFirst false. Bodies and colliders are swapped along with it.
      const bool aFirst = ca->InstanceId() < cb->InstanceId();
      Point p{aFirst ? Key{ca->InstanceId(), cb->InstanceId()} : Key{cb->InstanceId(), ca->InstanceId()},
              points_.size(),
              &point,
              aFirst,
              trigger,
              {aFirst ? a : b, aFirst ? b : a},
              {aFirst ? ca : cb, aFirst ? cb : ca}};
      points_.push_back(p);
    }
  }
  // Pairs in key order (points in the order found), then one walk beside the pairs of the
  // previous step: new keys enter, missing ones exit.
  std::sort(points_.begin(), points_.end(),
            [](const Point& x, const Point& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  // The walk needs both lists sorted by key. If A and C touched before and B and C touch now, A
  // exits, B enters and C is carried over without an event.
  next_.clear();
  exits_.clear();
  auto before = touching_.begin();
  for (std::size_t first = 0; first < points_.size();) {
    std::size_t last = first + 1;
    while (last < points_.size() && points_[last].key == points_[first].key) ++last;
    const Key key = points_[first].key;
    // Old keys below the current one can no longer turn up in the sorted points, so those pairs
    // have ended.
    for (; before != touching_.end() && before->key < key; ++before) exits_.push_back({before->pair, false, {}});
    const bool known = before != touching_.end() && before->key == key;
    if (known && before->pair.trigger == points_[first].trigger) {
      // Keeps the handles taken when the pair entered, which its exit will use later.
      next_.push_back(*before++);
    } else {
      // The exit carries the old kind and goes straight to pending_, ahead of the new enter, so
      // listeners see the old contact end before the new one begins.
      if (known) pending_.push_back({(before++)->pair, false, {}});  // turned from trigger to solid or back
      pending_.push_back(Enter(first, last));
      next_.push_back({key, pending_.back().pair});
    }
    first = last;
  }
  // Whatever remains lies past the last current key, or no points were found at all.
  for (; before != touching_.end(); ++before) exits_.push_back({before->pair, false, {}});
  // Plain exits wait in exits_ until here, so they follow all enters of this step.
  pending_.insert(pending_.end(), exits_.begin(), exits_.end());
  // Swapping rather than copying keeps both buffers' memory for the next step; next_ is cleared
  // before it is filled again.
  touching_.swap(next_);
}

// Must run while the manifolds are unchanged, since the points refer into them. What it returns
// holds handles and copied values, so it can be delivered later.
ContactTracker::Pending ContactTracker::Enter(std::size_t first, std::size_t last) const {
  const Point& head = points_[first];
  Pending enter;
  enter.enter = true;
  enter.pair.trigger = head.trigger;
  for (int s = 0; s < 2; ++s) {
    Side& side = enter.pair.side[s];
    side.collider = head.colliders[s];
    side.rigidbody = head.bodies[s]->rigidbody;
    side.object = &head.colliders[s]->GetGameObject();
    if (head.bodies[s]->rigidbody) side.bodyObject = &head.bodies[s]->rigidbody->GetGameObject();
  }
  // Trigger callbacks receive only the other collider, so no contact data is built.
  if (head.trigger) return enter;
  // Each side gets its own view of the same contacts, with the roles of this and other exchanged.
  for (int s = 0; s < 2; ++s) {
    Collision& c = enter.collision[s];
    const Side& other = enter.pair.side[1 - s];
    c.collider = other.collider;
    c.rigidbody = other.rigidbody;
    c.gameObject = other.object;
    c.thisCollider = enter.pair.side[s].collider;
    btVector3 impulse(0, 0, 0);
    for (std::size_t i = first; i < last; ++i) {
      // Bullet's normal points from the manifold's body 1 to body 0.
      const bool thisIsBody0 = points_[i].firstIsSide0 == (s == 0);
      const btManifoldPoint& p = *points_[i].point;
      ContactPoint cp;
      // Takes the point on the other side's surface and turns the normal towards this side.
      cp.point = ToGlm(thisIsBody0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
      const btVector3 normal = thisIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
      cp.normal = ToGlm(normal);
      cp.separation = p.getDistance();
      cp.thisCollider = c.thisCollider;
      cp.otherCollider = c.collider;
      c.contacts.push_back(cp);
      // Summed along normals that face this side, this is the push it received; the other side
      // gets the opposite vector.
      impulse += normal * p.getAppliedImpulse();
    }
    c.impulse = ToGlm(impulse);
    const btVector3 at = head.point->getPositionWorldOnB();
    // This side's velocity minus the other's, at the first point found. A body falling at 3 m/s
    // onto a static floor gets (0, -3, 0), the floor (0, 3, 0).
    c.relativeVelocity = ToGlm(VelocityAt(*head.bodies[s], at) - VelocityAt(*head.bodies[1 - s], at));
  }
  return enter;
}

// Queues the exits and forgets the pairs in one go, so the next Gather does not report them a
// second time. Erasing keeps the order of the rest, on which the walk in Gather relies.
void ContactTracker::ColliderLeft(const Collider& collider) {
  const std::uint64_t id = collider.InstanceId();
  std::erase_if(touching_, [&](const Touch& t) {
    if (t.key.first != id && t.key.second != id) return false;
    pending_.push_back({t.pair, false, {}});
    return true;
  });
}

void ContactTracker::Dispatch() {
  // A handler may call Dispatch again; the outer loop delivers whatever has been queued.
  if (dispatching_) return;
  dispatching_ = true;
  // Handlers may end pairs (disabling or destroying colliders): those exits go out in this
  // delivery too, after what was already queued.
  while (!pending_.empty()) {
    // Handlers can add to pending_ through ColliderLeft, which could reallocate the vector being
    // walked, so each batch is moved out first.
    auto batch = std::move(pending_);
    pending_.clear();
    for (const Pending& event : batch) Deliver(event);
  }
  dispatching_ = false;
}

// Tells both sides of the pair, and on each side both the collider's object and its rigidbody's
// object.
void ContactTracker::Deliver(const Pending& event) {
  for (int s = 0; s < 2; ++s) {
    const Side& self = event.pair.side[s];
    const Side& other = event.pair.side[1 - s];
    for (const Ref<GameObject>* receiver : {&self.object, &self.bodyObject}) {
      // With collider and rigidbody on one object, its listeners would otherwise be called twice.
      if (receiver == &self.bodyObject && self.bodyObject == self.object) continue;
      GameObject* object = receiver->Get();
      if (event.pair.trigger) {
        if (event.enter) {
          Notify<ITriggerListener>(object, [&](ITriggerListener& l) {
            // Looked up again for each listener, since the one before may have destroyed the
            // collider. Exits pass the handle itself, so they are delivered even when the collider
            // is gone.
            if (Collider* c = other.collider.Get()) l.OnTriggerEnter(*c);
          });
        } else {
          Notify<ITriggerListener>(object, [&](ITriggerListener& l) { l.OnTriggerExit(other.collider); });
        }
      } else if (event.enter) {
        Notify<ICollisionListener>(object, [&](ICollisionListener& l) { l.OnCollisionEnter(event.collision[s]); });
      } else {
        // Only the handles are filled in: an exit has no contact points, impulse or velocity to
        // report.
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

// Forgets pairs and queued events without sending any exits.
void ContactTracker::Clear() {
  touching_.clear();
  pending_.clear();
  points_.clear();
}

}  // namespace platform::detail
