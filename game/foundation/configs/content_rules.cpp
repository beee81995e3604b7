/*
 * Checks the design tables against each other and against what the game needs from them, beyond
 * what reading the files can catch. One rule loads a fresh set of tables, then runs a series of
 * checks that compare the loaded values and report each problem to a shared error list. The values
 * come from the tables, while the file and line of a report come from the catalogue's nodes for
 * the same rows, so both are walked with the same index. Where a node is missing, the report falls
 * back to the nearest enclosing one.
 */
#include "game/foundation/configs/content_rules.h"

#include <fmt/format.h>

#include <ctime>
#include <set>
#include <string>
#include <tuple>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/enums_extension.h"
#include "game/foundation/items/extensions.h"
#include "game/views/page_address.h"

namespace Managers {
namespace {

using namespace Models;
using namespace Models::Configs;

// The rules read this folder whatever folder a manager is set to; it equals the manager's default.
constexpr std::string_view kFolder = "Assets/Configs";

/// Where the rows and fields of the tables sit in their files, as the catalogue keeps them, so that a rule
/// names file and line.
struct Lines {
  // Node i of this table belongs to row i of the loaded list, since the load takes its rows from
  // the same catalogue table.
  template <typename Row>
  static const Engine::Table<Row>& Rows(Engine::AssetCatalogue& catalogue, std::string_view table) {
    return catalogue.GetTable<Row>(ConfigTables::Address(kFolder, table));
  }
  // For the files that hold one record instead of rows.
  template <typename T>
  static const Engine::DataNode& Record(Engine::AssetCatalogue& catalogue, std::string_view table) {
    return catalogue.GetRecordNode<T>(ConfigTables::Address(kFolder, table));
  }
  /// The field of a map node, or the node itself when the field is absent.
  static const Engine::DataNode& Field(const Engine::DataNode& node, std::string_view name) {
    // The fallback lets lookups be chained: asking for "mainEntryMap" inside an absent "equipment"
    // ends at the row itself, so a report still has a line.
    const Engine::DataNode* field = node.IsMap() ? node.Find(name) : nullptr;
    return field ? *field : node;
  }
  /// The node of a key in a stored map's keyData (its line), or the map.
  static const Engine::DataNode& Key(const Engine::DataNode& map, std::string_view key) {
    // Stored maps are authored as two lists, keyData and valueData, so a key's line is found by
    // its text and not as a field name.
    const Engine::DataNode* keys = map.IsMap() ? map.Find("keyData") : nullptr;
    if (!keys) return map;
    for (const auto& k : keys->items) {
      if (k.text == key) return k;
    }
    // An absent key is reported at the key list, where it would have to be added.
    return *keys;
  }
};

// A glove may leave its skin empty; every other part must name one.
bool ShowsOnHero(EquipmentParts part) { return part != EquipmentParts::Glove; }

// Works in two passes: first each equipment prototype by itself, then the question whether forging
// could roll a grade for which there is no piece to give.
void CheckEquipment(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  const auto& table = Lines::Rows<ItemProto>(catalogue, "ItemProtoConfigs");
  const auto& protos = configs.protoConfigs.itemProtoList;
  // Parts met so far, in file order.
  std::set<EquipmentParts> partsSeen;
  for (std::size_t i = 0; i < protos.size(); ++i) {
    const ItemProto& proto = protos[i];
    const auto& row = table.RowNode(i);
    const std::string at = fmt::format("rows[{}]", i);
    if (proto.type != ItemType::Equipment) continue;
    if (!proto.equipment) {
      errors.At(row, at + ".equipment", "the equipment block of an Equipment prototype", "nothing");
      // Skips the rest for this row, because the checks below read the equipment block.
      continue;
    }
    const ItemEquipment& block = *proto.equipment;
    const auto& blockNode = Lines::Field(row, "equipment");
    if (block.mainEntryMap.empty()) {
      errors.At(Lines::Field(blockNode, "mainEntryMap"), at + ".equipment.mainEntryMap", "at least one main entry",
                "none");
    }
    if (ShowsOnHero(block.part) && block.skin.empty()) {
      errors.At(blockNode, at + ".equipment.skin", "the skin the piece shows on the hero", "nothing");
    }
    // The insertion succeeds only for the first prototype of a part, so the grade is tested on
    // that one alone. Rows for a part in the order Myth, Normal pass; Normal, Myth give one error,
    // at the Normal row. The order of rows in the file therefore matters.
    if (partsSeen.insert(block.part).second && proto.grade != ItemGrade::Myth) {
      errors.At(Lines::Field(row, "grade"), at + ".grade",
                fmt::format("Myth first among the {} prototypes", Engine::EnumName(block.part)),
                std::string(Engine::EnumName(proto.grade)));
    }
  }

  // Every grade that a forging can roll, with where it is rolled.
  std::set<ItemGrade> rolled;
  for (const ForgingLevelConfig& level : configs.forgingLevelConfigs.configs) {
    for (const ForgingWeightMap* weights : {&level.commonWeight, &level.smallWeight, &level.bigWeight}) {
      for (const auto& [grade, weight] : *weights) {
        // A grade listed with weight 0 cannot be rolled, so it needs no prototypes.
        if (weight > 0) rolled.insert(grade);
      }
    }
  }
  // Lucky materials bring weights of their own, so a grade missing from the forging levels may
  // still be rolled through them.
  for (const ItemProto& proto : protos) {
    if (proto.type != ItemType::MaterialLucky || !proto.materialLucky) continue;
    for (const auto& [grade, weight] : proto.materialLucky->weightMap) {
      if (weight > 0) rolled.insert(grade);
    }
  }
  const auto& rows = table.RowsNode();
  // Every part is paired with every weapon type, not just the weapon part. If 3 grades can be
  // rolled, each pair is looked up 3 times, and each empty result is an error of its own. What is
  // missing has no row, so the report points at the list of rows.
  for (ItemGrade grade : rolled) {
    for (const auto& part : Engine::EnumNames<EquipmentParts>::members) {
      for (const auto& weapon : Engine::EnumNames<WeaponType>::members) {
        if (configs.protoConfigs.GetWeaponProtoList(part.value, grade, weapon.value).empty()) {
          errors.At(rows, "rows",
                    fmt::format("an Equipment prototype of {}, {} and {} (forging can roll {})", part.name,
                                Engine::EnumName(grade), weapon.name, Engine::EnumName(grade)),
                    "none");
        }
      }
    }
  }
}

// First checks each prototype's merging, icon and name, then follows the prototype ids in the
// system's basic config to make sure that they lead to the right kind of item.
void CheckPrototypes(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  const auto& table = Lines::Rows<ItemProto>(catalogue, "ItemProtoConfigs");
  const auto& system = configs.systemBasicConfig;
  const auto& protos = configs.protoConfigs.itemProtoList;
  for (std::size_t i = 0; i < protos.size(); ++i) {
    const ItemProto& proto = protos[i];
    const auto& row = table.RowNode(i);
    const std::string at = fmt::format("rows[{}]", i);
    const bool material = proto.type == ItemType::MaterialUpgrade || proto.type == ItemType::MaterialForging ||
                          proto.type == ItemType::MaterialLucky;
    // The book and the card are recognised by the ids in the system config, not by their type, so
    // changing those ids moves this demand to other prototypes.
    const bool bookOrCard = proto.id == system.roguelikeBookProtoId || proto.id == system.changeNameProtoId;
    if ((material || bookOrCard) && !proto.NeedMerge()) {
      // Only one cause is named: mergeSame when it is false, otherwise hideInBag. With both set
      // wrongly, the second shows up once the first is corrected.
      errors.At(Lines::Field(row, "mergeSame"), at + ".mergeSame",
                "a material, book or card that merges and shows in the bag (mergeSame true, hideInBag false)",
                proto.mergeSame ? "hideInBag true" : "mergeSame false");
    }
    // The icon has to be tested before its address is read. The address carries no extension:
    // "icons/potion" is looked up as "icons/potion.svg".
    if (!proto.icon) {
      errors.At(row, at + ".icon", "an icon", "nothing");
    } else if (!catalogue.Exists(proto.icon->address + ".svg")) {
      errors.At(Lines::Field(row, "icon"), at + ".icon", "an existing sprite", proto.icon->address);
    }
    if (proto.name.empty()) errors.At(row, at + ".name", "a name", "nothing");
  }

  const auto& record = Lines::Record<SystemBasicConfig>(catalogue, "SystemBasicConfig");
  // Checks one id of the system config. The id must lead to a prototype; a type or a part is
  // compared only when it is given, so nullopt means that any will do. The wanted text is built up
  // from the same demands, so the report states exactly what was asked for.
  const auto expect = [&](std::string_view field, int id, std::optional<ItemType> type,
                          std::optional<EquipmentParts> part) {
    const ItemProto* proto = configs.protoConfigs.Get(id);
    if (proto && (!type || proto->type == *type) && (!part || proto->Part() == part)) return;
    std::string wanted = "the id of a configured prototype";
    if (type) wanted += fmt::format(" of type {}", Engine::EnumName(*type));
    if (part) wanted += fmt::format(" for the {}", Engine::EnumName(*part));
    // "forgingItems.weapon" sits inside the forgingItems map.
    const auto dot = field.find('.');
    // A name without a dot is a field of the record itself. A dotted one is looked up in two
    // steps, and if the inner field is absent the report points at the outer map.
    const auto& node = dot == std::string_view::npos
                           ? Lines::Field(record, field)
                           : Lines::Field(Lines::Field(record, field.substr(0, dot)), field.substr(dot + 1));
    errors.At(node, "record." + std::string(field), wanted, std::to_string(id));
  };
  expect("coinsProtoId", system.coinsProtoId, ItemType::Asset, std::nullopt);
  expect("diamondsProtoId", system.diamondsProtoId, ItemType::Asset, std::nullopt);
  // With neither type nor part given, it is enough that the prototype exists.
  expect("expProtoId", system.expProtoId, std::nullopt, std::nullopt);
  expect("energyProtoId", system.energyProtoId, std::nullopt, std::nullopt);
  expect("changeNameProtoId", system.changeNameProtoId, std::nullopt, std::nullopt);
  expect("hpRegenProtoId", system.hpRegenProtoId, std::nullopt, std::nullopt);
  expect("roguelikeBookProtoId", system.roguelikeBookProtoId, std::nullopt, std::nullopt);
  expect("upgradeMaterialProtoId", system.upgradeMaterialProtoId, ItemType::MaterialUpgrade, std::nullopt);
  // The block may be absent, and its ids can be read only when it is there.
  if (!system.forgingItems) {
    errors.At(record, "record.forgingItems", "the forging materials and costs", "nothing");
  } else {
    const auto& forging = *system.forgingItems;
    // Each forging material must be of the forging type and also made for the part whose slot it
    // fills: an armor material under "weapon" is an error, though its type is right.
    expect("forgingItems.weapon", forging.weapon, ItemType::MaterialForging, EquipmentParts::Weapon);
    expect("forgingItems.armor", forging.armor, ItemType::MaterialForging, EquipmentParts::Armor);
    expect("forgingItems.shield", forging.shield, ItemType::MaterialForging, EquipmentParts::Shield);
    expect("forgingItems.glove", forging.glove, ItemType::MaterialForging, EquipmentParts::Glove);
  }
}

// A weapon feature may only touch attributes that the hero's base attributes list. The value plays
// no part: a feature for an unlisted attribute is reported even when its value is 0.
void CheckWeaponFeatures(const ConfigTables& configs, Engine::AssetCatalogue& catalogue,
                         Engine::ContentErrors& errors) {
  const auto& record = Lines::Record<WeaponFeatureConfigs>(catalogue, "WeaponFeatureConfigs");
  const auto* list = record.IsMap() ? record.Find("list") : nullptr;
  const auto& attributes = configs.playerBasicConfig.attributes;
  const auto& features = configs.weaponFeatureConfigs.list;
  for (std::size_t i = 0; i < features.size(); ++i) {
    // Falls back to the whole record when the list node is absent or shorter than the loaded list,
    // so the index cannot run past its end.
    const auto& row = list && i < list->items.size() ? list->items[i] : record;
    const auto& map = Lines::Field(row, "weaponFeatureMap");
    for (const auto& [attribute, value] : *features[i].weaponFeatureMap) {
      if (attributes.contains(attribute)) continue;
      const std::string_view name = Engine::EnumName(attribute);
      errors.At(Lines::Key(map, name), fmt::format("record.list[{}].weaponFeatureMap.{}", i, name),
                "an attribute that the hero's base attributes (PlayerBasicConfig) list", std::string(name));
    }
  }
}

// Checks that the experience bands form one unbroken line from 0. Bands 0 to 100 and 100 to 250
// pass; if the second starts at 120, it is reported with 100 expected. An empty list passes.
void CheckBands(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  const auto& record = Lines::Record<RogueLikeSkillLevelConfigs>(catalogue, "RogueLikeSkillLevelConfigs");
  const auto* list = record.IsMap() ? record.Find("levels") : nullptr;
  int expected = 0;
  const auto& levels = configs.rogueLikeSkillLevelConfigs.levels;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& row = list && i < list->items.size() ? list->items[i] : record;
    if (levels[i].startExp != expected) {
      errors.At(Lines::Field(row, "startExp"), fmt::format("record.levels[{}].startExp", i),
                fmt::format("{} (bands run on from 0 without gaps)", expected), std::to_string(levels[i].startExp));
    }
    // Taken from the band's own end even after an error, so that one wrong start does not make all
    // later bands fail too.
    expected = levels[i].endExp;
  }
}

// Collects groups, kinds and attributes over all blessings while checking each row, then tests the
// collected sets for what the table as a whole must offer.
void CheckBlessings(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  using Enums::AttributeType;
  using Enums::RogueLikeSkillType;
  const auto& table = Lines::Rows<RogueLikeSkill>(catalogue, "RogueLikeSkillConfigs");
  const auto& skills = configs.rogueLikeSkillConfigs.skills;
  std::set<int> reproducibleGroups;
  std::set<RogueLikeSkillType> kinds;
  std::set<AttributeType> bonuses;
  for (std::size_t i = 0; i < skills.size(); ++i) {
    const RogueLikeSkill& skill = skills[i];
    const auto& row = table.RowNode(i);
    const std::string at = fmt::format("rows[{}]", i);
    // Groups are counted, not rows: three reproducible blessings of one group count as one.
    if (skill.reproducible) reproducibleGroups.insert(skill.group);
    kinds.insert(skill.type);
    for (const auto& [attribute, bonus] : skill.basicValueBonus) bonuses.insert(attribute);
    // Written as a negation so that a value that is not a number is caught as well; a test for "at
    // most 0" would let it through.
    if (!(skill.probability > 0)) {
      errors.At(Lines::Field(row, "probability"), at + ".probability", "a weight above 0",
                fmt::format("{}", skill.probability));
    }
    if (!skill.icon) errors.At(Lines::Field(row, "icon"), at + ".icon", "an icon of its own");
    if (skill.type == RogueLikeSkillType::DeathContract && skill.reproducible) {
      errors.At(Lines::Field(row, "reproducible"), at + ".reproducible",
                "false (the blessing that trades health for a revive is taken once)", "true");
    }
  }
  const auto& rows = table.RowsNode();
  // Blessings that are not reproducible do not help here, however many groups they have.
  if (reproducibleGroups.size() < 3) {
    errors.At(rows, "rows", "at least three groups of reproducible blessings",
              std::to_string(reproducibleGroups.size()));
  }
  // Each of these kinds must occur at least once; a kind left out of this list may be absent from
  // the table without an error.
  for (const auto kind :
       {RogueLikeSkillType::BasicValueBonus, RogueLikeSkillType::CompletelyCrazy, RogueLikeSkillType::DeathContract,
        RogueLikeSkillType::ChargeAttack, RogueLikeSkillType::GoldenBell}) {
    if (!kinds.contains(kind)) {
      errors.At(rows, "rows", fmt::format("a blessing of kind {}", Engine::EnumName(kind)), "none");
    }
  }
  // One blessing can cover several of these attributes, since every key of its bonus map was
  // collected, whatever the blessing's kind.
  for (const auto shot : {AttributeType::Quorvel, AttributeType::Ricochet, AttributeType::RearArrow,
                          AttributeType::BouncyWall, AttributeType::PiercingShot, AttributeType::MultiShot}) {
    if (!bonuses.contains(shot)) {
      errors.At(rows, "rows", fmt::format("a blessing that gives {}", Engine::EnumName(shot)), "none");
    }
  }
}

// Checks each shop's timing first and then each of its offers, so one shop can yield several
// errors.
void CheckShops(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  const auto& table = Lines::Rows<ShopConfig>(catalogue, "ShopConfigs");
  // The machine's current time in Unix seconds, so the result depends on when the check runs: a
  // start set for tomorrow fails today and passes the day after.
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  const auto& shops = configs.shopConfigs.configs;
  for (std::size_t i = 0; i < shops.size(); ++i) {
    const ShopConfig& shop = shops[i];
    const auto& row = table.RowNode(i);
    const std::string at = fmt::format("rows[{}]", i);
    // 24 × 60 × 60 = 86400; any other period is an error, longer or shorter.
    if (shop.refreshPeriodSeconds != 86400) {
      errors.At(Lines::Field(row, "refreshPeriodSeconds"), at + ".refreshPeriodSeconds", "a period of 24 hours (86400)",
                std::to_string(shop.refreshPeriodSeconds));
    }
    if (shop.startTimeUnix > now) {
      errors.At(Lines::Field(row, "startTimeUnix"), at + ".startTimeUnix", "a start in the past",
                std::to_string(shop.startTimeUnix));
    }
    if (shop.showCount < 1) {
      errors.At(Lines::Field(row, "showCount"), at + ".showCount", "at least 1", std::to_string(shop.showCount));
    }
    const auto& itemsNode = Lines::Field(row, "items");
    for (std::size_t j = 0; j < shop.items.size(); ++j) {
      const ShopItemConfig& offer = shop.items[j];
      // Absent items make Field return the row, which is why the node is tested for being a list
      // before it is indexed.
      const auto& offerNode = itemsNode.IsList() && j < itemsNode.items.size() ? itemsNode.items[j] : itemsNode;
      const std::string offerAt = fmt::format("{}.items[{}]", at, j);
      if (!configs.protoConfigs.Get(offer.protoId)) {
        errors.At(Lines::Field(offerNode, "protoId"), offerAt + ".protoId", "the id of a configured prototype",
                  std::to_string(offer.protoId));
      }
      if (offer.count < 1) {
        errors.At(Lines::Field(offerNode, "count"), offerAt + ".count", "at least 1", std::to_string(offer.count));
      }
      if (offer.limit < 1) {
        errors.At(Lines::Field(offerNode, "limit"), offerAt + ".limit", "at least 1", std::to_string(offer.limit));
      }
      if (offer.currencyType == CurrencyType::Invalid) {
        errors.At(Lines::Field(offerNode, "currencyType"), offerAt + ".currencyType", "Coins or Diamonds", "Invalid");
      }
    }
  }
}

// Checks the rows of the grades one by one, then that no grade is left out, and last that each
// entry an equipment part can roll has a weight.
void CheckItemTuning(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  const auto& record = Lines::Record<ItemTuningConfigs>(catalogue, "ItemTuningConfigs");
  const auto& list = Lines::Field(record, "grades");
  const auto& grades = configs.itemTuningConfigs.grades;
  std::set<ItemGrade> seen;
  for (std::size_t i = 0; i < grades.size(); ++i) {
    const GradeConfig& grade = grades[i];
    const auto& row = list.IsList() && i < list.items.size() ? list.items[i] : list;
    const std::string at = fmt::format("record.grades[{}]", i);
    // The Invalid test comes first, so that value never enters the set. The insertion fails for a
    // grade seen before, so the second of two equal rows is the one reported.
    if (grade.grade == ItemGrade::Invalid || !seen.insert(grade.grade).second) {
      errors.At(Lines::Field(row, "grade"), at + ".grade", "a grade from Normal to Myth, each once",
                std::string(Engine::EnumName(grade.grade)));
    }
    // A part offers five entries, so a piece cannot roll more.
    if (grade.minEntries < 0 || grade.minEntries > grade.maxEntries || grade.maxEntries > 5) {
      // 2 to 3 passes, 4 to 3 has its least last, and 0 to 6 exceeds the limit. The least needs no
      // upper test of its own, being at most the greatest.
      errors.At(Lines::Field(row, "maxEntries"), at + ".maxEntries",
                "a range of additional entries within 0 to 5, its least first",
                fmt::format("{} to {}", grade.minEntries, grade.maxEntries));
    }
    if (grade.maxLevel < 1) {
      errors.At(Lines::Field(row, "maxLevel"), at + ".maxLevel", "a level cap of at least 1",
                std::to_string(grade.maxLevel));
    }
    if (grade.salvageCount < 0 || grade.sellPrice < 0) {
      errors.At(row, at, "a salvage count and a price of at least 0",
                fmt::format("{} and {}", grade.salvageCount, grade.sellPrice));
    }
  }
  // Goes over the enum's members, so a grade added to the enum needs a row as well.
  for (const auto& member : Engine::EnumNames<ItemGrade>::members) {
    if (member.value != ItemGrade::Invalid && !seen.contains(member.value)) {
      errors.At(list, "record.grades", fmt::format("a row for the grade {}", member.name), "none");
    }
  }
  const auto& weightsNode = Lines::Field(record, "entryWeights");
  const auto& weights = configs.itemTuningConfigs.entryWeights;
  for (const auto& part : Engine::EnumNames<EquipmentParts>::members) {
    // An entry that several parts offer is tested once for each of them, so one missing weight can
    // be reported more than once, each time with another part's name.
    for (EntryType entry : Extensions::GetEntries(part.value)) {
      const auto it = weights.find(entry);
      // A missing weight and one of 0 or less are both errors; the report tells them apart by
      // "none" or the number.
      if (it != weights.end() && it->second > 0) continue;
      const std::string_view name = Engine::EnumName(entry);
      errors.At(Lines::Key(weightsNode, name), fmt::format("record.entryWeights.{}", name),
                fmt::format("a weight above 0 (the {} rolls it)", part.name),
                it == weights.end() ? "none" : fmt::format("{}", it->second));
    }
  }
}

// Requires at least one tip and no empty ones. A text of spaces alone counts as filled.
void CheckLoadingTips(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  const auto& record = Lines::Record<LoadingTipConfigs>(catalogue, "LoadingTipConfigs");
  const auto& list = Lines::Field(record, "tips");
  const auto& tips = configs.loadingTipConfigs.tips;
  if (tips.empty()) errors.At(list, "record.tips", "at least one tip", "none");
  for (std::size_t i = 0; i < tips.size(); ++i) {
    if (!tips[i].empty()) continue;
    errors.At(list.IsList() && i < list.items.size() ? list.items[i] : list, fmt::format("record.tips[{}]", i),
              "the text of a tip", "nothing");
  }
}

/// The pages the start view opens stay inside the game: a file under Assets/ that exists, or a web page.
void CheckPages(const ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  const auto& record = Lines::Record<SystemBasicConfig>(catalogue, "SystemBasicConfig");
  const auto& system = configs.systemBasicConfig;
  // The pairs refer to the config's own strings, without copying them.
  for (const auto& [field, address] :
       {std::pair<const char*, const std::string&>{"userAgreementUrl", system.userAgreementUrl},
        {"privacyPolicyUrl", system.privacyPolicyUrl}}) {
    const auto& node = Lines::Field(record, field);
    // The form is tested first, so an address gets at most one error. Only files under Assets/ are
    // then looked up in the catalogue; web pages are not requested. The address is quoted in the
    // report, so that an empty one can still be seen.
    if (!Components::IsPageAddress(address)) {
      errors.At(node, std::string("record.") + field, "a file under Assets/ or an http(s) address",
                "\"" + address + "\"");
    } else if (address.starts_with("Assets/") && !catalogue.Exists(address)) {
      errors.At(node, std::string("record.") + field, "an existing file under Assets/", "\"" + address + "\"");
    }
  }
}

}  // namespace

// Adds all the checks as one rule, which runs when the content checker calls it and not here.
void AddConfigContentRules() {
  Engine::ContentChecker::AddRule([](Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
    // A set of its own, filled afresh on each run, so the checks need neither a world nor a
    // configs manager. Its shops are never attached to a clock, which the checks do without.
    ConfigTables configs;
    try {
      configs.Load(catalogue, kFolder);
    } catch (const Engine::ContentError&) {
      // A single file that does not load ends the rule. The tables would still be empty, and the
      // checks would report everything as missing.
      return;  // the files' own errors are already reported
    }
    // Each check gets the tables as const and adds to the same error list without stopping the
    // others, so one run shows the problems of all of them.
    CheckEquipment(configs, catalogue, errors);
    CheckPrototypes(configs, catalogue, errors);
    CheckWeaponFeatures(configs, catalogue, errors);
    CheckBands(configs, catalogue, errors);
    CheckBlessings(configs, catalogue, errors);
    CheckShops(configs, catalogue, errors);
    CheckItemTuning(configs, catalogue, errors);
    CheckLoadingTips(configs, catalogue, errors);
    CheckPages(configs, catalogue, errors);
  });
}

}  // namespace Managers
