// SPDX-License-Identifier: MIT
#include "gameplay/Game/Route/Route.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "foundation/Common/Utils.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Transform.h"

namespace Game::Levels {

using Movement::ERoutePointType;

// Filters a level's points for the player and answers geometry queries on what is left. Construct
// has to run first, because CalculateRoute throws without its three dependencies. CalculateRoute
// then rewrites routePoints in place, so from that moment an index passed to the lookup and camera
// methods counts kept points only. The jump methods are static and work purely on the positions
// and numbers they are given.
void Route::Construct(UI::Windows::InGameShopWindow::InGameShopModel& inGameShopModel,
                      UserProfile::ProfileModel& profileModel, RemoteConfig::GameRemoteConfig& remoteConfig) {
  inGameShopModel_ = &inGameShopModel;
  profileModel_ = &profileModel;
  remoteConfig_ = &remoteConfig;
  const bool allowBonus = remoteConfig.abAllowBonusLevels;
  for (const auto& object : bonusLevelObjectsShow)
    if (auto* o = object.Get()) o->SetActive(allowBonus);
  for (const auto& object : bonusLevelObjectsHide)
    if (auto* o = object.Get()) o->SetActive(!allowBonus);
}

void Route::CalculateRoute() {
  if (!inGameShopModel_ || !profileModel_ || !remoteConfig_)
    throw std::logic_error("Route has not been constructed: no shop model, profile or remote configuration");
  const bool shopAvailable = inGameShopModel_->CheckAvailable(profileModel_->LevelIndex());
  const bool allowBonus = remoteConfig_->abAllowBonusLevels;
  std::vector<platform::Ref<RoutePoint>> kept;
  kept.reserve(routePoints.size());
  // Points that are gone are dropped too, and later ones move up: for None, Shop, None without a
  // shop, index 1 becomes the former index 2.
  for (const auto& ref : routePoints) {
    auto* point = ref.Get();
    if (!point) continue;
    if (point->Type() == ERoutePointType::Shop && !shopAvailable) continue;
    if (point->Type() == ERoutePointType::BonusLevel && !allowBonus) continue;
    kept.push_back(ref);
  }
  routePoints = std::move(kept);
}

RoutePoint* Route::GetPointByIndex(int routePointIndex) const {
  if (routePointIndex < 0 || routePointIndex >= RoutePointsCount()) return nullptr;
  return routePoints[static_cast<std::size_t>(routePointIndex)].Get();
}

RoutePoint& Route::RequirePoint(int routePointIndex) const {
  auto* point = GetPointByIndex(routePointIndex);
  if (!point)
    throw std::out_of_range(fmt::format("Route '{}' has no point {} (it has {})", GetGameObject().Name(),
                                        routePointIndex, RoutePointsCount()));
  return *point;
}

RoutePoint* Route::GetNextPoint(int routePointIndex) const {
  if (routePointIndex < RoutePointsCount() - 1) return GetPointByIndex(routePointIndex + 1);
  return nullptr;
}

glm::vec3 Route::GetCameraLookAtPoint(int routePointIndex) const {
  const RoutePoint& point = RequirePoint(routePointIndex);
  return point.Position() + point.lookAtPointOffset;
}

glm::quat Route::GetCameraRotation(int routePointIndex) const {
  const int count = RoutePointsCount();
  // The segment runs from `from` to from + 1. With 4 points, indices 0 and 1 give 0, index 2 gives
  // 1, and 3 or more gives 2. With fewer than two points, one of the RequirePoint calls below
  // throws.
  int from = 0;
  if (routePointIndex >= 1 && routePointIndex < count - 1)
    from = routePointIndex - 1;
  else if (routePointIndex >= count - 1)
    from = count - 2;
  const glm::vec3 direction = RequirePoint(from + 1).Position() - RequirePoint(from).Position();
  // Points closer than 1e-6 give no usable direction, and normalizing a zero vector would divide
  // by zero, so the identity rotation is returned.
  if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up(0.f, 1.f, 0.f);
  // When looking almost straight up or down, world up is nearly parallel to forward and their
  // cross product vanishes, so z serves as up.
  if (std::abs(forward.y) > 0.9999f) up = glm::vec3(0.f, 0.f, 1.f);
  return glm::quatLookAtLH(forward, up);
}

float Route::GetJumpTime(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const float total = std::hypot(b.x - a.x, b.z - a.z);
  if (total <= 1e-6f) return 1.f;
  const float done = std::hypot(c.x - a.x, c.z - a.z);
  return Common::Utils::Map(done, 0.f, total, 0.f, 1.f);
}

float Route::GetJumpHeight(const glm::vec3& a, const glm::vec3& b, float height, float t) {
  // bump is 1 at both ends and 0 at t = 0.5, so the last term vanishes at a and b. With a.y 0, b.y
  // 2 and height 1, t = 0.25 gives 0.5 + 2 * 0.75 = 2, and t = 0.5 gives 1 + 2 = 3.
  const float bump = 2.f * std::abs(0.5f - t);
  return a.y + (b.y - a.y) * t + (height + (a.y + b.y) * 0.5f) * (1.f - bump * bump);
}

void Route::FetchRoutePoints() {
  // Starting from an empty list also undoes the filtering, so CalculateRoute has to run again
  // after a fetch.
  routePoints.clear();
  for (auto* point : GetGameObject().GetComponentsInChildren<RoutePoint>(true)) routePoints.emplace_back(point);
}

void Route::Describe(platform::ClassBuilder<Route>& c) {
  c.Name("Game.Levels.Route", "Game");
  c.Field("routePoints", &Route::routePoints);
  c.Field("bonusLevelObjectsShow", &Route::bonusLevelObjectsShow);
  c.Field("bonusLevelObjectsHide", &Route::bonusLevelObjectsHide);
}

}  // namespace Game::Levels
