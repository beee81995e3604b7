/*
 * Gives every session test the same small world: configured map points, a recorder for the events
 * they check, and builders for a level and a play session. SetUp adds the points and the recorder;
 * a test then calls MakeLevel and, where it needs a hero, MakeSession. After a restart AddPoints
 * is called again if the rows or recorder are needed.
 */
#include "tests/game/progression/session/session_fixture.h"

#include "engine/scene/entity.h"
#include "framework/services/scene_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"

namespace SessionTests {

using Managers::Event::EventExtensions;
using Models::Configs::PositionType;

void SessionEvents::OnEnable() {
  EventExtensions::Subscribe<Games::GamePausedEventArgs>(*this);
  EventExtensions::Subscribe<Games::GameResumeEventArgs>(*this);
  EventExtensions::Subscribe<Managers::PositionShowEventArgs>(*this);
  EventExtensions::Subscribe<Managers::Quests::QuestEventArgs>(*this);
  EventExtensions::Subscribe<Managers::Levels::FightingStatusChangeEventArgs>(*this);
}

void Session::SetUp() {
  // Must come first, as AddPoints uses the configurations and the world.
  Record::SetUp();
  AddPoints();
}

void Session::AddPoints() {
  auto& configs = *Managers::GameEntry::Configs();
  // The running scene's own name ties the test points to it.
  configs.sceneConfigs.list.push_back({kTestScene, "试炼场", Managers::GameEntry::Scene()->CurrentSceneName()});
  auto& points = configs.positionConfigs.list;
  points.push_back({kNpc, PositionType::Npc, "铁匠", kTestScene, kAnchor});
  points.push_back({kAnchor, PositionType::Anchor, "石碑", kTestScene, 0});
  points.push_back({kFarAnchor, PositionType::Anchor, "远碑", kTestScene, 0});
  points.push_back({kSwarm, PositionType::Swarm, "山贼", kTestScene, kAnchor});
  // Filed under scene 1, so searches in the test scene skip it.
  points.push_back({kOtherScenePoint, PositionType::Anchor, "镇口", 1, 0});
  _heard = &World().CreateEntity("SessionEvents").AddComponent<SessionEvents>();
}

Managers::LevelManager& Session::MakeLevel(glm::vec3 initial) {
  _level = &World().CreateEntity("Level");
  _level->CreateChild("Objects");
  _level->CreateChild("Enemies").CreateChild("Group");
  Engine::Entity& start = _level->CreateChild("Start");
  start.SetPosition(initial);
  return Make<Managers::LevelManager>(
      *_level, [&](Managers::LevelManager& level) { level.initialPosition = Engine::Ref<Engine::Entity>(&start); });
}

Managers::GameManager& Session::MakeSession() {
  Engine::Entity& entity = World().CreateEntity("GameManager");
  auto& game = Make<Managers::GameManager>(entity, [](Managers::GameManager& g) {
    g.characterPrefab = Engine::AssetRef<Engine::Template>("Assets/Arts/Characters/Prefabs/Hero.prefab");
  });
  // The hero is looked for only after this first frame.
  RunFrames(1);
  return game;
}

}  // namespace SessionTests
