// Poses through the tree: local and world, Euler angles, re-parenting that keeps the world pose.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/world_fixture.h"

namespace {

using Engine::Entity;

// Compares each component within 1e-4, since rotations leave small rounding errors. The label
// matters because a failure is reported at the line in this helper, not at the caller's.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

using Transforms = Testing::WorldFixture;

TEST_F(Transforms, AQuarterTurnAboutZCarriesXOntoY) {
  Entity& e = World().CreateEntity("Arrow");
  e.SetEulerAngles({0, 0, 90});
  ExpectNear(e.TransformDirection({1, 0, 0}), {0, 1, 0}, "direction");
  ExpectNear(e.EulerAngles(), {0, 0, 90}, "angles");
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  // Every angle here lies in [0, 360), the range the conversion back answers in, so input and
  // result can be compared directly.
  const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {80, 300, 120}};
  for (glm::vec3 angles : cases) {
    ExpectNear(Engine::RotationToEuler(Engine::EulerToRotation(angles)), angles, "round trip");
  }
  // Negative angles come back in [0, 360).
  ExpectNear(Engine::RotationToEuler(Engine::EulerToRotation({0, 0, -90})), {0, 0, 270}, "wrapped");
}

TEST_F(Transforms, ChildrenFollowTheirParent) {
  Entity& parent = World().CreateEntity("Cart");
  Entity& child = parent.CreateChild("Wheel");
  child.SetLocalPosition({1, 0, 0});
  parent.SetPosition({10, 5, 0});
  parent.SetEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  // The local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved by
  // the parent's (10, 5, 0) to (10, 7, 0).
  ExpectNear(child.Position(), {10, 7, 0}, "child world position");
  ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0}, "own origin");
  // This is the parent's own world position, so the local position must be zero whatever the
  // parent's rotation and scale.
  child.SetPosition({10, 5, 0});
  ExpectNear(child.LocalPosition(), {0, 0, 0}, "local after world set");
}

TEST_F(Transforms, SettingAParentKeepsTheWorldPoseUnlessToldNot) {
  Entity& a = World().CreateEntity("A");
  a.SetPosition({3, 4, 0});
  a.SetEulerAngles({0, 0, 30});
  a.SetLocalScale({2, 2, 1});
  Entity& b = World().CreateEntity("B");
  b.SetPosition({-1, 2, 0});
  b.SetEulerAngles({0, 0, 15});

  // To keep its world pose, B's local values must undo A's: a local turn of 15 - 30 = -15 degrees
  // and a local scale of 0.5 in x and y.
  b.SetParent(&a);
  ExpectNear(b.Position(), {-1, 2, 0}, "world position kept");
  ExpectNear(b.EulerAngles(), {0, 0, 15}, "world rotation kept");
  ExpectNear(b.LossyScale(), {1, 1, 1}, "world scale kept");
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(a.ChildCount(), 1u);

  const glm::vec3 local = b.LocalPosition();
  Entity& c = World().CreateEntity("C");
  // Passing false keeps the local values instead, so B's world pose may change with the new
  // parent.
  b.SetParent(&c, false);
  ExpectNear(b.LocalPosition(), local, "local kept");
  b.SetParent(nullptr);
  EXPECT_EQ(b.Parent(), nullptr);
  // An entity as its own parent would close a loop in the tree, so the call throws.
  EXPECT_THROW(c.SetParent(&c), std::logic_error);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
  Entity& root = World().CreateEntity("List");
  Entity& first = root.CreateChild("1");
  Entity& second = root.CreateChild("2");
  Entity& third = root.CreateChild("3");
  // The order goes from 1, 2, 3 to 3, 1, 2; moving the first to the end gives 3, 2, 1, and putting
  // the second at index 0 gives 2, 3, 1. Lookups by name and path are unaffected by it.
  third.SetAsFirstSibling();
  EXPECT_EQ(third.SiblingIndex(), 0);
  EXPECT_EQ(first.SiblingIndex(), 1);
  first.SetAsLastSibling();
  EXPECT_EQ(root.Child(0).Name() + root.Child(1).Name() + root.Child(2).Name(), "321");
  second.SetSiblingIndex(0);
  EXPECT_EQ(second.SiblingIndex(), 0);
  EXPECT_EQ(root.Find("3"), &third);
  EXPECT_EQ(World().ActiveScene().Find("List/1"), &first);
  EXPECT_EQ(first.Path(), "List/1");
}

}  // namespace
