// SPDX-License-Identifier: MIT
// A route point reached by an arc of the given height.
#pragma once

#include "gameplay/Game/Route/RoutePoint.h"
#include "platform/TypeOf.h"

namespace Game::Movement {

class JumpPoint : public Levels::RoutePoint {
 public:
  /// Height of the arc's bump over the straight line to this point, world units.
  float height = 1.f;

  float Height() const { return height; }

  static void Describe(platform::ClassBuilder<JumpPoint>& c) {
    c.Name("Game.Movement.JumpPoint", "Game");
    c.Base<Levels::RoutePoint>();
    c.Field("height", &JumpPoint::height);
  }
};

}  // namespace Game::Movement
