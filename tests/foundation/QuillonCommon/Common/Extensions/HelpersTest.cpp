// SPDX-License-Identifier: MIT
// The engine helpers: remap, Bezier, time texts, unix time, children, layers, validity, mail
// links and damped turning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "foundation/Common/Utils.h"
#include "foundation/Core/EmailManager.h"
#include "foundation/QuillonCommon/Common/Extensions/DateTimeExtensions.h"
#include "foundation/QuillonCommon/Common/Extensions/EngineExtensions.h"
#include "foundation/SceneObjectExtensions.h"
#include "foundation/Utility/QuaternionExtensions.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

using Common::Utils;
using platform::DateTime;
using QuillonCommon::Common::Extensions::DateTimeExtensions;

namespace {

// Checks a set of small helpers for numbers, curves, time texts, scene objects, mail links and
// angles, mostly by exact values at the edges of their input ranges. The pure functions are tested
// without an engine, and the fixture here serves the tests that need a scene. It builds small
// parent and child trees in the active scene. Destruction takes effect at the end of a frame, so
// those tests look at the state once before and once after advancing a frame.
class HelpersTest : public test_support::EngineTest {
 protected:
  // The children are named c0, c1 and so on in the order they are attached, so a name tells the
  // original position. The scene owns the objects; the caller just gets a reference.
  platform::GameObject& ParentWithChildren(int count) {
    auto& scene = engine().ActiveScene();
    auto& parent = scene.CreateGameObject("parent");
    for (int i = 0; i < count; ++i)
      scene.CreateGameObject("c" + std::to_string(i)).GetTransform().SetParent(&parent.GetTransform());
    return parent;
  }
  // Keeps the order of the children, so a comparison also notices survivors that were shuffled.
  static std::vector<std::string> ChildNames(const platform::Transform& t) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < t.ChildCount(); ++i) names.push_back(t.GetChild(i).GetGameObject().Name());
    return names;
  }
};

}  // namespace

TEST(UtilsTest, MapIsNotClamped) {
  // The output runs on in a straight line outside the input range: 15 of 0 to 10 gives 1.5, and -5
  // onto 10 to 20 gives 10 - 0.5 * 10 = 5.
  EXPECT_FLOAT_EQ(Utils::Map(5, 0, 10, 0, 1), 0.5f);
  EXPECT_FLOAT_EQ(Utils::Map(15, 0, 10, 0, 1), 1.5f);
  EXPECT_FLOAT_EQ(Utils::Map(-5, 0, 10, 10, 20), 5.f);
}

TEST(UtilsTest, BezierCurvesUpToTwelvePoints) {
  // Fills a static table of binomial coefficients, which stays in place for the rest of the
  // process.
  Utils::InitBezier();
  Utils::InitBezier();  // rows already there stay as they are
  ASSERT_EQ(Utils::binomicalCoefficients.size(), 12u);
  // Row 11 has the 12 weights for a curve through 12 control points, the largest number the table
  // covers.
  EXPECT_EQ(Utils::binomicalCoefficients.at(11),
            (std::vector<float>{1, 11, 55, 165, 330, 462, 462, 330, 165, 55, 11, 1}));

  const std::vector<glm::vec3> one{{1, 2, 3}};
  for (float t : {-1.f, 0.f, 0.3f, 1.f, 2.f}) EXPECT_EQ(Utils::GetBezierPositionForTime(t, one), one[0]);

  const std::vector<glm::vec3> line{{0, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(Utils::GetBezierPositionForTime(0.f, line), line[0]);
  EXPECT_FLOAT_EQ(Utils::GetBezierPositionForTime(0.25f, line).x, 2.5f);
  // Time is limited at the top, so 2 gives exactly the point for 1.
  EXPECT_EQ(Utils::GetBezierPositionForTime(2.f, line), Utils::GetBezierPositionForTime(1.f, line));
  EXPECT_FLOAT_EQ(Utils::GetBezierPositionForTime(-1.f, line).x, -10.f);  // no lower bound

  // With no points there is nothing to weigh, and the result is the zero vector.
  EXPECT_EQ(Utils::GetBezierPositionForTime(0.5f, {}), glm::vec3(0.f));
  const std::vector<glm::vec3> twelve(12, glm::vec3(1, 1, 1));
  EXPECT_NEAR(Utils::GetBezierPositionForTime(0.4f, twelve).y, 1.f, 1e-5f);  // the weights sum to 1
  // Thirteen points would need a row 12, which the table does not have; the call throws instead of
  // reading past it.
  const std::vector<glm::vec3> thirteen(13, glm::vec3(1));
  EXPECT_THROW(Utils::GetBezierPositionForTime(0.5f, thirteen), std::logic_error);
}

TEST(DateTimeExtensionsTest, SpansAndUnixTime) {
  // 3725 is 1 * 3600 + 2 * 60 + 5.
  EXPECT_EQ(DateTimeExtensions::ToHhMmSs(3725), "01:02:05");
  EXPECT_EQ(DateTimeExtensions::ToHhMmSs(25 * 3600), "01:00:00");  // whole days are not shown
  // Fractions of a second are cut off, not rounded up to a minute.
  EXPECT_EQ(DateTimeExtensions::ToHhMmSs(59.9), "00:00:59");
  // The sign is lost: a span of minus 61 seconds reads the same as one of plus 61.
  EXPECT_EQ(DateTimeExtensions::ToHhMmSs(-61), "00:01:01");
  EXPECT_THROW(DateTimeExtensions::ToHhMmSs(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);

  EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTime::FromParts(1970, 1, 2)), 86400);
  // The moment lies less than a second before the epoch. Cutting towards zero gives 0, where
  // rounding down would give -1.
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTime::FromParts(1969, 12, 31, 23, 59, 59, 5'000'000)), 0);
  // The largest value of a signed 32-bit integer; one second later the conversion throws instead
  // of wrapping.
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTime::FromParts(2038, 1, 19, 3, 14, 7)), 2147483647);
  EXPECT_THROW(DateTimeExtensions::ToUnixTime(DateTime::FromParts(2038, 1, 19, 3, 14, 8)), std::out_of_range);
  EXPECT_EQ(DateTimeExtensions::FromUnixTime(0), DateTime::FromParts(1970, 1, 1));
  EXPECT_EQ(DateTimeExtensions::FromUnixTime(-86400), DateTime::FromParts(1969, 12, 31));
  EXPECT_THROW(DateTimeExtensions::FromUnixTime(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
}

TEST_F(HelpersTest, DestroyChildrenTakesTheFirstChildrenInOrderAtTheEndOfTheFrame) {
  struct Case {
    int children;
    int count;
    std::vector<std::string> left;
  };
  // A count above the number of children removes them all, while 0 and negative counts remove
  // none.
  const Case cases[] = {
      {5, 2, {"c2", "c3", "c4"}}, {3, 10, {}}, {3, 0, {"c0", "c1", "c2"}}, {3, -1, {"c0", "c1", "c2"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    auto& parent = ParentWithChildren(k.children);
    SceneObjectExtensions::DestroyChildren(&parent.GetTransform(), k.count);
    EXPECT_EQ(parent.GetTransform().ChildCount(), static_cast<std::size_t>(k.children));  // deferred
    Frames(1);
    EXPECT_EQ(ChildNames(parent.GetTransform()), k.left);
  }
  // A null parent is accepted; the check is simply that the call returns.
  SceneObjectExtensions::DestroyChildren(nullptr, 3);
  auto& all = ParentWithChildren(4);
  SceneObjectExtensions::DestroyAllChildren(&all.GetTransform());
  Frames(1);
  EXPECT_EQ(all.GetTransform().ChildCount(), 0u);
}

TEST_F(HelpersTest, LayersReachInactiveDescendantsAndValidityFollowsTheEngine) {
  auto& parent = ParentWithChildren(2);
  auto& grandchild = engine().ActiveScene().CreateGameObject("g");
  grandchild.GetTransform().SetParent(&parent.GetTransform().GetChild(1));
  // The grandchild now hangs below an inactive child, a branch that a walk over active objects
  // alone would miss.
  parent.GetTransform().GetChild(1).GetGameObject().SetActive(false);
  SceneObjectExtensions::SetLayerRecursively(&parent, 7);
  EXPECT_EQ(parent.Layer(), 7);
  EXPECT_EQ(grandchild.Layer(), 7);

  // Both references are taken while the object is alive, so they can be seen to turn invalid
  // later.
  platform::Ref<platform::Transform> transform(&grandchild.GetTransform());
  platform::Ref<platform::GameObject> object(&grandchild);
  platform::Destroy(grandchild);
  EXPECT_TRUE(SceneObjectExtensions::IsValid(object));  // until the end of the frame
  Frames(1);
  EXPECT_FALSE(SceneObjectExtensions::IsValid(object));
  EXPECT_FALSE(SceneObjectExtensions::IsValid(transform));
  // A reference that never pointed at anything counts as invalid as well.
  EXPECT_FALSE(SceneObjectExtensions::IsValid(platform::Ref<platform::GameObject>()));

  auto& child = parent.GetTransform().GetChild(0);
  // A position other than zero, so that the zero checked below must come from the call.
  child.SetLocalPosition({1, 2, 3});
  QuillonCommon::Common::Extensions::EngineExtensions::SetParentWithResetPosition(child, nullptr);
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_EQ(child.LocalPosition(), glm::vec3(0.f));
}

TEST(EmailManagerTest, BlanksAndPlusSignsAreEscapedAndTheAddressIsNot) {
  // A blank becomes %20 and not a plus sign, and the hex digits are lower case.
  EXPECT_EQ(Core::EmailManager::MyEscapeURL("a b+c"), "a%20b%2bc");
  // The accented letter is escaped byte by byte in UTF-8, which gives two groups for one
  // character.
  EXPECT_EQ(Core::EmailManager::MyEscapeURL("Région: n/a\n"), "R%c3%a9gion%3a%20n%2fa%0a");
  // The ampersand and equals sign of the body are escaped because they would otherwise read as
  // link syntax. The plus sign in the address stays as it is.
  EXPECT_EQ(Core::EmailManager::MailtoLink("help+game@example.com", "My Game", "x&y=z"),
            "mailto:help+game@example.com?subject=My%20Game&body=x%26y%3dz");
  // An address that would add headers of its own to the link keeps its characters escaped.
  EXPECT_EQ(Core::EmailManager::MailtoLink("help@example.com?cc=x@evil.example&body=hi #", "S", "B"),
            "mailto:help@example.com%3fcc=x@evil.example%26body=hi%20%23?subject=S&body=B");
}

TEST(QuaternionExtensionsTest, AnglesTakeTheShortWayRoundAndAZeroStepChangesNothing) {
  // 10 - 350 is -340; a full turn added gives 20, the shorter way.
  EXPECT_FLOAT_EQ(Utility::QuaternionExtensions::DeltaAngle(350.f, 10.f), 20.f);
  EXPECT_FLOAT_EQ(Utility::QuaternionExtensions::DeltaAngle(10.f, 350.f), -20.f);
  float velocity = 0.f;
  // The velocity is passed by reference and carries over between steps. The returned angle is not
  // wrapped back below 360.
  const float next = Utility::QuaternionExtensions::SmoothDampAngle(350.f, 10.f, velocity, 0.2f, 1000.f, 1.f / 60.f);
  EXPECT_GT(next, 350.f);  // towards 370, not back through 180
  EXPECT_GT(velocity, 0.f);
  float still = 5.f;
  // With no time passed the current angle comes back exactly, and the velocity is left alone.
  EXPECT_EQ(Utility::QuaternionExtensions::SmoothDampAngle(350.f, 10.f, still, 0.2f, 1000.f, 0.f), 350.f);
  EXPECT_EQ(still, 5.f);

  glm::vec3 v(0.f);
  const glm::quat from = platform::Transform::EulerToQuat({0, 350, 0});
  const glm::quat to = platform::Transform::EulerToQuat({0, 10, 0});
  glm::quat q = from;
  // 300 steps of 1/60 second make 5 seconds, fifty times the smoothing time, so the turn has
  // settled by then.
  for (int i = 0; i < 300; ++i) q = Utility::QuaternionExtensions::SmoothDamp(q, to, v, 0.1f, 1000.f, 1.f / 60.f);
  // A quaternion and its negative mean the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::fabs(glm::dot(q, to)), 1.f, 1e-4f);
}

TEST_F(HelpersTest, PinToSurfaceLandsOnTheFirstSurfaceBelowThatIsNotTheObjectItself) {
  auto& scene = engine().ActiveScene();
  auto& floor = scene.CreateGameObject("floor");
  // One unit high and centred on 0, so its top is at 0.5, the height expected for the crate below.
  floor.AddComponent<platform::BoxCollider>(glm::vec3(10.f, 1.f, 10.f));
  auto& shelf = scene.CreateGameObject("far shelf");
  // A second surface on the same vertical line, far lower, which must not be chosen over the
  // floor.
  shelf.GetTransform().SetPosition({0.f, -200.f, 0.f});
  shelf.AddComponent<platform::BoxCollider>(glm::vec3(10.f, 1.f, 10.f));

  auto& crate = scene.CreateGameObject("crate");
  crate.GetTransform().SetPosition({1.f, 5.f, 0.f});
  // Centred at 5 and 20 high, the crate spans -5 to 15. Its own collider surrounds the start of
  // the search and has to be skipped.
  crate.AddComponent<platform::BoxCollider>(glm::vec3(1.f, 20.f, 1.f));  // reaches below the floor's top
  Frames(1);
  SceneObjectExtensions::PinToSurface(crate);
  // The object's position itself lands on the surface, not the lower edge of its collider.
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(crate.GetTransform().Position().x, 1.f, 1e-4f);

  auto& floating = scene.CreateGameObject("floating");
  // At x = 50 it is outside both surfaces, which reach from -5 to 5, so nothing is found and it
  // stays where it is.
  floating.GetTransform().SetPosition({50.f, 5.f, 0.f});
  Frames(1);
  SceneObjectExtensions::PinToSurface(floating);
  EXPECT_EQ(floating.GetTransform().Position(), glm::vec3(50.f, 5.f, 0.f));
}
