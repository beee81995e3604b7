/*
 * Builds the scene the reward tests play in and gives them ways to spawn, kill and look up what is
 * left. Setup extends the enemy table first, then brings up cameras, interface, level and session,
 * and last the event listener. The lookups search the live world or the form stack anew at each
 * call, so their raw pointers describe that moment and should be fetched again after frames run.
 */
#include "tests/game/progression/rewards/rewards_fixture.h"

#include "engine/content/asset_catalogue.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/views/items/bonus_item.h"
#include "game/views/items/boss_chest.h"
#include "game/views/items/exp_item.h"
#include "game/views/roguelike/roguelike_dialog.h"
#include "game/views/toast.h"

namespace RewardsTests {

using Managers::Event::EventExtensions;
using Models::Configs::EnemyType;

void RewardEvents::OnEnable() {
  EventExtensions::Subscribe<Managers::Roguelikes::Events::RoguelikeApplyEventArgs>(*this);
  EventExtensions::Subscribe<Models::Events::LevelUpEventArgs>(*this);
}

void Rewards::SetUp() {
  Session::SetUp();
  auto& configs = *Managers::GameEntry::Configs();
  const Models::Configs::Enemy* bandit = configs.enemyConfigs.Get(kBanditId);
  // A failed fatal assertion here makes gtest skip the test body, so no test runs without its
  // elite and boss.
  ASSERT_NE(bandit, nullptr);
  Models::Configs::Enemy elite = *bandit;
  elite.id = kEliteId;
  elite.type = EnemyType::Elite;
  Models::Configs::Enemy boss = *bandit;
  boss.id = kBossId;
  boss.type = EnemyType::Boss;
  // Both copies are complete before the list grows, so `bandit` is not read after a push_back that
  // may move the elements.
  configs.enemyConfigs.enemyList.push_back(std::move(elite));
  configs.enemyConfigs.enemyList.push_back(std::move(boss));

  auto& catalogue = *World().GetSystem<Engine::AssetCatalogue>();
  catalogue.InstantiateNow("Assets/Arts/Components/Cameras/Cameras.prefab");
  catalogue.InstantiateNow("Assets/Arts/Components/GUI/GUI.prefab");
  MakeLevel();
  MakeSession();
  ASSERT_NE(Game().Player(), nullptr);
  // The listener sits on its own entity, apart from the session's, so its counts carry on when a
  // test destroys the session and makes another; such tests compare against an earlier count.
  _heard = &World().CreateEntity("RewardEvents").AddComponent<RewardEvents>();
}

Characters::Character& Rewards::SpawnEnemy(glm::vec3 at, int id, int difficulty) {
  // The prefab is the same for every id, so an elite or boss differs only by what its id and
  // difficulty select.
  Engine::Entity& entity = World().GetSystem<Engine::AssetCatalogue>()->InstantiateNow(kBandit, &EnemyGroup());
  entity.SetPosition(at);
  auto& enemy = *entity.GetComponent<Characters::Character>();
  enemy.id = id;
  enemy.UpdateDifficulty(difficulty);
  return enemy;
}

void Rewards::Kill(Characters::Character& character) {
  character.DeductHealth(character.CurrentHealth(), false, false);
}

template <typename T>
static std::vector<T*> LiveOnes(Engine::World& world) {
  std::vector<T*> found;
  for (T* each : world.FindAll<T>()) {
    // A destroyed component can still turn up in the search, and counting it would report a
    // collected orb as present.
    if (!each->IsDestroyed()) found.push_back(each);
  }
  return found;
}

std::vector<Components::BonusItem*> Rewards::Piles() { return LiveOnes<Components::BonusItem>(World()); }
std::vector<Components::ExpItem*> Rewards::Orbs() { return LiveOnes<Components::ExpItem>(World()); }
std::vector<Components::BossChest*> Rewards::Chests() { return LiveOnes<Components::BossChest>(World()); }

Components::RoguelikeDialog* Rewards::Dialog() {
  auto* ui = Managers::GameEntry::UI();
  if (!ui || ui->FormCount() == 0) return nullptr;
  // Gives null when another kind of form is on top, even if a blessing choice lies beneath it.
  return dynamic_cast<Components::RoguelikeDialog*>(ui->Forms().back().Raw());
}

std::vector<std::string> Rewards::Toasts() {
  std::vector<std::string> texts;
  if (!Components::Toast::HasInstance()) return texts;
  for (const auto& item : Components::Toast::Current()->Items()) {
    if (auto* toast = item.TryGet()) texts.push_back(toast->textTip->text);
  }
  return texts;
}

void Rewards::UseTestBands() {
  auto& levels = Managers::GameEntry::Configs()->rogueLikeSkillLevelConfigs.levels;
  // Each band starts where the previous one ends. An experience of 290 falls in the third, which
  // fills the bar to (290 - 250) / (500 - 250) = 0.16.
  levels = {{1, 0, 100}, {2, 100, 250}, {3, 250, 500}, {4, 500, 1000}};
}

Models::Configs::RogueLikeSkill Rewards::Blessing(int id, int group, Models::Enums::RogueLikeSkillType type,
                                                  bool reproducible, float probability) {
  Models::Configs::RogueLikeSkill skill;
  skill.id = id;
  skill.group = group;
  skill.name = "试炼" + std::to_string(id);
  skill.type = type;
  skill.reproducible = reproducible;
  skill.probability = probability;
  return skill;
}

}  // namespace RewardsTests
