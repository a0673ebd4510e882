// SPDX-License-Identifier: MIT
// A level's route: its points in order, the points dropped for this player (shop points when
// the in-game shop has nothing to offer at this level, bonus-level points when bonus levels are
// switched off), and the geometry the run and the camera read: look-at points, segment
// rotations and the jump arc. A component of the level scene. Main thread.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Route/RoutePoint.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Levels {

class Route : public platform::Component, public platform::Injectable<Route> {
 public:
  /// The points in route order; CalculateRoute replaces it by the points kept for this player.
  std::vector<platform::Ref<RoutePoint>> routePoints;
  /// Shown only when bonus levels are allowed. The scene keeps these and the objects below
  /// inactive: Construct switches on the right ones, which the scene's later activation of its
  /// active objects would otherwise undo.
  std::vector<platform::Ref<platform::GameObject>> bonusLevelObjectsShow;
  /// Shown only when bonus levels are not allowed.
  std::vector<platform::Ref<platform::GameObject>> bonusLevelObjectsHide;

  /// Stores the three and shows or hides the bonus-level objects.
  void Construct(UI::Windows::InGameShopWindow::InGameShopModel& inGameShopModel,
                 UserProfile::ProfileModel& profileModel, RemoteConfig::GameRemoteConfig& remoteConfig);

  /// Drops the shop points when the shop is not available at the profile's level and the
  /// bonus-level points when bonus levels are off. Filtering again only drops more.
  void CalculateRoute();

  int RoutePointsCount() const { return static_cast<int>(routePoints.size()); }
  RoutePoint* GetStartPoint() const { return GetPointByIndex(0); }
  /// The point at the index; null for an index out of range or a point that is gone.
  RoutePoint* GetPointByIndex(int routePointIndex) const;
  /// The point after the index (index -1 gives point 0); null after the last point.
  RoutePoint* GetNextPoint(int routePointIndex) const;
  /// The point's position plus its look-at offset. The index must name a point.
  glm::vec3 GetCameraLookAtPoint(int routePointIndex) const;
  /// Looks along the segment that ends at the index (the first segment for index < 1, the last
  /// one from the last index on), world up. A route needs at least two points.
  glm::quat GetCameraRotation(int routePointIndex) const;

  /// Horizontal progress of c on the way from a to b: the x-z distance a-c over the x-z distance
  /// a-b, not clamped. 1 when a and b share x and z: there is no horizontal way left to go, so
  /// the arc is at its end and the run moves straight to b.
  static float GetJumpTime(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  /// The arc's height at progress t from a to b; the top (t = 0.5) is `height` plus the mean of
  /// the two end heights over the straight line.
  static float GetJumpHeight(const glm::vec3& a, const glm::vec3& b, float height, float t);

  /// Fills routePoints with the RoutePoint components under this object, in hierarchy order.
  void FetchRoutePoints();

  static void Describe(platform::ClassBuilder<Route>& c);

 private:
  RoutePoint& RequirePoint(int routePointIndex) const;

  UI::Windows::InGameShopWindow::InGameShopModel* inGameShopModel_ = nullptr;
  UserProfile::ProfileModel* profileModel_ = nullptr;
  RemoteConfig::GameRemoteConfig* remoteConfig_ = nullptr;
};

}  // namespace Game::Levels
