/*
 * Fills a scene with randomly drawn objects on wake and afterwards switches scene objects on and
 * off by their distance from the hero. Initialize does the first culling pass, and the late update
 * repeats it when the hero has moved far enough from the last centre. The nearest-enemy searches
 * walk the same enemy groups but pay no heed to the active state, so culling doesn't hide a target
 * from them.
 */
#include "game/progression/levels/level_manager.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/core/collection_helper.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/levels/enemy_status_manager.h"
#include "game/progression/levels/swarm.h"
#include "game/progression/positions/position_components.h"

namespace Managers {

using Models::Configs::LevelMarkTypes;

namespace {

/// The box of width 34 and height 60 around `pos`: the low edges are inside, the high ones outside.
bool InBox(glm::vec3 pos, glm::vec3 point) {
  // Around (0, 0) the box takes x from -17 up to but not including 17, and y from -30 up to but
  // not including 30.
  const float left = pos.x - LevelManager::RenderRange.x / 2, bottom = pos.y - LevelManager::RenderRange.y / 2;
  return point.x >= left && point.x < left + LevelManager::RenderRange.x && point.y >= bottom &&
         point.y < bottom + LevelManager::RenderRange.y;
}

/// Culling shows an object only as far as its show state allows, so it never brings back a point that a
/// quest hid.
void Cull(Engine::Entity& entity, glm::vec3 pos) {
  bool active = InBox(pos, entity.Position());
  if (active) {
    if (auto* shown = entity.GetComponent<Components::PositionShowCtrlComponent>()) active = shown->ShouldShow();
  }
  // Calls SetActive only on a change, so an object already in the right state is left alone.
  if (entity.ActiveSelf() != active) entity.SetActive(active);
}

// Gives the first row of the type, or null when the configs or the row are absent; the pointer
// refers into the config list, so it isn't owned.
const Models::Configs::LevelMarkConfig* MarkConfig(LevelMarkTypes type) {
  auto* configs = GameEntry::Configs();
  if (!configs) return nullptr;
  for (const auto& config : configs->levelMarkConfigs.list) {
    if (config.type == type) return &config;
  }
  return nullptr;
}

}  // namespace

void LevelManager::OnWake() {
  SingletonBehaviour::OnWake();
  // The fighter list is static and outlives a scene, so it is emptied before this level's fights
  // begin.
  Levels::EnemyStatusManager::Clear();
  InitializeMarks();
}

void LevelManager::InitializeMarks() {
  Engine::Random& random = GetWorld().GetRandom();
  const auto* randomConfig = MarkConfig(LevelMarkTypes::RandomEvent);
  std::vector<Engine::AssetRef<Engine::Template>> randomEvents;
  // A copy, because the loop below removes used events from it and the config must stay whole.
  if (randomConfig) randomEvents = randomConfig->markTemplates;

  Engine::Entity* dynamic = GetEntity().Find("DynamicObjects");
  if (!dynamic) dynamic = &GetEntity().CreateChild("DynamicObjects");
  _dynObjectsTransform = Engine::Ref<Engine::Entity>(dynamic);
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();

  auto place = [&](const Engine::AssetRef<Engine::Template>& objectTemplate, glm::vec3 local) {
    // Without a template or catalogue the spot just stays empty.
    if (objectTemplate.IsEmpty() || !catalogue) return;
    Engine::Entity& made = catalogue->InstantiateNow(objectTemplate.Address(), dynamic);
    made.SetLocalPosition(local);
  };

  for (const LevelMark& mark : marks) {
    if (mark.type == LevelMarkTypes::None) continue;
    // A negative count becomes 0; cast directly it would turn into a huge size and keep all the
    // positions.
    const std::size_t count = mark.count > 0 ? static_cast<std::size_t>(mark.count) : 0;
    if (mark.type == LevelMarkTypes::RandomEvent) {
      auto positions = mark.positions;
      Zorvek::Runtime::Core::CollectionHelper::Shuffle(positions, random);
      // Cutting a shuffled list gives a random choice without repeats: a count of 3 out of 5
      // positions leaves 3 different entries.
      positions.resize(std::min(count, positions.size()));
      if (randomEvents.empty()) continue;
      // Shuffled and cut from the same list, so no event is used twice in one scene.
      auto chosen = randomEvents;
      Zorvek::Runtime::Core::CollectionHelper::Shuffle(chosen, random);
      chosen.resize(std::min(count, chosen.size()));
      // The shorter list sets the number placed: with a count of 4, 6 positions and 2 events left,
      // 2 are placed.
      for (std::size_t i = 0; i < chosen.size() && i < positions.size(); ++i) place(chosen[i], positions[i]);
      // Takes the used events out of the pool, so later marks of this type can't draw them either.
      std::erase_if(randomEvents,
                    [&](const auto& used) { return std::find(chosen.begin(), chosen.end(), used) != chosen.end(); });
      continue;
    }
    const auto* config = MarkConfig(mark.type);
    if (!config) continue;
    auto positions = mark.positions;
    Zorvek::Runtime::Core::CollectionHelper::Shuffle(positions, random);
    positions.resize(std::min(count, positions.size()));
    if (config->markTemplates.empty()) continue;
    for (glm::vec3 local : positions) {
      // Drawn afresh for each position, so one template may appear several times, unlike the
      // random events above.
      const int drawn = random.Range(0, static_cast<int>(config->markTemplates.size()));
      place(config->markTemplates[static_cast<std::size_t>(drawn)], local);
    }
  }
}

void LevelManager::Initialize(glm::vec3 pos, int /*difficulty*/) {
  // Culls around the given position at once, without the movement test of the late update.
  RenderPos(pos);
  if (!isNewbie) return;
  auto game = GameManager::Current();
  if (Characters::Character* hero = game ? game->Player() : nullptr) {
    hero->Attributes().AddBonus(Models::Enums::AttributeType::NumOfRevive, NewbieRevives);
  }
}

void LevelManager::OnLateUpdate() {
  auto game = GameManager::Current();
  Characters::Character* hero = Engine::IsLive(game) ? game->Player() : nullptr;
  if (!hero) return;
  const glm::vec3 position = hero->Position();
  // Compares x and y only. From (0, 0) a hero at (5, 6) is about 7.8 away and nothing happens; at
  // (6, 6) it is about 8.5 and the box moves. The threshold must stay well below 17, half the box
  // width, or the hero could walk out of the active area before it follows.
  if (glm::distance(glm::vec2(position), glm::vec2(_lastPos)) < JitterRadius) return;
  RenderPos(position);
}

Engine::Entity* LevelManager::Group(Engine::Ref<Engine::Entity>& cache, const char* name) {
  // A dead or empty reference is looked up again by name, so a group that was missing or replaced
  // is found on a later call.
  if (!Engine::IsLive(cache)) {
    Engine::Entity* found = GetEntity().Find(name);
    cache = found ? Engine::Ref<Engine::Entity>(found) : Engine::Ref<Engine::Entity>();
  }
  return cache.TryGet();
}

void LevelManager::RenderPos(glm::vec3 pos) {
  // Recorded here rather than in the late update, so a direct call also moves the centre the next
  // distance is measured from.
  _lastPos = pos;
  if (Engine::Entity* objects = Group(_objectsTransform, "Objects")) {
    for (Engine::Entity* child : objects->Children()) Cull(*child, pos);
  }
  if (Engine::Entity* enemies = Group(_enemiesTransform, "Enemies")) {
    for (Engine::Entity* group : enemies->Children()) {
      // Goes one level deeper than the other two passes: the enemies are switched one by one and
      // the group's own state is left untouched.
      for (Engine::Entity* enemy : group->Children()) Cull(*enemy, pos);
    }
  }
  if (Engine::Entity* dynamic = Group(_dynObjectsTransform, "DynamicObjects")) {
    for (Engine::Entity* child : dynamic->Children()) Cull(*child, pos);
  }
}

Engine::Entity* LevelManager::NearestOf(const std::vector<Engine::Entity*>& groups, const std::vector<int>* enemyIds) {
  auto game = GameManager::Current();
  Characters::Character* hero = Engine::IsLive(game) ? game->Player() : nullptr;
  // Without a hero, distances are measured from the origin, so a search can still give an enemy.
  const glm::vec2 from = hero ? glm::vec2(hero->Position()) : glm::vec2(0.0f);
  Engine::Entity* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Engine::Entity* group : groups) {
    for (Engine::Entity* enemy : group->Children()) {
      if (enemy->IsDestroyed()) continue;
      auto* character = enemy->GetComponent<Characters::Character>();
      if (!character) continue;
      // A null list means no filter, while an empty one matches nobody.
      if (enemyIds && std::find(enemyIds->begin(), enemyIds->end(), character->Id()) == enemyIds->end()) continue;
      const float distance = glm::distance(from, glm::vec2(enemy->Position()));
      // The strict comparison keeps the earlier enemy on a tie.
      if (!best || distance < bestDistance) {
        best = enemy;
        bestDistance = distance;
      }
    }
  }
  return best;
}

Engine::Entity* LevelManager::GetNearestEnemyPos(const std::vector<int>& enemyIds) {
  Engine::Entity* enemies = Group(_enemiesTransform, "Enemies");
  if (!enemies) return nullptr;
  return NearestOf(enemies->Children(), &enemyIds);
}

Engine::Entity* LevelManager::GetNearestEnemyPosInSwarm(int swarmId) {
  Engine::Entity* enemies = Group(_enemiesTransform, "Enemies");
  if (!enemies) return nullptr;
  std::vector<Engine::Entity*> groups;
  for (Engine::Entity* group : enemies->Children()) {
    // Groups sharing the id are searched together; if none has it, the empty list makes the result
    // null.
    if (auto* swarm = group->GetComponent<Components::Swarm>(); swarm && swarm->id == swarmId) groups.push_back(group);
  }
  return NearestOf(groups, nullptr);
}

}  // namespace Managers
