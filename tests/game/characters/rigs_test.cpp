/*
 * Draws the baked character rigs and particle effects offscreen and judges them by names, bone
 * geometry and counts of inked pixels. The first two tests check what the rigs must offer: their
 * animations, bones, skins and strike events, and a weapon bone that points where it is told. The
 * last two place prefabs under a fixed camera, run to a telling frame, save a screenshot and count
 * the ink there. Both loops destroy what they placed before the next case, so a picture shows one
 * case's bodies alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/content/asset_catalogue.h"
#include "engine/graphics/particle_system.h"
#include "tests/support/drawing_fixture.h"

namespace {

using Engine::SkeletonAnimation;

constexpr const char* kHuman = "Assets/Arts/Characters/Human.skeleton";
constexpr const char* kWolf = "Assets/Arts/Characters/Wolf.skeleton";

/// The game's rigs and effects as the build bakes them, drawn offscreen on paper.
class Rigs : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseRenderer(540, 960);
    _catalogue = &UseAssets();
    UseAnimation();
  }
  Engine::Entity& Place(const std::string& address, glm::vec2 at) {
    Engine::Entity& entity = _catalogue->InstantiateNow(address);
    entity.SetPosition({at.x, at.y, 0});
    return entity;
  }
  // The prefab's top entity must itself carry the skeleton component, since the result is
  // dereferenced at once.
  SkeletonAnimation& Model(const std::string& address, glm::vec2 at) {
    return *Place(address, at).GetComponent<SkeletonAnimation>();
  }
  /// Writes the frame where a person can open it: build/<preset>/screenshots/<name>.png.
  void Save(const std::string& name) {
    // The folder sits beside the baked folder, and creating it again when it already exists does
    // no harm.
    const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    Renderer().SaveScreenshot(folder / (name + ".png"));
  }
  /// Pixels of ink in a square of `half` world units about a point, with the camera at the origin and an
  /// orthographic size of 2.4: 200 pixels to the unit.
  int InkAround(const Engine::Image& frame, glm::vec2 at, float half) {
    // World y grows upwards and image y downwards, so the square's top edge comes from at.y +
    // half. For the point (-0.1, 0.9) and a half of 0.45, x is 270 - 110 = 160, y is 480 - 270 =
    // 210 and the side is 180 pixels. The factor 200 is 960 / (2 * 2.4), so another camera size or
    // place needs other numbers here.
    const int x = static_cast<int>(270 + 200 * (at.x - half)), y = static_cast<int>(480 - 200 * (at.y + half));
    return CountInk(frame, {x, y, static_cast<int>(400 * half), static_cast<int>(400 * half)}, kPaper);
  }

  Engine::AssetCatalogue* _catalogue = nullptr;
};

TEST_F(Rigs, EveryNameTheGameAsksOfTheRigsExists) {
  const auto human = _catalogue->Get<Engine::SkeletonData>(kHuman);
  for (const char* name : {"main/0/idle", "main/0/walk", "main/0/attack", "main/0/hurt", "main/0/die"}) {
    EXPECT_TRUE(human->FindAnimation(name)) << name;
  }
  // FindBone gives an index, so 0 is a valid find and a negative number means the bone is missing.
  for (const char* bone : {"root", "Tou", "WeaponNode", "Weapon_03"}) EXPECT_GE(human->FindBone(bone), 0) << bone;
  for (const char* skin : {"Weapon/0", "Weapon/Bow", "Weapon/Halberd"}) EXPECT_TRUE(human->FindSkin(skin)) << skin;
  bool attacks = false;
  // A key holds an index into the rig's own event list, so its name has to be looked up there
  // before it can be compared.
  for (const auto& key : human->Animation("main/0/attack").events) attacks |= human->Events()[key.event] == "Attack";
  EXPECT_TRUE(attacks) << "the attack animation releases the volley";

  const auto wolf = _catalogue->Get<Engine::SkeletonData>(kWolf);
  for (const char* name : {"idle", "walk", "attack", "hurt", "die"}) EXPECT_TRUE(wolf->FindAnimation(name)) << name;
  attacks = false;
  for (const auto& key : wolf->Animation("attack").events) attacks |= wolf->Events()[key.event] == "Attack";
  EXPECT_TRUE(attacks);
}

TEST_F(Rigs, TheHerosMuzzleFollowsTheAimInBothFacings) {
  // The weapon bone turns to -aim facing right and to aim + 180 facing left, where the model is mirrored.
  auto& hero = Model("Assets/Arts/Characters/Prefabs/Models/Hero.prefab", {0, 0});
  RunFrames(1);
  for (bool facingLeft : {false, true}) {
    hero.GetEntity().SetLocalScale({facingLeft ? -1.0f : 1.0f, 1, 1});
    for (float aim : {0.0f, 30.0f, 150.0f, 210.0f, 300.0f}) {
      SCOPED_TRACE(testing::Message() << "aim " << aim << (facingLeft ? " facing left" : " facing right"));
      // An aim of 30 sets the bone to -30 facing right and to 210 facing left. No frame runs
      // before the positions are read, so the new rotation has to show in them at once.
      hero.SetBoneRotation("WeaponNode", facingLeft ? aim + 180 : -aim);
      const glm::vec3 from = hero.BoneWorldPosition("WeaponNode");
      const glm::vec3 to = hero.BoneWorldPosition("Weapon_03");
      const float muzzle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f;
      // atan2 answers between -180 and 180 while the aims go up to 300. For an aim of 210 the
      // muzzle reads about -150, a difference of -360, which remainder folds back to about 0.
      EXPECT_LT(std::abs(std::remainder(muzzle - aim, 360.0f)), 1.0f);
      EXPECT_LT(std::abs(std::remainder(hero.BoneWorldRotation("WeaponNode") - aim, 360.0f)), 1.0f);
    }
  }
}

TEST_F(Rigs, TheHeroABanditAndAWolfWalkAndAttack) {
  AddCamera({0, 0}, 2.4f);
  const struct {
    const char* name;
    const char* model;
    const char* walk;
    const char* attack;
    int walkAhead;  // frames the walk starts before the attack, so that it is caught at full stride
  } cast[] = {
      {"hero", "Assets/Arts/Characters/Prefabs/Models/Hero.prefab", "main/0/walk", "main/0/attack", 2},
      {"bandit", "Assets/Arts/Characters/Prefabs/Models/Bandit.prefab", "main/0/walk", "main/0/attack", 2},
      {"wolf", "Assets/Arts/Characters/Prefabs/Models/Wolf.prefab", "walk", "attack", 7},
  };
  for (const auto& c : cast) {
    SCOPED_TRACE(c.name);
    // Walking above, caught mid-stride; attacking below, facing left, at the moment it strikes.
    auto& walker = Model(c.model, {-0.1f, 0.4f});
    auto& striker = Model(c.model, {0.1f, -1.3f});
    striker.GetEntity().SetLocalScale({-1, 1, 1});
    // The walk starts first and runs alone for walkAhead frames, because the picture is taken
    // whenever the striker's event fires and the walker must be in stride by then.
    walker.SetAnimation(0, c.walk, true);
    RunFrames(c.walkAhead);
    auto attack = striker.SetAnimation(0, c.attack, false);
    bool struck = false;
    striker.AddListener(striker, [&](const Engine::AnimationNotice& n) {
      struck |= n.kind == Engine::AnimationNotice::Kind::Event && *n.event == "Attack";
    });
    // The strike is found by its event and not by a frame count, so the picture follows the
    // animation if its timing changes.
    RunUntil([&] { return struck; }, 2);
    RunFrames(1);
    EXPECT_FALSE(attack.IsComplete()) << "caught mid-attack";
    const Engine::Image frame = DrawFrame();
    Save(std::string(c.name) + "_walk_and_attack");
    // Each square is centred 0.5 units above the point where the model was placed, 0.4 to 0.9 here
    // and -1.3 to -0.8 below. It holds about 180 * 180 = 32400 pixels, so the body must fill
    // nearly a third of it.
    EXPECT_GT(InkAround(frame, {-0.1f, 0.9f}, 0.45f), 10000);
    EXPECT_GT(InkAround(frame, {0.1f, -0.8f}, 0.45f), 10000);
    walker.GetEntity().Destroy();
    // The striker's listener writes to a local of this loop pass, so the striker has to go before
    // the pass ends.
    striker.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Rigs, TheHitSparkTheHealGlowAndTheSmokePuffShowAndEndAsTheyShould) {
  AddCamera({0, 0}, 2.4f);
  const struct {
    const char* name;
    const char* address;
    bool destroysItself;
    int shownAt;  // the frame that shows it best
  } effects[] = {
      {"hit_spark", "Assets/Arts/Components/Effects/Prefabs/Hit/HitEfx.prefab", true, 4},
      {"heal_glow", "Assets/Arts/Components/Effects/Prefabs/Heal/HealthRestoreEfx.prefab", false, 20},
      {"smoke_puff", "Assets/Arts/Components/Effects/Prefabs/Burst/SmokeExplodeEfx.prefab", true, 8},
  };
  for (const auto& e : effects) {
    SCOPED_TRACE(e.name);
    Engine::Entity& effect = Place(e.address, {0, 0});
    // This reference turns empty when the entity is destroyed, which is how the test learns that
    // an effect removed itself.
    Engine::Ref<Engine::Entity> alive(effect);
    auto* system = effect.GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(system);
    RunFrames(e.shownAt);
    const Engine::Image frame = DrawFrame();
    Save(e.name);
    EXPECT_GT(InkAround(frame, {0, 0.2f}, 0.6f), 1500);
    RunFrames(150);
    EXPECT_EQ(!alive, e.destroysItself);
    // The plain pointer to the particle system may be read only while the entity lives. An effect
    // that stays behind must have stopped playing by now, and the test removes it by hand.
    if (alive) {
      EXPECT_FALSE(system->IsPlaying());
      alive->Destroy();
    }
    RunFrames(1);
  }
}

}  // namespace
