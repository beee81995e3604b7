// The hero on the player's real record: its base attributes are the record's, and wearing or upgrading a
// piece heals it to full and puts the worn weapon in its hand.
#include <gtest/gtest.h>

#include "engine/content/asset_catalogue.h"
#include "game/characters/body/character_model.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/item_proto_configs.h"
#include "game/progression/player/player_manager.h"
#include "tests/game/progression/player/record_fixture.h"

namespace CharacterTests {
namespace {

using Models::Enums::AttributeType;

// Builds on the record fixture, so the hero under test reads its equipment and attributes from the
// same player that the test changes through Player().
class HeroOnTheRecord : public RecordTests::Record {
 protected:
  Characters::Character& SpawnHero() {
    Engine::Entity& entity =
        World().GetSystem<Engine::AssetCatalogue>()->InstantiateNow("Assets/Arts/Characters/Prefabs/Hero.prefab");
    return *entity.GetComponent<Characters::Character>();
  }
};

TEST_F(HeroOnTheRecord, WearingAWeaponHealsTheHeroAndPutsItInItsHand) {
  Characters::Character& hero = SpawnHero();
  RunFrames(1);
  // The wound gives the later check its meaning, because a hero still at full health would pass
  // without being healed.
  hero.DeductHealth(100, false, false);

  auto bow = Give(Models::EquipmentParts::Weapon, Models::ItemGrade::Rare);
  ASSERT_NE(bow, nullptr);
  Player().WearEquipment(bow);
  // Read after the bow is worn, so these values include its share, and every attribute in the
  // record has to match the hero's.
  const Models::AttributeValues record = Player().GetAttributes();
  for (const auto& [type, value] : record) {
    SCOPED_TRACE(Engine::EnumName(type));
    EXPECT_FLOAT_EQ(hero.Attributes().Get(type).Float(), value);
  }
  EXPECT_EQ(hero.CurrentHealth(), hero.MaximumHealth()) << "healed to full";
  ASSERT_TRUE(bow->Proto() && bow->Proto()->equipment);
  EXPECT_EQ(hero.Model()->WeaponSkin(), bow->Proto()->equipment->skin);

  // Wounded again, so that full health after the upgrade can only come from the upgrade.
  hero.DeductHealth(50, false, false);
  ASSERT_TRUE(Player().UpgradeEquipment(bow));
  EXPECT_EQ(hero.CurrentHealth(), hero.MaximumHealth());
  // The record is asked afresh, since the copy taken above dates from before the upgrade.
  EXPECT_FLOAT_EQ(hero.Attributes().AttackPower().Float(), Player().GetAttributes().at(AttributeType::AttackPower));
}

}  // namespace
}  // namespace CharacterTests
