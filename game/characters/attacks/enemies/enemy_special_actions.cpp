/*
 * Carries out the attacks that do their work inside the phases: lightning, a dash, a summoned wolf
 * and a poison spray. Their phases clone templates or use another ability, and the classes that
 * spawn objects keep weak references to them for removal later. Removal happens at the end of a
 * phase for the lightning, on request for the wolves, and through a guard or a cancel for the
 * spray. The small helpers at the top turn a missing audio service, session or template into a
 * null or a silent skip, which callers must expect.
 */
#include "game/characters/attacks/enemies/enemy_special_actions.h"

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "framework/services/audio_manager.h"
#include "game/characters/abilities/ability_dash.h"
#include "game/characters/body/character_model.h"
#include "game/characters/bullets/bullet_kinds.h"
#include "game/characters/combat/i_attackable.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tools/navigation_helper.h"
#include "game/progression/games/game_manager.h"
#include "game/views/effects/lightning_efx.h"
#include "game/views/other_objects.h"

namespace Characters {
namespace {

void PlaySfx(const std::string& clip) {
  auto* audio = Managers::GameEntry::Audio();
  if (audio && !clip.empty()) Tools::AudioExtensions::PlaySound(*audio, clip);
}

Character* Hero() {
  const Managers::GameManager* session = Managers::GameManager::Current().TryGet();
  return session ? session->Player() : nullptr;
}

// Returns null for an empty template reference or when the world has no catalogue; callers test
// the result before they use it.
Engine::Entity* Clone(Engine::World& world, const Engine::AssetRef<Engine::Template>& sample, Engine::Entity* parent) {
  auto* catalogue = world.GetSystem<Engine::AssetCatalogue>();
  if (sample.IsEmpty() || !catalogue) return nullptr;
  return &catalogue->InstantiateNow(sample.Address(), parent);
}

}  // namespace

// The shaman.

void ActionLightningStrike::Describe(Engine::Fields<ActionLightningStrike>& fields) {
  fields.Add("sampleEfx", &ActionLightningStrike::sampleEfx)
      .Add("sfx", &ActionLightningStrike::sfx)
      .Add("strikeAmount", &ActionLightningStrike::strikeAmount)
      .Add("efxRotate", &ActionLightningStrike::efxRotate);
}

std::vector<AttackAction::Phase> ActionLightningStrike::GetWholeActions() {
  return {[this] { return Cast(); }, [this] { return Strike(); }};
}

Engine::Routine ActionLightningStrike::Cast() {
  // Opens a new attack for damage; without this reset, a hit in one cast would block the hits of
  // all later casts.
  _isHit = false;
  LightningStrike();
  if (Engine::Entity* efx = efxRotate.TryGet()) efx->SetActive(true);
  co_await WaitActionEnd("npc/enemy_WuZhu/attack1", 1.5f);
}

Engine::Routine ActionLightningStrike::Strike() {
  // Arms the bolts placed by the cast phase, so that phase has to run first. A bolt that has
  // disappeared in the meantime is passed over.
  for (const auto& bolt : _lightningList) {
    if (Components::LightningEfx* live = bolt.TryGet()) live->SetReady(true);
  }
  co_await WaitActionEnd("npc/enemy_WuZhu/attack2", -1);
  // The bolts stay for one more second after the gesture ends, and only then are they removed.
  co_await Engine::WaitSeconds(1);
  Clear();
}

// Scatters the bolts around the shaman's own position, not the hero's. The first clone that cannot
// be made, or that lacks the bolt component, ends the loop, since the same template would serve
// the remaining ones; bolts already placed stay in the list.
void ActionLightningStrike::LightningStrike() {
  const glm::vec3 centre = GetEntity().Position();
  PlaySfx(sfx);
  for (int i = 0; i < strikeAmount; ++i) {
    const glm::vec2 p = Tools::NavigationHelper::RandomCallPosition({centre.x, centre.y}, kRadius);
    Engine::Entity* clone = Clone(GetWorld(), sampleEfx, Components::OtherObjects::Node());
    if (!clone) return;
    auto* bolt = clone->GetComponent<Components::LightningEfx>();
    if (!bolt) {
      clone->Destroy();
      return;
    }
    // The bolt is an object of its own and may outlive this action, so the callback holds a weak
    // reference rather than a bare pointer.
    bolt->OnHitAction = [self = Engine::Ref<ActionLightningStrike>(this)] {
      if (ActionLightningStrike* action = self.TryGet()) action->OnHit();
    };
    clone->SetPosition({p, 0});
    _lightningList.emplace_back(bolt);
  }
}

// However many bolts report a hit, only the first report after a cast gets past the flag. The flag
// is set before the hero and the shaman are looked up, so a report that finds either missing still
// uses up the attack's one hit.
void ActionLightningStrike::OnHit() {
  if (_isHit) return;
  _isHit = true;
  Character* hero = Hero();
  const Character* shaman = Attacker();
  if (!hero || !shaman) return;
  // Damage goes to the first attackable component only; the return keeps a hero with several of
  // them from being hurt more than once.
  for (Engine::Component* component : hero->GetEntity().Components()) {
    if (auto* attackable = dynamic_cast<IAttackable*>(component)) {
      attackable->TakeDamage(glm::vec3(0.0f), hero->Position(), shaman->SharedAttributes(), 1);
      return;
    }
  }
}

// Empties the list from the back, whether or not a bolt still lives, so calling it again or on an
// empty list does no harm.
void ActionLightningStrike::Clear() {
  if (Engine::Entity* efx = efxRotate.TryGet()) efx->SetActive(false);
  while (!_lightningList.empty()) {
    if (Components::LightningEfx* bolt = _lightningList.back().TryGet(); bolt && !bolt->IsDestroyed())
      bolt->GetEntity().Destroy();
    _lightningList.pop_back();
  }
}

// The wolf.

std::vector<AttackAction::Phase> ActionSwoop::GetWholeActions() {
  return {[this] { return Crouch(); }, [this] { return Swoop(); }};
}

Engine::Routine ActionSwoop::Crouch() {
  UpdateAction("skill01", -1);
  PlaySfx(sfx);
  // The crouch animation was started without waiting, so this aim sets the length of the phase,
  // and its last angle becomes the direction of the dash.
  co_await AimFor(1.5f, false);
}

Engine::Routine ActionSwoop::Swoop() {
  Character* wolf = Attacker();
  AbilityDash* dash = wolf ? wolf->FindAbility<AbilityDash>() : nullptr;
  // A wolf without the dash ability ends the phase here, before its animation is changed.
  if (!dash) co_return;
  if (CharacterModel* model = wolf->Model()) model->UpdateAnimation("walk", true);
  co_await dash->WaitDash(Angle());
}

// The wolf king.

void ActionWolfKingCall::Describe(Engine::Fields<ActionWolfKingCall>& fields) {
  fields.Add("sampleWolf", &ActionWolfKingCall::sampleWolf).Add("sfx", &ActionWolfKingCall::sfx);
}

std::vector<AttackAction::Phase> ActionWolfKingCall::GetWholeActions() {
  return {[this] { return Howl(); }, [this] { return Summon(); }};
}

Engine::Routine ActionWolfKingCall::PlayAudioDelay() {
  co_await Engine::WaitSeconds(1);
  PlaySfx(sfx);
}

Engine::Routine ActionWolfKingCall::Howl() {
  // Runs beside the animation. Waiting for it here instead would hold the howl's animation back by
  // a second.
  StartRoutine(PlayAudioDelay());
  co_await WaitActionEnd("skill02", -1);
}

// Finishes without waiting, as the new wolf acts by itself. If there is no hero, the search for a
// point starts from the king's own position.
Engine::Routine ActionWolfKingCall::Summon() {
  const glm::vec3 king = GetEntity().Position();
  const Character* hero = Hero();
  const glm::vec3 from = hero ? hero->Position() : king;
  const auto point = Tools::NavigationHelper::GenRandomReachAblePointAround(from, king, kRadius, 0);
  // No point near the king that the hero can reach: the wolf comes at the king's side, never at the origin.
  const glm::vec2 at = point ? *point : glm::vec2(king.x, king.y);
  Engine::Entity* clone = Clone(GetWorld(), sampleWolf, Components::OtherObjects::Node());
  if (!clone) co_return;
  clone->SetPosition({at, 0});
  clone->SetEulerAngles({0, 0, 0});
  auto* wolf = clone->GetComponent<Character>();
  if (!wolf) co_return;
  wolf->SetIsCalled(true);
  wolf->EnableAI(true);
  // Remembered so that the clean-up can find it; each successful call adds one wolf to those of
  // earlier attacks.
  _helperList.emplace_back(wolf);
}

// Wolves that are already gone are skipped, and the list is cleared so that the next fight starts
// with none.
void ActionWolfKingCall::CleanEffect() {
  for (const auto& helper : _helperList) {
    if (Character* wolf = helper.TryGet(); wolf && !wolf->IsDestroyed()) wolf->GetEntity().Destroy();
  }
  _helperList.clear();
}

// The flower demon.

void ActionSpurtAttack::Describe(Engine::Fields<ActionSpurtAttack>& fields) {
  fields.Add("samplePoison", &ActionSpurtAttack::samplePoison).Add("sfx", &ActionSpurtAttack::sfx);
}

std::vector<AttackAction::Phase> ActionSpurtAttack::GetWholeActions() {
  return {[this] { return Pause(1); }, [this] { return Spray(); }};
}

namespace {

/// Removes the spray however its attack ends.
class SprayGuard final {
 public:
  // The weak reference lets the guard outlive the action, in which case it does nothing.
  explicit SprayGuard(Engine::Ref<ActionSpurtAttack> action) : _action(std::move(action)) {}
  SprayGuard(const SprayGuard&) = delete;
  ~SprayGuard() {
    ActionSpurtAttack* action = _action.TryGet();
    if (action && !action->IsDestroyed() && !action->GetWorld().IsTearingDown()) action->DestroyPotion();
  }

 private:
  Engine::Ref<ActionSpurtAttack> _action;
};

}  // namespace

Engine::Routine ActionSpurtAttack::Spray() {
  PlaySfx(sfx);
  // A spray left from an attack before goes first.
  DestroyPotion();
  Engine::Entity* clone = Clone(GetWorld(), samplePoison, &GetEntity());
  if (!clone) co_return;
  // Recorded before the guard is made, because the guard removes whatever this field refers to
  // when the routine ends or is stopped.
  _poison = clone;
  const SprayGuard guard{Engine::Ref<ActionSpurtAttack>(this)};
  const Character* demon = Attacker();
  clone->SetPosition(demon ? demon->Position() : GetEntity().Position());
  // No phase of this attack takes a new aim, so the spray follows the angle set before it.
  if (auto* spray = clone->GetComponent<BulletPoison>()) spray->UpdateAngle(Angle());
  co_await WaitActionEnd("attack01", 2);
}

void ActionSpurtAttack::Cancel() {
  AttackAction::Cancel();
  DestroyPotion();
}

// Both the cancel and the guard may come here for the same spray. Clearing the reference makes the
// second call a no-op.
void ActionSpurtAttack::DestroyPotion() {
  if (Engine::Entity* poison = _poison.TryGet(); poison && !poison->IsDestroyed()) poison->Destroy();
  _poison = {};
}

}  // namespace Characters
