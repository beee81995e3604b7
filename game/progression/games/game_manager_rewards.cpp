// The session's share of a kill: life steal, the orb and piles an enemy drops, and the in-run experience
// that the orbs bring, shown one amount at a time and opening the blessing draw at each band.
#include <algorithm>

#include "engine/scene/entity.h"
#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "framework/services/resource_manager.h"
#include "framework/services/ui_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/levels/level_manager.h"
#include "game/progression/player/player_events.h"
#include "game/views/hud_widgets.h"
#include "game/views/items/bonus_item.h"
#include "game/views/items/boss_chest.h"
#include "game/views/items/exp_item.h"
#include "game/views/other_objects.h"
#include "game/views/toast.h"

namespace Managers {

using Games::Bonus::BonusData;
using Games::Bonus::BonusItemFactory;
using Games::Bonus::BonusItemType;
using Models::Configs::EnemyType;
using Models::Configs::RogueLikeSkillLevel;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

namespace {

using Bands = std::vector<RogueLikeSkillLevel>;

// Points into the config table instead of copying it. The routine below compares bands by address
// and keeps these pointers across waits, so the table must not be rebuilt meanwhile.
const Bands* ExpBands() {
  auto* configs = GameEntry::Configs();
  return configs ? &configs->rogueLikeSkillLevelConfigs.levels : nullptr;
}

/// The first band, in table order, that holds the amount; null when none does.
const RogueLikeSkillLevel* BandOf(const Bands& bands, int exp) {
  // The start belongs to the band and the end does not: with bands 0-100 and 100-200, an amount of
  // 100 falls in the second one only.
  const auto found = std::ranges::find_if(
      bands, [exp](const RogueLikeSkillLevel& band) { return band.startExp <= exp && exp < band.endExp; });
  return found == bands.end() ? nullptr : &*found;
}

/// Where an amount lands: its band; past the end of a gap the band after it; past the last band the last one.
const RogueLikeSkillLevel* LandingBand(const Bands& bands, int exp) {
  if (const RogueLikeSkillLevel* band = BandOf(bands, exp)) return band;
  const auto next = std::ranges::find_if(bands, [exp](const RogueLikeSkillLevel& band) { return band.startExp > exp; });
  // Taking back() needs a table with at least one band. UpdateExpCoroutine ensures this by calling
  // only after BandOf has found the current band.
  return next == bands.end() ? &bands.back() : &*next;
}

Components::TopUI* Header() {
  auto gui = GUIManager::Current();
  return Engine::IsLive(gui) ? gui->TopUI() : nullptr;
}

// Gives dropped objects a parent even in a scene without the shared node; the callers pass the
// session's own entity.
Engine::Entity& MadeObjectsNode(Engine::Entity& fallback) {
  Engine::Entity* node = Components::OtherObjects::Node();
  return node ? *node : fallback;
}

}  // namespace

// Polling each frame is what picks up the next queued amount once a routine has ended, a hero has
// been revived or an amount has been added.
void GameManager::OnUpdate() { UpdateExp(); }

void GameManager::OnEvent(const EventSender&, const Games::Events::DeathEventArgs& e) {
  Characters::Character* character = e.Character.TryGet();
  // The event is raised for the hero's death too, so the type check keeps that from paying out
  // rewards.
  if (!character || character->IsDestroyed() || character->Type() != Characters::Character::Types::Enemy) return;
  ProcessEnemyDeath(*character);
}

void GameManager::ProcessEnemyDeath(Characters::Character& character) {
  // A called character gives nothing at all: no life steal, no orb and no piles.
  if (character.IsCalled()) return;
  if (Characters::Character* hero = Player()) {
    const float steal = hero->Attributes().HealthSteal().Float();
    if (hero->Attributes().HealthSteal().IsValid()) hero->RestoreHealth(steal, true);
  }
  // Taken now: the enemy's object is gone before the drops appear.
  const glm::vec3 pos = character.GetEntity().Position();
  const int exp = character.Attributes().Exp().Int();
  // At the maximum level the orb is left out, since its experience would no longer count; the
  // piles below still drop.
  if (exp > 0 && !_isMaxLevel) DropExpItems(pos, exp);

  const EnemyType enemyType = character.EnemyType();
  std::vector<BonusData> piles = BonusItemFactory::Gen(enemyType, character.Difficulty());
  if (piles.empty()) return;
  if (enemyType != EnemyType::Boss) {
    DropItems(pos, std::move(piles));
    return;
  }
  std::vector<BonusData> onGround;
  std::vector<BonusData> inChest;
  // Healing from a boss lies on the ground at once and the rest waits in the chest. Two coin
  // piles, one material and one healing give one pile on the ground and three in the chest.
  for (BonusData& pile : piles) (pile.Type == BonusItemType::HpRegen ? onGround : inChest).push_back(std::move(pile));
  if (!onGround.empty()) DropItems(pos, std::move(onGround));
  if (!inChest.empty()) CreateBossChest(pos, std::move(inChest));
}

void GameManager::DropExpItems(glm::vec3 pos, int exp) {
  StartRoutine(DropExpItemsRoutine(Engine::Ref<GameManager>(this), pos, exp));
}

void GameManager::DropItems(glm::vec3 pos, std::vector<BonusData> items) {
  // The piles are moved into the routine, which outlives this call and so needs to own them.
  StartRoutine(DropItemsRoutine(Engine::Ref<GameManager>(this), pos, std::move(items)));
}

void GameManager::CreateBossChest(glm::vec3 pos, std::vector<BonusData> items) {
  StartRoutine(CreateBossChestRoutine(Engine::Ref<GameManager>(this), pos, std::move(items)));
}

Engine::Routine GameManager::DropExpItemsRoutine(Engine::Ref<GameManager> self, glm::vec3 pos, int exp) {
  auto& resources = Engine::DependOn(GameEntry::Resource(), "GameManager", "ResourceManager");
  Engine::Ref<Engine::Entity> orb =
      co_await resources.InstantiateAsTask(kExpItemPath, &MadeObjectsNode(self->GetEntity()));
  Engine::DependOn(orb->GetComponent<Components::ExpItem>(), kExpItemPath, "ExpItem").Set(exp, pos);
}

Engine::Routine GameManager::DropItemsRoutine(Engine::Ref<GameManager> self, glm::vec3 pos,
                                              std::vector<BonusData> items) {
  auto& resources = Engine::DependOn(GameEntry::Resource(), "GameManager", "ResourceManager");
  // Each pile is awaited before the next is requested, so they appear one by one in list order,
  // all given the same position.
  for (BonusData& item : items) {
    Engine::Ref<Engine::Entity> pile =
        co_await resources.InstantiateAsTask(kBonusItemPath, &MadeObjectsNode(self->GetEntity()));
    Engine::DependOn(pile->GetComponent<Components::BonusItem>(), kBonusItemPath, "BonusItem").Set(item, pos);
  }
}

Engine::Routine GameManager::CreateBossChestRoutine(Engine::Ref<GameManager> self, glm::vec3 pos,
                                                    std::vector<BonusData> items) {
  auto& resources = Engine::DependOn(GameEntry::Resource(), "GameManager", "ResourceManager");
  Engine::Ref<Engine::Entity> chest =
      co_await resources.InstantiateAsTask(kBossChestPath, &MadeObjectsNode(self->GetEntity()));
  Engine::DependOn(chest->GetComponent<Components::BossChest>(), kBossChestPath, "BossChest")
      .Set(pos, std::move(items));
}

// Amounts are kept apart and not summed, so each one gets its own run of the bar.
void GameManager::AddExp(int exp) { _expQueue.push_back(exp); }

void GameManager::UpdateExp() {
  // The checks all come before the amount is taken, so one that cannot be shown yet stays in the
  // queue and is not lost.
  if (auto level = LevelManager::Current(); Engine::IsLive(level) && level->isMainCity) return;
  if (_updateExpCoroutine.IsRunning() || _expQueue.empty()) return;
  // A dead hero holds the queue until it is revived.
  if (Characters::Character* hero = Player(); hero && hero->CurrentCondition() == Characters::Conditions::Dead) return;
  const int amount = _expQueue.front();
  // Removed before the routine starts, so an amount is never shown twice, even if its routine ends
  // early.
  _expQueue.pop_front();
  _updateExpCoroutine = StartRoutine(UpdateExpCoroutine(Engine::Ref<GameManager>(this), amount));
}

Engine::Routine GameManager::UpdateExpCoroutine(Engine::Ref<GameManager> self, int delta) {
  // Amounts still queued when the maximum is reached are discarded here, one routine at a time.
  if (self->_isMaxLevel) co_return;
  const Bands* bands = ExpBands();
  // Missing configs give no band either, so they lead to the maximum in the same way.
  const RogueLikeSkillLevel* current = bands ? BandOf(*bands, self->_currentExp) : nullptr;
  if (!current) {
    // An experience in no band counts as the maximum: nothing more is shown or dropped in this scene.
    self->_isMaxLevel = true;
    co_return;
  }
  const int afterExp = self->_currentExp + delta;
  const RogueLikeSkillLevel* afterLevel = LandingBand(*bands, afterExp);
  // Comparing addresses works because both pointers refer to the same table.
  if (afterLevel == current) {
    // The share of the band already covered: with the band 100-200 and 130 reached, 30 / 100 gives
    // 0.3. The casts prevent an integer division, which would give 0.
    const float fill =
        static_cast<float>(afterExp - current->startExp) / static_cast<float>(current->endExp - current->startExp);
    if (Components::TopUI* header = Header()) co_await header->UpdateGameExp(fill);
    // Stored after the bar has finished, so CurrentExp shows the old value during the animation.
    // Without a header the amount still counts.
    self->_currentExp = afterExp;
    co_return;
  }

  // The old band is filled to the end before the level changes, so the player sees it complete.
  if (Components::TopUI* header = Header()) co_await header->UpdateGameExp(1);
  // Entering the last band already counts as the maximum; that band is not filled any further.
  const bool last = afterLevel == &bands->back();
  // Set before the dialog's wait, so an enemy that dies in the meantime drops no more orbs.
  self->_isMaxLevel = last;
  self->_currentExp = afterLevel->startExp;
  // At the maximum the bar is left full instead of being emptied for a next band.
  if (Components::TopUI* header = Header(); header && !last) header->ResetGameExpFill();
  auto& forms = Engine::DependOn(GameEntry::UI(), "GameManager", "UIManager");
  // The sound, the level event and the remaining experience all wait for this to finish, so they
  // do not run ahead of the blessing draw.
  co_await forms.OpenWaitForm(kRoguelikeDialogPath);

  if (auto* configs = GameEntry::Configs(); configs && !configs->systemBasicConfig.sfxUpgrade.IsEmpty()) {
    if (auto* audio = GameEntry::Audio())
      Tools::AudioExtensions::PlaySound(*audio, configs->systemBasicConfig.sfxUpgrade.Address());
  }
  if (auto* bus = Event::EventExtensions::FindBus()) {
    // The waits above can outlast the session, so the sender is fetched with TryGet.
    bus->Trigger(EventSender(self.TryGet()), Models::Events::LevelUpEventArgs{}, TriggerMode::RightNow);
  }
  if (last) {
    Components::Toast::Add(kMaxLevelToast);
    co_return;
  }
  // Shows what is left beyond the new band's start. From 80 with 50 gained and bands 0-100,
  // 100-200 and 200-300, the total is 130: the bar fills, the level starts at 100, and this call
  // adds 30 for a fill of 0.3. It runs inside the same handle, so the next queued amount waits
  // until the remainder is shown too.
  co_await UpdateExpCoroutine(self, afterExp - afterLevel->startExp);
}

}  // namespace Managers
