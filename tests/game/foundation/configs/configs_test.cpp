// The design tables: what the shipped files hold, the lookups, the weighted grade draw, and a bad file's
// errors.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/content/content_error.h"
#include "game/foundation/configs/configs_manager.h"
#include "tests/game/foundation/game_configs_fixture.h"
#include "tests/support/temp_folder.h"

namespace GameTests {
namespace {

using namespace Models::Configs;
using Models::EntryType;
using Models::EquipmentParts;
using Models::ItemGrade;
using Models::ItemType;
using Models::WeaponType;

// GameConfigs::SetUp has already woken a ConfigsManager over the source tree's assets, so each
// case below starts from loaded tables and may change its own copy of them.
class Tables : public GameConfigs {};

ItemProto Proto(int id, std::string name) {
  ItemProto proto;
  proto.id = id;
  proto.name = std::move(name);
  return proto;
}
Enemy Wolf(int id, std::string name) {
  Enemy enemy;
  enemy.id = id;
  enemy.name = std::move(name);
  return enemy;
}
PositionConfig Position(int id, PositionType type, int sceneId) {
  PositionConfig position;
  position.id = id;
  position.type = type;
  position.sceneId = sceneId;
  return position;
}

TEST_F(Tables, TheShippedTablesAreReadWhenTheManagerWakes) {
  // The manager added by the fixture is the one that code reaching for Instance() gets.
  EXPECT_EQ(&Managers::ConfigsManager::Instance(), &Configs());
  const auto& system = Configs().systemBasicConfig;
  EXPECT_EQ(system.defenseFactor, 300.0f);
  EXPECT_EQ(system.knockFactor, 1.4f);
  ASSERT_TRUE(system.forgingItems);
  EXPECT_EQ(system.forgingItems->GetProtoId(EquipmentParts::Shield), 2103);
  // A part without a forging item throws instead of giving an id of 0 that a caller might take for
  // a prototype.
  EXPECT_THROW(system.forgingItems->GetProtoId(static_cast<EquipmentParts>(4)), std::out_of_range);
  EXPECT_EQ(Configs().protoConfigs.Get(kCoins)->name, "铜钱");
  EXPECT_EQ(Configs().playerBasicConfig.attributes.at(Models::Enums::AttributeType::MoveSpeed), 3.2f);
  EXPECT_EQ(Configs().shopConfigs.configs.at(0).name, "杂货铺");
  EXPECT_EQ(Configs().sceneConfigs.GetCurrentScene("Assets/Scenes/Parts/Part1/Main.scene")->name, "青石镇");
  // An unknown scene path is an ordinary answer, null, and not an error, so callers have to check
  // for it.
  EXPECT_EQ(Configs().sceneConfigs.GetCurrentScene("Assets/Scenes/Nowhere.scene"), nullptr);
}

TEST_F(Tables, LookupsTakeTheFirstMatchInTableOrder) {
  ItemProtoConfigs protos;
  protos.itemProtoList = {Proto(5, "first"), Proto(5, "second"), Proto(6, "other")};
  EXPECT_EQ(protos.Get(5)->name, "first");
  // The same question again: an answer that comes from the cache must be the same row as the one
  // found by the first search.
  EXPECT_EQ(protos.Get(5)->name, "first");
  EXPECT_EQ(protos.Get(7), nullptr);
  // Id 7 was just looked up and missed, and now gets a row. The list becomes 5, 7, 5, 6. The
  // insertion may move the rows, so pointers that Get gave out earlier must not be used after it.
  protos.itemProtoList.insert(protos.itemProtoList.begin() + 1, Proto(7, "late"));
  // The copy does not share the original's cache.
  ItemProtoConfigs copy = protos;
  EXPECT_EQ(copy.Get(7)->name, "late");
  // The pointer must lead into the copy's own list. One into the original's rows would dangle as
  // soon as the original went away.
  EXPECT_EQ(copy.Get(5), &copy.itemProtoList[0]);

  // Both rows have id 1, and the first in the list wins, as it does for the prototypes.
  EnemyConfigs enemies{{Wolf(1, "狼"), Wolf(1, "狼王")}};
  EXPECT_EQ(enemies.Get(1)->name, "狼");
  EXPECT_EQ(enemies.Get(2), nullptr);
  // Position 3 belongs to scene 1, the id of the Main scene. Position 4 names scene 99, which is
  // not the scene asked about below.
  PositionConfigs positions{{Position(3, PositionType::Anchor, 1), Position(4, PositionType::None, 99)}};
  EXPECT_TRUE(positions.InCurrentScene(3, Configs().sceneConfigs, "Assets/Scenes/Parts/Part1/Main.scene"));
  EXPECT_FALSE(positions.InCurrentScene(3, Configs().sceneConfigs, "Assets/Scenes/Parts/Part0/Training.scene"));
  EXPECT_FALSE(positions.InCurrentScene(4, Configs().sceneConfigs, "Assets/Scenes/Parts/Part1/Main.scene"));
  // No position has id 5, and that gives false like a position in another scene, without a throw.
  EXPECT_FALSE(positions.InCurrentScene(5, Configs().sceneConfigs, "Assets/Scenes/Parts/Part1/Main.scene"));
  EXPECT_EQ(positions.ListByType(PositionType::Anchor).size(), 1u);
}

TEST_F(Tables, ListsOfPrototypesMatchTheWholeValue) {
  const auto& protos = Configs().protoConfigs;
  // The loop shows that no row of another type slipped in; the count after it shows that none was
  // left out. The counts follow the shipped table, so adding or removing equipment means changing
  // them here.
  for (const ItemProto* proto : protos.GetByType(ItemType::Equipment)) EXPECT_EQ(proto->type, ItemType::Equipment);
  EXPECT_EQ(protos.GetByType(ItemType::Equipment).size(), 48u);
  EXPECT_EQ(protos.GetByType(ItemType::MaterialForging).size(), 4u);
  // 6 is the type of no row, so the list is empty. A row counts only when its type equals the
  // value asked for.
  EXPECT_TRUE(protos.GetByType(static_cast<ItemType>(6)).empty());
  const auto gloves = protos.GetByPartAndGrade(EquipmentParts::Glove, ItemGrade::Rare);
  ASSERT_EQ(gloves.size(), 2u);
  // Adding the weapon type narrows the same two gloves to the bow's, which stands second in the
  // table. Comparing pointers shows that both lists point at the same stored row.
  EXPECT_EQ(protos.GetWeaponProtoList(EquipmentParts::Glove, ItemGrade::Rare, WeaponType::Bow).at(0), gloves[1]);
  EXPECT_EQ(protos.Get(2204)->Part(), EquipmentParts::Glove);
  EXPECT_EQ(protos.Get(2102)->Part(), EquipmentParts::Armor);
  // An item that is not worn has no part, which is told apart from every real part by an empty
  // optional.
  EXPECT_EQ(protos.Get(kCoins)->Part(), std::nullopt);
  EXPECT_TRUE(protos.Get(kUpgradeMaterial)->NeedMerge());
  EXPECT_FALSE(protos.Get(1003)->NeedMerge());  // experience is hidden in the bag
}

TEST_F(Tables, AGradeIsDrawnByWeightInMapOrder) {
  // The fixed seed makes every run draw the same grades, so the tolerances below cannot fail by
  // chance from one run to the next.
  Engine::Random random(11);
  // Normal is listed with weight 0 and must never come out, though it stands first in the walk.
  const ForgingWeightMap onlyRare{{ItemGrade::Normal, 0}, {ItemGrade::Rare, 10}};
  // With nothing to draw from, Rand falls back to Normal.
  const ForgingWeightMap empty;
  const ForgingWeightMap epic{{ItemGrade::Epic, 5}};
  std::map<ItemGrade, int> drawn;
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(onlyRare.Rand(nullptr, random), ItemGrade::Rare);
    EXPECT_EQ(empty.Rand(nullptr, random), ItemGrade::Normal);
    // The weights of the second map are added to the draw: 10 for Rare and 5 for Epic make a total
    // of 15, so Rare should come out in 10/15 of the draws and Epic in 5/15.
    ++drawn[onlyRare.Rand(&epic, random)];
  }
  // Checked before the reads below, because operator[] on a std::map inserts a grade that was
  // never drawn and would change the size.
  EXPECT_EQ(drawn.size(), 2u);
  // Over 3000 draws the share has a standard deviation of about 0.009, so 0.03 leaves room for
  // more than three of them.
  EXPECT_NEAR(drawn[ItemGrade::Rare] / 3000.0, 10.0 / 15.0, 0.03);
  EXPECT_NEAR(drawn[ItemGrade::Epic] / 3000.0, 5.0 / 15.0, 0.03);

  // The walk follows the map's order: with the same seed, a map in another order gives other grades.
  const ForgingWeightMap ab{{ItemGrade::Normal, 1}, {ItemGrade::Myth, 1}};
  const ForgingWeightMap ba{{ItemGrade::Myth, 1}, {ItemGrade::Normal, 1}};
  // Two generators with one seed stay in step, so both maps get the same roll each time. With two
  // equal weights that roll lands on the first or the second entry, and these are swapped between
  // the maps, so the grades differ in all 20 rounds.
  Engine::Random first(3);
  Engine::Random second(3);
  for (int i = 0; i < 20; ++i) {
    const ItemGrade a = ab.Rand(nullptr, first);
    const ItemGrade b = ba.Rand(nullptr, second);
    EXPECT_NE(a, b);
  }
  // The clone must keep the order of the entries, since the draw depends on it.
  const ForgingWeightMap clone = ab.Clone();
  EXPECT_EQ(clone.begin()->first, ItemGrade::Normal);
}

TEST_F(Tables, EntryValuesBlessingNamesAndCopies) {
  EXPECT_TRUE(EntryDictionary{}.GetBasicValueMap().empty());
  const Models::EntryMap basic = Configs().additionalAttrConfigs.entryMap.GetBasicValueMap();
  ASSERT_EQ(basic.size(), 11u);
  EXPECT_EQ(basic.begin()->first, EntryType::AttackRatio);
  EXPECT_EQ(basic.at(EntryType::HealthExtra), 40.0f);

  // A blessing whose quality was never set is written in white; Rare and Epic each bring a colour
  // of their own.
  RogueLikeSkill skill;
  skill.name = "金钟罩";
  EXPECT_EQ(skill.ColorfulName(), "<color=#FFFFFFFF>金钟罩</color>");
  skill.quality = Qualities::Rare;
  EXPECT_EQ(skill.ColorfulName(), "<color=#FD5BFFFF>金钟罩</color>");
  skill.quality = Qualities::Epic;
  EXPECT_EQ(skill.ColorfulName(), "<color=#FFD554FF>金钟罩</color>");

  Models::AttributeValues values{{Models::Enums::AttributeType::Defense, 4}};
  Models::AttributeValues copy = values.Clone();
  // Writing 9 to the clone must leave the 4 in the original, or a change to one holder's
  // attributes would reach the table they came from.
  copy[Models::Enums::AttributeType::Defense] = 9;
  EXPECT_EQ(values.at(Models::Enums::AttributeType::Defense), 4.0f);
}

TEST_F(Tables, ABadTableNamesItsFileAndLineAndLeavesTheTablesWhole) {
  Testing::TempFolder folder;
  // All the tables are copied and one is then overwritten, so the bad one is the only cause of an
  // error.
  std::filesystem::create_directories(folder / "Assets/Configs");
  std::filesystem::copy(Engine::AssetCatalogue::SourceRoot() / "Assets/Configs", folder / "Assets/Configs",
                        std::filesystem::copy_options::recursive);
  {
    // The stream has a block of its own so that it is closed, and its text written out, before the
    // load reads the file.
    std::ofstream bad(folder / "Assets/Configs/WeaponFeatureConfigs.table.yaml");
    // The weapon type stands on the fourth line of this text and in the first item of the list,
    // hence ":4" and "list[0]" in the message below.
    bad << "row: WeaponFeatureConfigs\nrecord:\n  list:\n    - weaponType: Spear\n";
  }
  // A second catalogue beside the fixture's, over a folder of the test's own.
  auto& catalogue = World().AddSystem<Engine::AssetCatalogue>(World(), folder.Path());
  try {
    Configs().Load(catalogue);
    ADD_FAILURE() << "a bad table loaded";
  } catch (const Engine::ContentError& error) {
    ASSERT_EQ(error.Messages().size(), 1u);
    EXPECT_EQ(error.Messages()[0],
              "Assets/Configs/WeaponFeatureConfigs.table.yaml:4: record.list[0].weaponType: expected one of "
              "Halberd, Bow, found \"Spear\"");
  }
  // The two rows loaded in SetUp are still there: a load that fails replaces nothing.
  EXPECT_EQ(Configs().weaponFeatureConfigs.list.size(), 2u);
}

}  // namespace
}  // namespace GameTests

#include "framework/services/scene_manager.h"

namespace GameTests {
namespace {

TEST_F(Tables, TheCurrentSceneIsTheSceneManagersOwn) {
  // Loaded additively, beside what the fixture set up, because the Configs entity is still used
  // below.
  World().LoadScene("Assets/Scenes/Parts/Part1/Main.scene", [](Engine::Scene&) {}, Engine::LoadMode::Additive);
  World().CreateEntity("Scenes").AddComponent<Zorvek::Runtime::Managers::SceneManager>();
  // Without a path, the lookup asks the SceneManager which scene is current, so that component has
  // to exist first.
  ASSERT_NE(Configs().sceneConfigs.GetCurrentScene(), nullptr);
  EXPECT_EQ(Configs().sceneConfigs.GetCurrentScene()->name, "青石镇");
  PositionConfig waypoint;
  waypoint.id = 12;
  waypoint.sceneId = 1;
  // The row goes straight into the live table. Its sceneId of 1 is the id of the Main scene loaded
  // above, which makes it a position in the current scene.
  Configs().positionConfigs.list.push_back(waypoint);
  EXPECT_TRUE(Configs().positionConfigs.InCurrentScene(12));
  EXPECT_FALSE(Configs().positionConfigs.InCurrentScene(13));
  EXPECT_EQ(Configs().positionConfigs.Get(12)->SceneData()->id, 1);
}

}  // namespace
}  // namespace GameTests
