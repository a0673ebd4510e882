// SPDX-License-Identifier: MIT
// Camera rays and point conversions on the platform screen, perspective and orthographic, and
// the main camera.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

// Compares component by component with an absolute tolerance, so eps is in the units of the values
// passed: pixels for screen points, world units for positions.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Pose {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;
  bool orthographic;
  float fov;
};

// The order matters, since some checks pick a pose by its index. The set mixes plain and combined
// rotations with both projections.
constexpr Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, false, 60.f},
    {"first person", {0, 1.6f, -3}, {10, 35, 0}, false, 90.f},
    {"rolled", {5, -2, 8}, {-30, 200, 45}, false, 40.f},
    {"orthographic", {1, 2, 3}, {20, -70, 0}, true, 60.f},
};

class CameraTest : public test_support::EngineTest {
 protected:
  // Screen holds state shared by the whole process. It is reset before and after each test so that
  // a resolution set in one cannot reach the next.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Reset();
  }
  void TearDown() override {
    Screen::Reset();
    EngineTest::TearDown();
  }
  // Each call adds another camera to the active scene, so cameras from earlier poses remain. The
  // pose loops therefore use the returned reference and do not ask for the main camera.
  Camera& NewCamera(const Pose& p, const char* tag = "Untagged") {
    auto& object = engine().ActiveScene().CreateGameObject(p.name);
    object.SetTag(tag);
    object.GetTransform().SetPosition(p.position);
    object.GetTransform().SetEulerAngles(p.euler);
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographic(p.orthographic);
    camera.SetFieldOfView(p.fov);
    return camera;
  }
};

}  // namespace

TEST_F(CameraTest, RayThroughTheScreenCentreGoesAlongTheCameraForward) {
  for (const auto& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    Camera& camera = NewCamera(pose);
    const glm::vec2 centre(Screen::Width() * 0.5f, Screen::Height() * 0.5f);
    const Ray ray = camera.ScreenPointToRay(centre);
    const Transform& t = camera.GetTransform();
    ExpectNear(ray.direction, t.Forward(), 1e-4f);
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(ray.origin, t.Position() + t.Forward() * camera.NearClipPlane());

    // A corner ray leans towards that corner: right and up in the camera's frame.
    const Ray corner = camera.ScreenPointToRay(glm::vec2(Screen::Width(), Screen::Height()));
    // Compares the origins on the near plane and not the directions. Orthographic rays are
    // parallel, so their directions would show no lean at all.
    const glm::vec3 local = t.InverseTransformDirection(corner.origin - ray.origin);
    EXPECT_GT(local.x, 0.f);
    EXPECT_GT(local.y, 0.f);
  }
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  Screen::SetResolution(720, 1280);
  // The centre, two opposite corners, an inner pixel and a point outside the screen, at depths
  // from 0.5 to 100. The outside point shows that nothing is clamped to the screen.
  const glm::vec3 kScreenPoints[] = {{360, 640, 5}, {0, 0, 0.5f}, {720, 1280, 100}, {12.5f, 1000, 2}, {-50, 1400, 3}};
  for (const auto& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    Camera& camera = NewCamera(pose);
    for (const auto& s : kScreenPoints) {
      const glm::vec3 world = camera.ScreenToWorldPoint(s);
      ExpectNear(camera.WorldToScreenPoint(world), s, 0.01f);  // a hundredth of a pixel
      // The point lies on the ray through that pixel (z is the depth along the forward axis).
      const Ray ray = camera.ScreenPointToRay(s);
      const glm::vec3 toPoint = world - ray.origin;
      // The cross product is zero only when the two vectors are parallel, so this measures how far
      // the point strays from the ray.
      ExpectNear(glm::cross(toPoint, ray.direction), glm::vec3(0.f), 1e-2f);
    }
  }
  // A world point straight ahead lands in the middle at its distance.
  Camera& camera = NewCamera(kPoses[1]);
  const Transform& t = camera.GetTransform();
  // The depth is counted from the camera's position and not from the near plane, so 7 units ahead
  // gives z = 7.
  ExpectNear(camera.WorldToScreenPoint(t.Position() + t.Forward() * 7.f), {360, 640, 7});
  EXPECT_FLOAT_EQ(camera.Aspect(), 720.f / 1280.f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& other = NewCamera(kPoses[0]);
  // Tagged and created before second, which makes it the main camera while both are enabled. The
  // untagged camera made earlier is passed over.
  Camera& first = NewCamera(kPoses[1], Camera::kMainCameraTag);
  Camera& second = NewCamera(kPoses[2], Camera::kMainCameraTag);
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  // Deactivating the object takes its camera out just as disabling the component does. With first
  // still disabled, no tagged camera remains.
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{&other});
  // Enabled again so that the null below can only come from the pending destruction.
  first.SetEnabled(true);
  engine().Destroy(first.GetGameObject());
  EXPECT_EQ(Camera::Main(), nullptr);  // being destroyed
  // Lets a frame pass after Destroy; the list must still hold only the untagged camera.
  Frames(1);
  EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{&other});
}
