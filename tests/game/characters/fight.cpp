/*
 * Sets up a fight with the GUI and a referee that listens on the event bus, and gives tests the
 * means to steer and read it. The referee stamps state changes and spent charges with the world's
 * time, and tests ask it afterwards when something happened. It lives in the world, so a restart
 * has to furnish the new world again.
 */
#include "tests/game/characters/fight.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/scene/world.h"
#include "game/characters/body/character_model.h"
#include "game/characters/core/session_link.h"

namespace CharacterTests {

using Characters::MovementStates;
using Models::Enums::AttributeType;

void Referee::OnEvent(const Zorvek::Runtime::Managers::EventSender&, const Tools::StateChangeEvent<MovementStates>& e) {
  // The target is kept as a bare address, which TimesOf compares but never follows.
  states.push_back({e.Target.Raw(), e.CurrentState, GetWorld().Time().Time()});
}

void Referee::OnEvent(const Zorvek::Runtime::Managers::EventSender&,
                      const Managers::Roguelikes::Buffs::ChargeCancelEventArgs&) {
  chargesSpent.push_back(GetWorld().Time().Time());
}

std::vector<double> Referee::TimesOf(const Engine::Entity& target, MovementStates state) const {
  std::vector<double> out;
  for (const Announced& a : states) {
    if (a.target == &target && a.state == state) out.push_back(a.time);
  }
  return out;
}

void Fight::SetUp() {
  Range::SetUp();
  Furnish();
}

void Fight::Restart() {
  RestartAt(kFrame);
  // The hits belong to the fixture and would survive the restart; the referee's records start
  // empty with the new referee.
  hits.clear();
  Furnish();
}

void Fight::Furnish() {
  WorldSystems systems;
  systems.ui = true;
  Assemble(std::move(systems));
  Catalogue().InstantiateNow("Assets/Arts/Components/GUI/GUI.prefab");
  // Must exist before the two subscriptions below, which take it as the listener.
  _referee = &World().CreateEntity("Referee").AddComponent<Referee>();
  Bus().Subscribe<Tools::StateChangeEvent<MovementStates>>(*_referee);
  Bus().Subscribe<Managers::Roguelikes::Buffs::ChargeCancelEventArgs>(*_referee);
}

void Fight::TearDown() {
  // The joystick is static, so a direction still held would carry over into the next test.
  Characters::SessionLink::SetMovement({0, 0});
  Range::TearDown();
}

Characters::Character& Fight::Hero(glm::vec2 at) { return Spawn(kHero, at); }

// The direction stays held after the time has run, until it is released or the test ends.
void Fight::HoldJoystick(glm::vec2 direction, double seconds) {
  Characters::SessionLink::SetMovement(direction);
  RunSeconds(seconds);
}

void Fight::ReleaseJoystick() { Characters::SessionLink::SetMovement({0, 0}); }

std::vector<const Components::DamageItem*> Fight::Numbers() {
  std::vector<const Components::DamageItem*> shown;
  for (const Components::DamageItem* item : World().FindAll<Components::DamageItem>()) {
    if (item->GetEntity().ActiveInHierarchy()) shown.push_back(item);
  }
  return shown;
}

// Empty without a model, a skeleton or an animation on track 0.
std::string Fight::Playing(Characters::Character& c) {
  Engine::SkeletonAnimation* skeleton = c.Model() ? c.Model()->Skeleton() : nullptr;
  if (!skeleton) return {};
  const Engine::AnimationEntry entry = skeleton->Current(0);
  return entry ? entry.Name() : std::string();
}

std::shared_ptr<Characters::CharacterAttributes> Fight::Striker(float attackPower) {
  auto attrs = std::make_shared<Characters::CharacterAttributes>();
  attrs->Get(AttributeType::AttackPower).BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", attackPower);
  return attrs;
}

}  // namespace CharacterTests
