#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/asset_catalogue.h"
#include "framework/services/event_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/games/death_event_args.h"
#include "tests/support/world_fixture.h"

namespace CharacterTests {

inline constexpr const char* kHero = "Assets/Arts/Characters/Prefabs/Hero.prefab";
inline constexpr const char* kStrawTarget = "Assets/Arts/Characters/Prefabs/StrawTarget.prefab";
inline constexpr const char* kBandit = "Assets/Arts/Characters/Prefabs/Bandit.prefab";
inline constexpr int kStrawTargetId = 1001;
inline constexpr int kBanditId = 1002;

/// Writes down the announcements a test asks about, in the order they came.
class Witness final
    : public Engine::Component,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Games::Events::DeathEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Player::Events::AttrsChangedEventArgs> {
 public:
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Managers::Games::Events::DeathEventArgs& e) override;
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Managers::Player::Events::AttrsChangedEventArgs& e) override;

  struct Death {
    Engine::Ref<Characters::Character> character;
    std::string tag;
    bool aliveWhenHeard;
  };
  std::vector<Death> deaths;
  std::vector<Engine::Ref<Engine::Object>> attrsChanged;
};

/// A flat field without gravity on which the real characters stand, with the event bus and the shipped
/// configuration tables, run frame by frame.
class Arena : public Testing::WorldFixture {
 protected:
  void SetUp() override;
  void ConfigureWorld(Engine::WorldOptions& options) override;
  /// Makes the world again at another frame rate.
  void RestartAt(double frameSeconds);
  void Populate();
  /// More systems for a test's world (navigation, behaviour trees), added before the world is assembled.
  virtual void AddSystems(WorldSystems& systems) {}

  Characters::Character& Spawn(const std::string& address, glm::vec2 at);
  Managers::ConfigsManager& Configs() { return *_configs; }
  Zorvek::Runtime::Managers::EventManager& Bus() { return *_bus; }
  Witness& Witnessed() { return *_witness; }
  Engine::AssetCatalogue& Catalogue() { return *_catalogue; }

 private:
  std::optional<double> _frame;
  Engine::AssetCatalogue* _catalogue = nullptr;
  Zorvek::Runtime::Managers::EventManager* _bus = nullptr;
  Managers::ConfigsManager* _configs = nullptr;
  Witness* _witness = nullptr;
};

}  // namespace CharacterTests
