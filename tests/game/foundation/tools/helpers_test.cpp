// The geometry, layer, text and time helpers that characters, bullets and the debug tools share.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "game/foundation/tools/coordinate_helper.h"
#include "game/foundation/tools/layer_helper.h"
#include "game/foundation/tools/string_helper.h"
#include "game/foundation/tools/time_helper.h"
#include "game/foundation/tools/transform_extensions.h"
#include "game/foundation/tools/tween_registry.h"
#include "tests/support/world_fixture.h"

namespace {

using Tools::CoordinateHelper;
using Tools::Helpers::LayerHelper;

// Checks small stateless helpers through tables of inputs and results, then the scene helpers in a
// live world. The tables concentrate on the edges: equal points, empty masks, multi-byte text,
// unusual combinations of time parts and malformed times. The scene tests build entities by hand
// and, for tweens, advance the world's time to see where a stopped one comes to rest.
TEST(Angles, TheDirectionFromOnePointToAnother) {
  // The angle points from p2 to p1 and ignores z. With equal x it is 90 when p1 is higher and -90
  // otherwise, identical points included; elsewhere it runs from 0 up to 360. That is why straight
  // down gives -90, yet 0.001 further left gives 269.94: the arctangent of 1000 is 89.94, and the
  // left half adds 180.
  const struct {
    glm::vec3 p1, p2;
    float degrees;
  } cases[] = {
      {{1, 1, 0}, {0, 0, 0}, 45},   {{0, -1, 0}, {0, 0, 0}, -90},  {{0, -1, 0}, {0.001f, 0, 0}, 269.94f},
      {{0, 1, 0}, {0, 0, 0}, 90},   {{0, 0, 0}, {0, 0, 0}, -90},   {{-1, 0, 0}, {0, 0, 0}, 180},
      {{-1, 1, 0}, {0, 0, 0}, 135}, {{-1, -1, 0}, {0, 0, 0}, 225}, {{1, -1, 0}, {0, 0, 0}, 315},
      {{2, 0, 5}, {0, 0, -3}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y << " from " << c.p2.x << "," << c.p2.y);
    EXPECT_NEAR(CoordinateHelper::CalculateDeg(c.p1, c.p2), c.degrees, 0.01f);
  }
  const glm::vec2 up = CoordinateHelper::GetVectorFromDeg(90);
  EXPECT_NEAR(up.x, 0, 1e-6f);
  EXPECT_NEAR(up.y, 1, 1e-6f);
  const glm::vec2 back = CoordinateHelper::GetVectorFromRad(3.1415927f);
  EXPECT_NEAR(back.x, -1, 1e-6f);
}

TEST(Layers, MasksAndTheirLowestLayer) {
  // A mask holds layer n when bit n is set, so 512 is layer 9. Layer numbers wrap at 32: 41 reads
  // as 9 and -32 as 0.
  const struct {
    int mask, layer;
    bool contains;
  } contains[] = {{512, 9, true},
                  {512, 41, true},
                  {512, 8, false},
                  {LayerHelper::LayerEverything, 31, true},
                  {LayerHelper::LayerNothing, 0, false},
                  {1, -32, true},
                  {LayerHelper::LayerPlayer, 3, true}};
  for (const auto& c : contains) {
    SCOPED_TRACE(testing::Message() << c.mask << " holds " << c.layer);
    EXPECT_EQ(LayerHelper::ContainsLayer(c.mask, c.layer), c.contains);
  }
  // The lowest set bit wins. An empty mask gives 0, the same answer as a mask of layer 0 alone, so
  // a caller that must tell them apart has to test the mask first. The last row has only the sign
  // bit set and, though negative as an int, must still give 31.
  const struct {
    int mask, bit;
  } bits[] = {{512, 9},
              {0, 0},
              {1, 0},
              {LayerHelper::LayerEnemies | LayerHelper::LayerShield, 9},
              {LayerHelper::LayerEverything, 0},
              {static_cast<int>(0x80000000u), 31}};
  for (const auto& c : bits) EXPECT_EQ(LayerHelper::GetLayerBit(c.mask), c.bit) << c.mask;
  EXPECT_EQ(LayerHelper::LayerMinimap, 8192);
}

TEST(Texts, CommandNamesVisibleLengthsAndBlanks) {
  using Tools::StringHelper;
  EXPECT_EQ(StringHelper::UppercaseFirst("foo bar"), "Foo bar");
  EXPECT_EQ(StringHelper::UppercaseFirst(""), "");
  // These characters have no upper case and take three bytes each in UTF-8, so the text must come
  // back with its bytes untouched.
  EXPECT_EQ(StringHelper::UppercaseFirst("墨侠"), "墨侠");
  // Tags count nothing except the line break, which counts as one: a, b, c, the break and d make
  // 5.
  EXPECT_EQ(StringHelper::RichTextLength("a<b>bc</b><br>d"), 5);
  // Counts characters, not bytes: the two take six bytes but give 2.
  EXPECT_EQ(StringHelper::RichTextLength("<color=#FFC400>墨侠</color>"), 2);
  // A bracket that closes no tag is ordinary text and counts.
  EXPECT_EQ(StringHelper::RichTextLength("a > b"), 5);
  // Letters after the first of a word are lowered, and an apostrophe starts no new word.
  EXPECT_EQ(StringHelper::ToTitleCase("the BANDIT chief's hill"), "The Bandit Chief's Hill");
  // Any run of spaces, tabs and line breaks shrinks to one space; the run at the end is shortened
  // too, not trimmed away.
  EXPECT_EQ(StringHelper::RemoveExtraSpaces("a  b\t\n c "), "a b c ");
}

TEST(TimeTexts, SecondsAsTextByTheirParts) {
  using Tools::TimeHelper;
  // 3725.5 s are 1 h, 2 min and 5.5 s. Without the hours the minutes carry them, 60 + 2 = 62. A
  // fraction that is not shown is cut, not rounded, so 7.9 reads 07. Hours and seconds without the
  // minutes between them, or milliseconds alone, give no text.
  const struct {
    float t;
    bool h, m, s, ms;
    const char* text;
  } cases[] = {
      {3725.5f, true, true, true, false, "01:02:05"},
      {125.25f, false, true, true, true, "02:05.250"},
      {3725.5f, true, true, true, true, "01:02:05.500"},
      {3725.5f, false, true, true, false, "62:05"},
      {7.125f, false, false, true, true, "07.125"},
      {7.9f, false, false, true, false, "07"},
      {5, true, false, true, false, nullptr},
      {5, false, false, false, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    const auto text = TimeHelper::FloatToTimeString(c.t, c.h, c.m, c.s, c.ms);
    if (c.text) {
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(*text, c.text);
    } else {
      EXPECT_FALSE(text.has_value());
    }
  }
  EXPECT_FLOAT_EQ(TimeHelper::TimeStringToFloat("01:02:03.500"), 3723.5f);
  EXPECT_FLOAT_EQ(TimeHelper::TimeStringToFloat("01:02:03:500"), 3723.5f);
  EXPECT_FLOAT_EQ(TimeHelper::TimeStringToFloat("xx:02:03.500"), 123.5f) << "a field that is no number adds nothing";
  // The milliseconds need exactly three digits and the parts need their separators.
  for (const char* bad : {"01:02:03.50", "01:02:03.5000", "01-02-03-500"}) {
    SCOPED_TRACE(bad);
    // Caught by hand because the message is checked as well as the type; reaching the line after
    // the call means nothing was thrown.
    try {
      TimeHelper::TimeStringToFloat(bad);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
    }
  }
}

class SceneHelpers : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    World().AddSystem<Engine::TweenSystem>();
  }
};

TEST_F(SceneHelpers, ChildrenAreMadeAtTheOriginAndFoundByTagInactiveOnesToo) {
  Engine::Entity& root = World().CreateEntity("Level");
  // Away from the world's origin, so that the child's position shows it sits at the origin of its
  // parent.
  root.SetPosition({3, 4, 0});
  Engine::Entity& marks = Tools::TransformExtensions::CreateChildObject(root, "Marks");
  EXPECT_EQ(marks.Parent(), &root);
  EXPECT_EQ(marks.Position(), glm::vec3(3, 4, 0));
  Engine::Entity& hidden = marks.CreateChild("Hidden");
  hidden.SetTag("Enemy");
  hidden.SetActive(false);
  Engine::Entity& open = root.CreateChild("Open");
  open.SetTag("Enemy");
  root.CreateChild("Other");
  const auto found = Tools::TransformExtensions::GetComponentsInChildrenWithTag<Engine::Component>(root, "Enemy");
  EXPECT_TRUE(found.empty()) << "entities without components give none";
  hidden.AddComponent<Zorvek::Runtime::Core::ZorvekBehaviour>();
  open.AddComponent<Zorvek::Runtime::Core::ZorvekBehaviour>();
  const auto tagged =
      Tools::TransformExtensions::GetComponentsInChildrenWithTag<Zorvek::Runtime::Core::ZorvekBehaviour>(root, "Enemy");
  ASSERT_EQ(tagged.size(), 2u);
  // The order is that of a depth-first walk: Hidden lies under Marks, the root's first child, and
  // so comes before Open, a later child of the root.
  EXPECT_EQ(&tagged[0]->GetEntity(), &hidden);
  EXPECT_EQ(&tagged[1]->GetEntity(), &open);
}

TEST_F(SceneHelpers, KillingTheRegisteredTweensStopsThemWhereTheyStand) {
  Engine::Entity& panel = World().CreateEntity("Panel");
  Tools::Helpers::TweenRegistry registry;
  registry.KillAll();  // empty: nothing
  bool completed = false;
  registry.Add(Engine::MoveX(panel, 10, 1).SetEase(Engine::Ease::Linear).OnComplete([&] { completed = true; }));
  // Half of a one-second linear move to 10 ends near 5. The check below asks only for more than 3,
  // which leaves room for how the frames fall.
  RunSeconds(0.5);
  registry.KillAll();
  const float stoodAt = panel.Position().x;
  RunSeconds(1);
  EXPECT_FLOAT_EQ(panel.Position().x, stoodAt);
  EXPECT_GT(stoodAt, 3);
  EXPECT_FALSE(completed);
  EXPECT_EQ(registry.Count(), 0u);
  registry.Add(Engine::MoveX(panel, 0, 1));
  EXPECT_EQ(registry.Count(), 1u) << "a tween added after KillAll stays listed";
}

}  // namespace
