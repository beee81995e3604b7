/*
 * Registers a content rule that finds attribute values which would break combat arithmetic, such
 * as a speed of 0. When the rule runs, it loads the config tables, then checks the defence factor,
 * the player, and the enemies both as written and as scaled by each difficulty. The values come
 * from the loaded tables; the data nodes serve only to place an error in its source.
 */
#include "game/characters/character_content_rules.h"

#include <fmt/format.h>

#include <string>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "game/foundation/configs/configs_manager.h"

namespace Characters {
namespace {

using Models::AttributeValues;
using Models::Enums::AttributeType;

constexpr std::string_view kFolder = "Assets/Configs";

// Falls back to the node itself, so an error about a field that was left out still has a place to
// point at.
const Engine::DataNode& Field(const Engine::DataNode& node, std::string_view name) {
  const Engine::DataNode* field = node.IsMap() ? node.Find(name) : nullptr;
  return field ? *field : node;
}

/// The node of a key in a stored map's keyData (its line), or the map.
const Engine::DataNode& Key(const Engine::DataNode& map, std::string_view key) {
  const Engine::DataNode* keys = map.IsMap() ? map.Find("keyData") : nullptr;
  if (!keys) return map;
  for (const auto& k : keys->items) {
    if (k.text == key) return k;
  }
  return *keys;
}

// An attribute that is not listed counts as 0: a missing attack speed is reported on an attacker,
// a missing defence passes.
float ValueOf(const AttributeValues& values, AttributeType type) {
  const auto found = values.find(type);
  return found == values.end() ? 0.0f : found->second;
}

/// Reports the attributes of one character that a hit, a cooldown or a bullet would divide by.
/// With `base` (the values before a difficulty scaled them), only what the scaling changed is reported, so
/// that a fault of the table is told once.
void CheckFighter(const AttributeValues& values, const Engine::DataNode& map, const std::string& field,
                  const std::string& context, Engine::ContentErrors& errors, const AttributeValues* base = nullptr) {
  const auto report = [&](AttributeType type, std::string_view expected) {
    // An unchanged value was already judged in the unscaled pass: a speed of 0 that stays 0 is not
    // told again, while one scaled from 2 to 0 is.
    if (base && ValueOf(*base, type) == ValueOf(values, type)) return;
    const std::string_view name = Engine::EnumName(type);
    errors.At(Key(map, name), fmt::format("{}.{}", field, name), fmt::format("{}{}", expected, context),
              fmt::format("{}", ValueOf(values, type)));
  };
  if (ValueOf(values, AttributeType::Defense) < 0) report(AttributeType::Defense, "a defence of 0 or more");
  // Without attack power the speeds do not matter, so only the defence is checked. Written as !(x
  // > 0), the speed tests below also catch NaN.
  if (!(ValueOf(values, AttributeType::AttackPower) > 0)) return;
  if (!(ValueOf(values, AttributeType::AttackSpeed) > 0)) {
    report(AttributeType::AttackSpeed, "an attack speed above 0 on a character that attacks");
  }
  if (!(ValueOf(values, AttributeType::BulletSpeed) > 0)) {
    report(AttributeType::BulletSpeed, "a bullet speed above 0 on a character that attacks");
  }
}

void Check(const Managers::ConfigTables& configs, Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  using namespace Models::Configs;
  const auto& system =
      catalogue.GetRecordNode<SystemBasicConfig>(Managers::ConfigTables::Address(kFolder, "SystemBasicConfig"));
  if (!(configs.systemBasicConfig.defenseFactor > 0)) {
    errors.At(Field(system, "defenseFactor"), "record.defenseFactor", "a defence factor above 0",
              fmt::format("{}", configs.systemBasicConfig.defenseFactor));
  }

  const auto& player =
      catalogue.GetRecordNode<PlayerBasicConfig>(Managers::ConfigTables::Address(kFolder, "PlayerBasicConfig"));
  CheckFighter(configs.playerBasicConfig.attributes, Field(player, "attributes"), "record.attributes", "", errors);

  const auto& enemies = catalogue.GetTable<Enemy>(Managers::ConfigTables::Address(kFolder, "EnemyConfigs"));
  const auto& gradients = configs.difficultyGradientConfigs.configs;
  // The same index picks the loaded enemy and its source row, so both lists must keep the same
  // order.
  for (std::size_t i = 0; i < configs.enemyConfigs.enemyList.size(); ++i) {
    const Enemy& enemy = configs.enemyConfigs.enemyList[i];
    const auto& map = Field(enemies.RowNode(i), "attributes");
    const std::string field = fmt::format("rows[{}].attributes", i);
    CheckFighter(enemy.attributes, map, field, "", errors);
    // Each difficulty scales the same values: v × mult + add must keep them sound too.
    for (const DifficultyGradientConfig& gradient : gradients) {
      // A fresh copy for each difficulty keeps the factors from piling up and leaves the original
      // values to compare with.
      AttributeValues scaled = enemy.attributes.Clone();
      for (auto it = scaled.begin(); it != scaled.end(); ++it) {
        const auto factor = gradient.factors.find(it->first);
        // An attack speed of 2 with mult 0.5 and add -1 becomes 0 and is reported. Attributes
        // without a factor keep their value, and those the enemy does not list are not added.
        if (factor != gradient.factors.end()) it.value() = it->second * factor->second.mult + factor->second.add;
      }
      CheckFighter(scaled, map, field, fmt::format(" (at difficulty {})", gradient.difficulty), errors,
                   &enemy.attributes);
    }
  }
}

}  // namespace

void AddCharacterContentRules() {
  Engine::ContentChecker::AddRule([](Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
    Managers::ConfigTables configs;
    try {
      configs.Load(catalogue, kFolder);
    } catch (const Engine::ContentError&) {
      return;  // the files' own errors are already reported
    }
    Check(configs, catalogue, errors);
  });
}

}  // namespace Characters
