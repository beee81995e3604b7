// The hero fighting on the player's real record: the worn weapon decides the attack, an unarmed hero's
// attacks end at once, and the phone shakes at most once a second however often the hero is hit.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/audio/audio_clip_loader.h"
#include "engine/content/asset_catalogue.h"
#include "game/characters/abilities/ability_attack.h"
#include "game/characters/abilities/ability_attackable.h"
#include "game/characters/ai/player_ai.h"
#include "game/characters/attacks/player/player_weapon_actions.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "tests/game/progression/player/record_fixture.h"

namespace CharacterTests {
namespace {

using Characters::Character;
using Characters::MovementStates;
using Models::Enums::AttributeType;

class HeroFightsOnTheRecord : public RecordTests::Record {
 protected:
  // The base set-up comes first, because the loader is registered with the asset catalogue of the
  // world.
  void SetUp() override {
    Record::SetUp();
    // The blows' and hits' sounds, baked in the build tree.
    Engine::AddAudioClipLoader(*World().GetSystem<Engine::AssetCatalogue>(),
                               std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path());
  }
  // Places the character before any further frame runs, so its first frame already sees it at the
  // given point.
  Character& SpawnAt(const char* address, glm::vec2 at) {
    Engine::Entity& entity = World().GetSystem<Engine::AssetCatalogue>()->InstantiateNow(address);
    entity.SetPosition({at.x, at.y, 0});
    return *entity.GetComponent<Character>();
  }
  Character& Hero() { return SpawnAt("Assets/Arts/Characters/Prefabs/Hero.prefab", {0, 0}); }
  Character& Straw(glm::vec2 at) { return SpawnAt("Assets/Arts/Characters/Prefabs/StrawTarget.prefab", at); }
  // Counts the bullets found in the world at the moment of the call.
  std::size_t BulletsMade() { return World().FindAll<Characters::Bullet>().size(); }
};

TEST_F(HeroFightsOnTheRecord, AnUnarmedHeroStartsAttacksThatEndAtOnceAndLooseNothing) {
  Character& hero = Hero();
  Character& straw = Straw({1.5f, 0});
  RunFrames(1);
  auto& autoAttack = *hero.GetComponent<Characters::PlayerAI>();
  // Taken before the loop: a later attack time is the sign that attacks were started, as the
  // movement state does not show them.
  const float before = autoAttack.AttackTime();
  // Gathered over all 150 frames, so even a single frame spent attacking would be caught, which a
  // check after the loop could miss.
  bool everAttacking = false;
  for (int frame = 0; frame < 150; ++frame) {
    RunFrames(1);
    everAttacking |= hero.CurrentMovement() == MovementStates::Attacking;
  }
  EXPECT_GT(autoAttack.AttackTime(), before) << "the attacks were started";
  EXPECT_FALSE(everAttacking);
  EXPECT_EQ(BulletsMade(), 0u);
  EXPECT_EQ(straw.CurrentHealth(), straw.MaximumHealth());
}

TEST_F(HeroFightsOnTheRecord, TheWornHalberdIsWhatTheHeroSwings) {
  Character& hero = Hero();
  Character& straw = Straw({1.2f, 0});
  RunFrames(1);
  Player().WearEquipment(Give(RecordTests::kHalberdNormal));
  // Stops at the first frame seen attacking, so the action read next belongs to the attack just
  // begun.
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 3));
  auto& attack = *hero.FindAbility<Characters::AbilityAttack>();
  // The cast yields null for any other kind of action, so this checks the type of the weapon's
  // action.
  EXPECT_NE(dynamic_cast<Characters::ActionPlayerHalberd*>(attack.PreviousAction()), nullptr);
  EXPECT_TRUE(RunUntil([&] { return straw.CurrentHealth() < straw.MaximumHealth(); }, 2));

  Player().WearEquipment(Give(RecordTests::kBowNormal));
  // The halberd's swing may still be running when the bow is put on. Waiting for it to end makes
  // the next attacking state a new attack. Without this the wait below could succeed at once on
  // the old swing, and the action would still be the halberd's.
  RunUntil([&] { return hero.CurrentMovement() != MovementStates::Attacking; }, 2);
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 3));
  EXPECT_NE(dynamic_cast<Characters::ActionPlayerBow*>(attack.PreviousAction()), nullptr);
}

TEST_F(HeroFightsOnTheRecord, ThePhoneShakesAtMostOnceASecondAndNeverWhenMuted) {
  Character& hero = Hero();
  hero.GetComponent<Characters::PlayerAI>()->SetEnabled(false);
  // Past the first second of play, so that the first hit may shake.
  RunSeconds(1.1);
  auto& attackable = *hero.FindAbility<Characters::AbilityAttackable>();
  auto striker = std::make_shared<Characters::CharacterAttributes>();
  striker->Get(AttributeType::AttackPower).BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 1);
  hero.Attributes().Get(AttributeType::Agility).BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 0);
  // A hit every 0.15 s for 3 s.
  std::vector<int> shookAt;
  for (int hit = 0; hit < 20; ++hit) {
    // Read right before the hit with no frame in between, so the shake has to happen within
    // TakeDamage itself to be counted.
    const int before = Device().vibrations;
    attackable.TakeDamage({}, hero.Position(), striker, 1);
    if (Device().vibrations > before) shookAt.push_back(hit);
    RunFrames(9);
  }
  // Hits come 0.15 s apart. After the shake at hit 0, hit 6 comes at 0.9 s and is too early, while
  // hit 7 at 1.05 s shakes. Counting from there, hit 14 at 2.1 s is the next, and hit 21 would lie
  // beyond the loop.
  EXPECT_EQ(shookAt, (std::vector<int>{0, 7, 14}));

  Tools::AudioExtensions::MuteVibrate(*Managers::GameEntry::Audio(), true);
  const int before = Device().vibrations;
  // The first muted hit falls 0.9 s after the shake of hit 14, so the once-a-second limit alone
  // would silence it. The second falls at 1.05 s, when only the mute can hold the shake back.
  // Fewer hits would prove nothing about muting.
  for (int hit = 0; hit < 10; ++hit) {
    attackable.TakeDamage({}, hero.Position(), striker, 1);
    RunFrames(9);
  }
  EXPECT_EQ(Device().vibrations, before);
}

}  // namespace
}  // namespace CharacterTests
