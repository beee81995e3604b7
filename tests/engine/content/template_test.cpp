/*
 * Checks what becomes of prefab and scene files once they are instantiated or cloned: field
 * values, references between entities, poses and the order of hooks. Expected values come from the
 * asset files behind the fixture, so editing a prefab can break several cases at once. References
 * are compared by address, which tells an entity's own child from an equal one in a sibling
 * instance. The order of hooks is read from Journal(), which the test components write to as they
 * load and wake.
 */
#include <gtest/gtest.h>

#include "tests/engine/content/content_fixture.h"

namespace ContentTests {
namespace {

using Engine::Entity;

class Templates : public ContentFixture {};

TEST_F(Templates, AnInstanceTakesItsTemplateAndItsOverrides) {
  Entity& wolf = Catalogue().InstantiateNow("Assets/Characters/Wolf.prefab");
  auto& character = On<Actor>(wolf);
  EXPECT_EQ(wolf.Name(), "Wolf");
  EXPECT_EQ(character.name, "Beast");      // from the template
  EXPECT_EQ(character.mood, Mood::Angry);  // overridden
  EXPECT_EQ(character.speed, 6.0f);
  EXPECT_EQ(character.level, 1);
  EXPECT_EQ(character.home, glm::vec2(1, 2));
  // Green is 128/255, about 0.502. The comparison is exact, so the loaded channel must be the same
  // float as this division gives.
  EXPECT_EQ(character.tint, (Engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  EXPECT_EQ(character.tags, (std::vector<std::string>{"wild", "furred"}));
  ASSERT_EQ(character.weights.size(), 2u);
  EXPECT_EQ(character.weights.begin()->first, Mood::Sleepy);  // order as written
  EXPECT_EQ(character.stats.health, 40);
  EXPECT_EQ(character.stats.speed, 1.5f);

  Entity* eye = wolf.Find("Eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->LocalPosition(), glm::vec3(0.5f, 1, 0));  // an override of an inner entity
  // The two references cross: the root's target is the child, and the child's leader is the root.
  // Both must point into this instance, whichever of the two entities was built first.
  EXPECT_EQ(character.target.TryGet(), eye);
  EXPECT_EQ(On<Follower>(*eye).leader.TryGet(), &wolf);
  ASSERT_NE(wolf.Find("Tail"), nullptr);  // a child added by the instance
  EXPECT_NE(wolf.Find("Tail")->GetComponent<Plain>(), nullptr);
}

TEST_F(Templates, NestedInstancesKeepTheirReferencesApart) {
  Entity& pack = Catalogue().InstantiateNow("Assets/Characters/Pack.prefab");
  Entity& alpha = *pack.Find("Alpha");
  Entity& beta = *pack.Find("Beta");
  auto& alphaCharacter = On<Actor>(alpha);
  auto& betaCharacter = On<Actor>(beta);

  EXPECT_EQ(alphaCharacter.level, 5);
  EXPECT_EQ(betaCharacter.level, 1);
  EXPECT_EQ(alphaCharacter.mood, Mood::Angry);
  // The inner wolf is placed by the pack, relative to the pack's root.
  EXPECT_EQ(alpha.LocalPosition(), glm::vec3(2, 0, 0));
  // Each wolf's "eye" is its own, though both come from one file.
  EXPECT_EQ(alphaCharacter.target.TryGet(), alpha.Find("Eye"));
  EXPECT_EQ(betaCharacter.target.TryGet(), beta.Find("Eye"));
  EXPECT_EQ(On<Follower>(*beta.Find("Eye")).leader.TryGet(), &beta);
  // The pack's own ids reach into its instances.
  EXPECT_EQ(betaCharacter.buddy.TryGet(), &alphaCharacter);
  // A list of references is resolved like a single one: this entry leads from inside Beta to the
  // component on Alpha.
  const auto& friends = On<Follower>(*beta.Find("Eye")).friends;
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].TryGet(), &alphaCharacter);
  // A text that names a template without its suffix gets it.
  EXPECT_EQ(alphaCharacter.icon.Address(), "Assets/Characters/Beast.prefab");
}

// Both afterload entries come before the first wake, so a component that wakes can rely on the
// fields of its siblings being filled. The exact size of 4 also shows that each hook ran once per
// wolf.
TEST_F(Templates, FieldsAndAfterLoadHooksComeBeforeAnyWake) {
  Catalogue().InstantiateNow("Assets/Characters/Pack.prefab");
  const auto& journal = Journal();
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0], "afterload Alpha");
  EXPECT_EQ(journal[1], "afterload Beta");
  EXPECT_EQ(journal[2], "wake Alpha");
  EXPECT_EQ(journal[3], "wake Beta");
}

TEST_F(Templates, ADerivedComponentReadsItsBasesFields) {
  Entity& chief = Catalogue().InstantiateNow("Assets/Characters/Chief.prefab");
  auto& boss = On<Boss>(chief);
  EXPECT_EQ(boss.name, "Chief");
  EXPECT_EQ(boss.level, 9);
  EXPECT_EQ(boss.phase, 2);
  EXPECT_TRUE(boss.Enabled());
  EXPECT_FALSE(On<Recorder>(chief).Enabled());  // authored as disabled: it wakes but is not enabled
  EXPECT_EQ(On<Recorder>(chief).label, "chief");
  const auto* type = Engine::TypeCatalogue::Get().Find<Boss>();
  ASSERT_TRUE(type->fields);
  // The field list starts with the base's fields and ends with the derived ones, hence "name"
  // first and "phase" last.
  EXPECT_EQ(type->fields->All().front().name, "name");
  EXPECT_EQ(type->fields->All().back().name, "phase");
}

// The optional second argument is the parent, the third asks for the root's pose to be kept in
// world space.
TEST_F(Templates, UnderAParentTheRootPoseIsLocalUnlessWorldSpaceIsAsked) {
  Entity& holder = World().CreateEntity("Holder");
  holder.SetPosition({10, 0, 0});
  Entity& local = Catalogue().InstantiateNow("Assets/Characters/Pack.prefab", &holder);
  Entity& alphaLocal = *local.Find("Alpha");
  // The pack's root sits at its parent's origin, so Alpha's x is the holder's 10 plus its own 2.
  EXPECT_EQ(alphaLocal.Position(), glm::vec3(12, 0, 0));

  Entity& beast = Catalogue().InstantiateNow("Assets/Characters/Beast.prefab", &holder, true);
  EXPECT_EQ(beast.Parent(), &holder);
  EXPECT_EQ(beast.Position(), glm::vec3(0, 0, 0));
  // To stay at world x 0 under a holder at 10, the root needs a local x of 0 - 10 = -10.
  EXPECT_EQ(beast.LocalPosition(), glm::vec3(-10, 0, 0));
}

TEST_F(Templates, ASceneFileGivesItsRootsTheirPoseTagAndLayer) {
  Engine::Scene& forest = Catalogue().LoadSceneNow("Assets/Scenes/Forest");
  // The scene was asked for without its suffix, yet its name carries it.
  EXPECT_EQ(forest.Name(), "Assets/Scenes/Forest.scene");
  ASSERT_EQ(forest.Roots().size(), 2u);
  Entity& stream = *forest.Find("Stream");
  EXPECT_EQ(stream.Tag(), "Water");
  EXPECT_EQ(stream.Layer(), 4);
  EXPECT_EQ(stream.Position(), glm::vec3(1.25f, -3, 0));
  Entity& tree = *forest.Find("Glade/Tree");
  EXPECT_EQ(tree.LocalScale(), glm::vec3(2, 0.5f, 1));
  // 33.3 has no exact float form and gets a tolerance, while 1.25, 2 and 0.5 are exact and can be
  // compared directly.
  EXPECT_NEAR(tree.LocalEulerAngles().z, 33.3f, 1e-3f);
}

TEST_F(Templates, EachCloneReferencesItselfAndKeepsOutsideReferences) {
  Entity& outsider = World().CreateEntity("Outsider");
  Entity& pack = Catalogue().InstantiateNow("Assets/Characters/Pack.prefab");
  // Both changes are made before cloning. The leader now points outside the pack, and hitsTaken
  // gets a value other than 0, so that a copy of it would show.
  On<Follower>(*pack.Find("Alpha/Eye")).leader = Engine::Ref<Entity>(&outsider);
  On<Actor>(*pack.Find("Alpha")).hitsTaken = 3;

  std::vector<Entity*> clones;
  // Three clones are taken from one original, so a mapping left over from an earlier clone would
  // surface as a reference into the wrong copy.
  for (int i = 0; i < 3; ++i) clones.push_back(&pack.Clone());
  for (Entity* clone : clones) {
    Entity& alpha = *clone->Find("Alpha");
    Entity& beta = *clone->Find("Beta");
    auto& alphaCharacter = On<Actor>(alpha);
    EXPECT_EQ(alphaCharacter.target.TryGet(), alpha.Find("Eye"));
    EXPECT_EQ(On<Actor>(beta).buddy.TryGet(), &alphaCharacter);
    EXPECT_EQ(On<Follower>(*beta.Find("Eye")).friends.at(0).TryGet(), &alphaCharacter);
    EXPECT_EQ(On<Follower>(*beta.Find("Eye")).leader.TryGet(), &beta);
    EXPECT_EQ(On<Follower>(*alpha.Find("Eye")).leader.TryGet(), &outsider);  // it leaves the tree
    EXPECT_EQ(alphaCharacter.level, 5);
    EXPECT_EQ(alphaCharacter.tags.size(), 2u);
    EXPECT_EQ(alphaCharacter.hitsTaken, 0);  // not authored, not copied
    // The hook runs once on the clone, and the original's own count is not carried over, which
    // would have given 2.
    EXPECT_EQ(alphaCharacter.afterLoads, 1);
    EXPECT_NE(alpha.Find("Tail")->GetComponent<Plain>(), nullptr);
  }
  EXPECT_NE(clones[0]->Find("Alpha"), clones[1]->Find("Alpha"));
  // Beta's buddy is compared across clones as well, since the loop above looks at one clone at a
  // time.
  EXPECT_NE(On<Actor>(*clones[1]->Find("Beta")).buddy.TryGet(), On<Actor>(*clones[2]->Find("Beta")).buddy.TryGet());
}

TEST_F(Templates, ACloneRunsItsAfterLoadHooksBeforeItWakes) {
  Entity& beast = Catalogue().InstantiateNow("Assets/Characters/Beast.prefab");
  beast.SetName("Original");
  // Drops the entries that instantiating the beast wrote, so the two checked below belong to the
  // clone.
  Journal().clear();
  // Clone returns after the hook and the wake have run, so a name set on the result comes too late
  // to appear in the journal.
  Entity& copy = beast.Clone();
  copy.SetName("Copy");
  ASSERT_EQ(Journal().size(), 2u);
  EXPECT_EQ(Journal()[0], "afterload Original");  // the copy still carries the original's name here
  EXPECT_EQ(Journal()[1], "wake Original");
}

// Plain is cloned by copying the component as a whole, so a counter set from code arrives as 7,
// whereas Actor's hitsTaken comes back as 0.
TEST_F(Templates, ACopyConstructedComponentIsStillCloned) {
  Entity& holder = World().CreateEntity("Holder");
  holder.AddComponent<Plain>().counter = 7;
  Entity& copy = holder.Clone();
  EXPECT_EQ(On<Plain>(copy).counter, 7);
}

}  // namespace
}  // namespace ContentTests
