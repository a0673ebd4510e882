// SPDX-License-Identifier: MIT
// Turns Bullet's contact manifolds into enter and exit callbacks per collider pair. After each
// fixed step Gather compares the pairs that touch now with those that touched after the
// previous step and queues an enter or exit for each change; a collider that leaves the world
// ends its pairs at once (ColliderLeft). Dispatch then delivers what is queued, through
// handles, so that handlers may destroy, disable or move anything.
#pragma once

#include <cstdint>
#include <map>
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

  void Deliver(const Pending& event);

  std::map<Key, Pair> touching_;
  std::vector<Pending> pending_;
  bool dispatching_ = false;
};

}  // namespace platform::detail
