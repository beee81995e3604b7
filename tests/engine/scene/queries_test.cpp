// Finding components by class and interface, through the tree and across scenes.
#include <gtest/gtest.h>

#include "engine/content/type_catalogue.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::Component;
using Engine::Entity;

// IHealth is not a Component and is never registered in the catalogue, so a query for it has no
// entry to go by and must succeed through the object's own C++ type.
class IHealth {
 public:
  virtual ~IHealth() = default;
  virtual float CurrentHealth() const = 0;
};

class Character : public Component {};
// The fixed 5 lets a test see that a call made through an IHealth pointer reached this override.
class Enemy : public Character, public IHealth {
 public:
  float CurrentHealth() const override { return 5; }
};
class Boss : public Enemy {};
class Chest : public Component {};
// The pure virtual Act makes this class abstract, so it can be registered by name but no object of
// it can be built.
class Ability : public Component {
 public:
  virtual void Act() = 0;
};

// Builds the same small tree before each test. The Boss on Tent is also an Enemy and a Character,
// so one component can answer queries for several classes.
class Queries : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto& types = Engine::TypeCatalogue::Get();
    // Each base is registered before the class that names it as its base: Character, then Enemy,
    // then Boss.
    types.Register<Character>("Characters::Character");
    types.Register<Enemy, Character>("Characters::Enemy");
    types.Register<Boss, Enemy>("Characters::Bosses::Boss");
    types.Register<Chest>("Components::Chest");
    types.Register<Ability>("Characters::Abilities::Ability");
    // Level
    //   Camp           Enemy
    //     Tent (off)   Boss
    //       Cache      Chest
    //     Fire         Chest
    level = &World().CreateEntity("Level");
    camp = &level->CreateChild("Camp");
    camp->AddComponent<Enemy>();
    tent = &camp->CreateChild("Tent");
    tent->AddComponent<Boss>();
    cache = &tent->CreateChild("Cache");
    cache->AddComponent<Chest>();
    fire = &camp->CreateChild("Fire");
    fire->AddComponent<Chest>();
    // Switching Tent off also takes Cache out of the active tree, though Cache's own flag is never
    // touched.
    tent->SetActive(false);
  }
  Entity* level = nullptr;
  Entity* camp = nullptr;
  Entity* tent = nullptr;
  Entity* cache = nullptr;
  Entity* fire = nullptr;
};

TEST_F(Queries, DerivedClassesAndInterfacesMatch) {
  EXPECT_NE(camp->GetComponent<Character>(), nullptr);
  EXPECT_NE(camp->GetComponent<IHealth>(), nullptr);
  // Matching runs from derived to base only: Camp's Enemy answers for Character, but not for Boss.
  EXPECT_EQ(camp->GetComponent<Boss>(), nullptr);
  EXPECT_EQ(camp->GetComponent<IHealth>()->CurrentHealth(), 5);
  EXPECT_NE(tent->GetComponent<Enemy>(), nullptr);
}

TEST_F(Queries, ChildQueriesLeaveInactiveEntitiesOutUnlessAsked) {
  struct Case {
    const char* name;
    bool includeInactive;
    std::size_t chests;
    std::size_t enemies;
  };
  // Active entities give Fire's chest and Camp's Enemy, one of each. Including inactive ones adds
  // Cache's chest and Tent's Boss, which counts as an Enemy, so both counts become 2.
  for (const Case& c : {Case{"active only", false, 1, 1}, Case{"with inactive", true, 2, 2}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(level->GetComponentsInChildren<Chest>(c.includeInactive).size(), c.chests);
    EXPECT_EQ(level->GetComponentsInChildren<Enemy>(c.includeInactive).size(), c.enemies);
  }
  EXPECT_EQ(level->GetComponentInChildren<Boss>(), nullptr);
  EXPECT_NE(level->GetComponentInChildren<Boss>(true), nullptr);
}

TEST_F(Queries, ParentQueriesFindTheNearestAncestor) {
  EXPECT_EQ(fire->GetComponentInParent<Enemy>(), camp->GetComponent<Enemy>());
  EXPECT_EQ(cache->GetComponentInParent<Enemy>(), camp->GetComponent<Enemy>());  // the tent is inactive
  // With inactive entities allowed, Tent is nearer to Cache than Camp is, and its Boss satisfies
  // the search for an Enemy.
  EXPECT_EQ(cache->GetComponentInParent<Enemy>(true), tent->GetComponent<Enemy>());
  // Tent is Fire's sibling, not its ancestor, so its Boss is out of reach of an upward search.
  EXPECT_EQ(fire->GetComponentInParent<Boss>(), nullptr);
}

TEST_F(Queries, RegisteredTypesMatchByCatalogueEntry) {
  auto& types = Engine::TypeCatalogue::Get();
  const auto& character = *types.FindByName("Characters::Character");
  EXPECT_EQ(tent->GetComponent(character), tent->GetComponent<Boss>());
  EXPECT_EQ(level->GetComponentInChildren(character), camp->GetComponent<Enemy>());
  EXPECT_EQ(World().FindFirst(*types.Find<Boss>()), nullptr);  // its entity is inactive
  tent->SetActive(true);
  EXPECT_EQ(World().FindFirst(*types.Find<Boss>()), tent->GetComponent<Boss>());
}

TEST_F(Queries, FindFirstSearchesEveryLoadedSceneButNotInactiveEntities) {
  // The additive load keeps Level in place. Statue holds the only Boss on an active entity, so the
  // one found has to come from the second scene.
  World().LoadScene(
      "Forest", [](Engine::Scene& s) { s.CreateEntity("Statue").AddComponent<Boss>(); }, Engine::LoadMode::Additive);
  Boss* boss = World().FindFirst<Boss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->GetEntity().GetScene().Name(), "Forest");
  // Still one chest: Fire's counts, Cache's stays hidden beneath the inactive Tent.
  EXPECT_EQ(World().FindAll<Chest>().size(), 1u);
}

TEST_F(Queries, AComponentAddedAtRunTimeIsFoundAndWakes) {
  auto& types = Engine::TypeCatalogue::Get();
  // The class is chosen by its catalogue entry at run time, so the call returns a plain Component
  // reference; the typed query below shows that a real Boss was built.
  Component& added = fire->AddComponent(*types.FindByName("Characters::Bosses::Boss"));
  EXPECT_EQ(fire->GetComponent<Boss>(), &added);
  // The short name finds the entry, but an abstract class cannot be created, so adding it throws.
  EXPECT_THROW(fire->AddComponent(*types.FindByName("Ability")), std::logic_error);
}

TEST_F(Queries, LayersAreSetOverAWholeSubtreeInactiveOnesIncluded) {
  // The call reaches Tent and Cache although they are inactive, and it does not climb: Level keeps
  // layer 0.
  camp->SetLayerRecursively(9);
  for (Entity* e : {camp, tent, cache, fire}) EXPECT_EQ(e->Layer(), 9) << e->Path();
  EXPECT_EQ(level->Layer(), 0);
  EXPECT_THROW(camp->SetLayer(32), std::out_of_range);
}

// Uses no fixture, so it registers the classes it needs itself. The catalogue is shared through
// Get, and other tests register the same classes, so a repeated registration must hand back the
// existing entry; the last check compares the addresses.
TEST(TypeCatalogue, NamesBasesAndFactories) {
  auto& types = Engine::TypeCatalogue::Get();
  const auto& character = types.Register<Character>("Characters::Character");
  const auto& enemy = types.Register<Enemy, Character>("Characters::Enemy");
  EXPECT_EQ(enemy.simpleName, "Enemy");
  EXPECT_EQ(enemy.fullName, "Characters::Enemy");
  EXPECT_TRUE(enemy.IsA(character));
  EXPECT_FALSE(character.IsA(enemy));
  EXPECT_EQ(types.FindByName("Enemy"), &enemy);
  EXPECT_EQ(types.FindByName("Characters::Enemy"), &enemy);
  EXPECT_EQ(types.FindByName("Nobody"), nullptr);
  ASSERT_TRUE(enemy.create);
  EXPECT_NE(dynamic_cast<Enemy*>(enemy.create().get()), nullptr);
  EXPECT_EQ((&types.Register<Enemy, Character>("Characters::Enemy")), &enemy);
}

}  // namespace
