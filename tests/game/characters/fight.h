#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/characters/abilities/ability_aim.h"
#include "game/characters/abilities/ability_attack.h"
#include "game/characters/abilities/ability_attackable.h"
#include "game/characters/ai/player_ai.h"
#include "game/foundation/tools/state_machine.h"
#include "game/progression/roguelikes/buffs/charge_cancel_event_args.h"
#include "game/views/damage_item.h"
#include "tests/game/characters/range.h"

namespace CharacterTests {

/// Hears the movement-state announcements and the spent charges of a fight, with the game time of each.
class Referee final
    : public Engine::Component,
      public Zorvek::Runtime::Managers::IEventObserver<Tools::StateChangeEvent<Characters::MovementStates>>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Roguelikes::Buffs::ChargeCancelEventArgs> {
 public:
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Tools::StateChangeEvent<Characters::MovementStates>& e) override;
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Managers::Roguelikes::Buffs::ChargeCancelEventArgs& e) override;

  struct Announced {
    const Engine::Entity* target;
    Characters::MovementStates state;
    double time;
  };
  std::vector<Announced> states;
  std::vector<double> chargesSpent;

  /// The times at which the entity was announced as entering the state.
  std::vector<double> TimesOf(const Engine::Entity& target, Characters::MovementStates state) const;
};

/// The range with the interface for floating numbers and a referee: the real hero fights real enemies,
/// steered through the session's joystick.
class Fight : public Range {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  /// A new world at the test frame rate, furnished again.
  void Restart();
  /// The hero at a point, its auto-attack on.
  Characters::Character& Hero(glm::vec2 at = {0, 0});
  /// The joystick held in a direction for a while (zero releases it), frame by frame.
  void HoldJoystick(glm::vec2 direction, double seconds);
  void ReleaseJoystick();
  /// The numbers that float over the world now.
  std::vector<const Components::DamageItem*> Numbers();
  /// The name of what plays on track 0 of the character's body.
  static std::string Playing(Characters::Character& c);
  /// Attributes made for a hit: exactly this attack power, no critical hits, no knock-back.
  static std::shared_ptr<Characters::CharacterAttributes> Striker(float attackPower);

  static Characters::AbilityAim& AimOf(Characters::Character& c) { return *c.FindAbility<Characters::AbilityAim>(); }
  static Characters::AbilityAttack& AttackOf(Characters::Character& c) {
    return *c.FindAbility<Characters::AbilityAttack>();
  }
  static Characters::AbilityAttackable& AttackableOf(Characters::Character& c) {
    return *c.FindAbility<Characters::AbilityAttackable>();
  }
  static Characters::PlayerAI& AutoAttackOf(Characters::Character& c) {
    return *c.GetComponent<Characters::PlayerAI>();
  }
  Referee& Heard() { return *_referee; }

 private:
  void Furnish();

  Referee* _referee = nullptr;
};

}  // namespace CharacterTests
