#include "game/progression/roguelikes/roguelike_manager.h"

#include <algorithm>
#include <memory>

#include "engine/content/asset_catalogue.h"
#include "engine/core/random.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/roguelikes/buffs/buff_parameters.h"
#include "game/progression/roguelikes/buffs/charge_attack.h"
#include "game/progression/roguelikes/buffs/completely_crazy.h"
#include "game/progression/roguelikes/buffs/golden_bell.h"

namespace Managers {

using Models::Enums::AttributeType;
using Models::Enums::RogueLikeSkillType;
using Zorvek::Runtime::Core::ZLog;

void RoguelikeManager::OnStart() {
  if (!_initialized) Initialize();
}

void RoguelikeManager::EnsureInitialized() {
  // A manager made on demand by the dialog is asked to draw before its first frame.
  if (!_initialized) Initialize();
}

void RoguelikeManager::Initialize() {
  _initialized = true;
  _gotRogueLikeSkills.clear();
  _rogueLikeSkills.clear();
  if (auto* configs = GameEntry::Configs()) {
    for (const Skill& skill : configs->rogueLikeSkillConfigs.skills) _rogueLikeSkills.push_back(&skill);
  }
}

RoguelikeManager::SkillList RoguelikeManager::GenRoguelikeSkills(int count) {
  EnsureInitialized();
  SkillList working = _rogueLikeSkills;
  SkillList result;
  for (int i = 0; i < count; ++i) {
    if (const Skill* drawn = GenRoguelikeSkill(working, result, GetWorld().GetRandom())) {
      result.push_back(drawn);
    } else {
      ZLog::Error("技能生成失败");
    }
  }
  return result;
}

const RoguelikeManager::Skill* RoguelikeManager::GenRoguelikeSkill(SkillList& skills, const SkillList& dist,
                                                                   Engine::Random& random) {
  float total = 0;
  for (const Skill* skill : skills) total += skill->probability;
  const float r = random.Range(0.0f, total);
  // The entry the throw lands on: the first whose running sum passes it.
  std::size_t landed = 0;
  float sum = 0;
  while (landed < skills.size()) {
    sum += skills[landed]->probability;
    if (r < sum) break;
    ++landed;
  }
  if (skills.empty()) return nullptr;
  // A throw of exactly the total lands on the last entry.
  if (landed == skills.size()) landed = skills.size() - 1;
  // From there the first entry of a group not drawn yet; the weight of a drawn group passes on to it, round
  // the end of the list to its start, so that an eligible entry is never lost behind the last one.
  for (std::size_t step = 0; step < skills.size(); ++step) {
    const std::size_t index = (landed + step) % skills.size();
    const Skill* skill = skills[index];
    const bool groupTaken = std::ranges::any_of(dist, [&](const Skill* got) { return got->group == skill->group; });
    if (groupTaken) continue;
    if (!skill->reproducible) skills.erase(skills.begin() + static_cast<std::ptrdiff_t>(index));
    return skill;
  }
  return nullptr;
}

void RoguelikeManager::ApplyRoguelikeSkill(const Skill& skill) {
  EnsureInitialized();
  if (!skill.reproducible) std::erase(_rogueLikeSkills, &skill);
  _gotRogueLikeSkills.push_back(&skill);
  ApplyEffects(skill);
}

void RoguelikeManager::ApplyEffects(const Skill& skill) {
  Characters::Character* hero = GameManager::HasInstance() ? GameManager::Current()->Player() : nullptr;
  Characters::BuffManager* buffs = hero ? hero->Buffs() : nullptr;
  switch (skill.type) {
    case RogueLikeSkillType::BasicValueBonus:
      if (!hero) break;
      for (const auto& [attribute, bonus] : skill.basicValueBonus) {
        if (bonus.isRate) {
          hero->Attributes().AddBonusRate(attribute, bonus.value);
        } else {
          hero->Attributes().AddBonus(attribute, bonus.value);
        }
      }
      break;
    case RogueLikeSkillType::CompletelyCrazy:
      if (buffs) buffs->AddBuff(std::make_shared<Roguelikes::Buffs::CompletelyCrazy>(skill.otherData));
      break;
    case RogueLikeSkillType::ChargeAttack:
      if (buffs) buffs->AddBuff(std::make_shared<Roguelikes::Buffs::ChargeAttack>(skill.otherData));
      break;
    case RogueLikeSkillType::GoldenBell:
      if (buffs) buffs->AddBuff(std::make_shared<Roguelikes::Buffs::GoldenBell>(skill.otherData));
      break;
    case RogueLikeSkillType::DeathContract: {
      const float ratio = Roguelikes::Buffs::Parameter(skill.otherData, "ConsumptionRatio");
      // The hero gives up that share of its maximum health for one more revival.
      if (!hero || ratio <= 0) break;
      hero->Attributes().AddBonusRate(AttributeType::MaxHealth, -ratio);
      hero->Attributes().AddBonus(AttributeType::NumOfRevive, 1);
      break;
    }
    default:
      return;
  }
  if (skill.effect.IsEmpty() || !hero) return;
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!catalogue) return;
  Engine::Entity& effect = catalogue->InstantiateNow(skill.effect.Address(), &hero->GetEntity());
  effect.SetLocalPosition(glm::vec3(0.0f));
}

}  // namespace Managers
