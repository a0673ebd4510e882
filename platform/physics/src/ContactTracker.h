// SPDX-License-Identifier: MIT
// Turns Bullet's contact manifolds into enter and exit callbacks per collider pair. After each
// fixed step Gather compares the pairs that touch now with those that touched after the
// previous step and queues an enter or exit for each change; a collider that leaves the world
// ends its pairs at once (ColliderLeft). Dispatch then delivers what is queued, through
// handles, so that handlers may destroy, disable or move anything.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "BulletIncludes.h"
#include "platform/Collision.h"
#include "platform/Object.h"

namespace platform {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace platform

namespace platform::detail {

struct PhysicsBody;

class ContactTracker {
 public:
  void Gather(btDispatcher& dispatcher);
  void ColliderLeft(const Collider& collider);
  void Dispatch();
  void Clear();

 private:
  struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<GameObject> object;      // the collider's object
    Ref<GameObject> bodyObject;  // the rigidbody's object, when it has one
  };
  struct Pair {
    Side side[2];
    bool trigger = false;
  };
  struct Pending {
    Pair pair;
    bool enter = false;
    Collision collision[2];  // enters of collision pairs: what each side receives
  };
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Key key;
    Pair pair;
  };
  // A touching manifold point of this step, with the pair it belongs to in key order.
  struct Point {
    Key key;
    std::size_t order;  // found order, to keep it within a pair
    const btManifoldPoint* point;
    bool firstIsSide0;  // the manifold's body 0 is pair side 0
    bool trigger;
    const PhysicsBody* bodies[2];  // by pair side
    Collider* colliders[2];
  };

  void Deliver(const Pending& event);
  /// The enter of the pair whose touching points are points_[first, last).
  Pending Enter(std::size_t first, std::size_t last) const;

  std::vector<Touch> touching_;  // sorted by key
  std::vector<Pending> pending_;
  // Scratch of Gather, kept to spare allocations in every step.
  std::vector<Point> points_;
  std::vector<Touch> next_;
  std::vector<Pending> exits_;
  bool dispatching_ = false;
};

}  // namespace platform::detail
