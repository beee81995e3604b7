/*
 * Plays out a dropped reward: it hops out of the body, shows itself, then flies to the hero and
 * pays out on reaching him. Set stores the data and starts the Appear routine; that routine raises
 * the tracking flag as its last act, and only then does OnUpdate begin to move the pickup. On
 * arrival the flag is cleared before EarnReward runs, so later updates do not pay again.
 */
#include "game/views/items/bonus_item.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/entity.h"
#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "framework/core/reference_collector.h"
#include "game/characters/core/character.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/items/item_factory.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/player/player_manager.h"
#include "game/views/items/hop_path.h"

namespace Components {

using Managers::Games::Bonus::BonusItemType;

namespace {

Characters::Character* Hero() {
  auto game = Managers::GameManager::Current();
  return Engine::IsLive(game) ? game->Player() : nullptr;
}

}  // namespace

void BonusItem::OnWake() {
  auto* rc = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  if (!rc) return;
  _icon = Engine::Ref<Engine::SpriteRenderer>(rc->GetComponent<Engine::SpriteRenderer>("Icon"));
  _name = Engine::Ref<Engine::Text>(rc->GetComponent<Engine::Text>("Name"));
  _light = Engine::Ref<Engine::ParticleSystem>(rc->GetComponent<Engine::ParticleSystem>("Light"));
  _view = Engine::Ref<Engine::Entity>(rc->GetSceneObject("View"));
  _trail = Engine::Ref<Engine::Entity>(rc->GetSceneObject("Trail"));
}

void BonusItem::Set(BonusData item, glm::vec3 pos) {
  _item = std::move(item);
  if (Engine::SpriteRenderer* icon = _icon.TryGet()) {
    // The tables are read without a renderer: their sprites name the art, the renderer has its texture.
    auto* renderer = GetWorld().GetSystem<Engine::Renderer>();
    // A sprite that already has its texture is used as it is, and so is the table's sprite when
    // there is no renderer.
    icon->sprite =
        renderer && _item.Icon && !_item.Icon->texture ? renderer->GetSprite(_item.Icon->address) : _item.Icon;
  }
  if (Engine::Text* name = _name.TryGet()) name->SetText(_item.Text);
  StartRoutine(Appear(Engine::Ref<BonusItem>(this), pos));
}

Engine::Routine BonusItem::Appear(Engine::Ref<BonusItem> self, glm::vec3 pos) {
  // The view is inactive through both hops and returns only when the pickup has settled.
  if (Engine::Entity* view = self->_view.TryGet()) view->SetActive(false);
  Engine::Ref<Engine::Entity> body(&self->GetEntity());
  body->SetPosition(pos);
  Engine::Random& random = self->GetWorld().GetRandom();
  // Both offsets lie between 1 and 3, so the landing point is always up and to the right of the
  // body.
  const float ry = random.Range(1.0f, 3.0f);
  const float rx = random.Range(1.0f, 3.0f);
  // Out of the body, bending to the left of the way out...
  const glm::vec3 landing{pos.x + rx, pos.y + ry, pos.z};
  const glm::vec2 firstControl =
      HopPath::PointBeside(glm::vec2(pos), glm::vec2(landing), 0.6f, random.Range(-0.6f, -0.2f));
  co_await HopPath::Hop(body, firstControl, [landing] { return landing; }, 0.5f);
  co_await Engine::WaitSeconds(0.2);
  // ...and a short second hop, always half a unit further right.
  const glm::vec3 start = body->Position();
  const glm::vec3 settle{pos.x + rx + 0.5f, pos.y + ry, pos.z};
  // Half the distance (z included) to the left of the way.
  const float across = glm::length(glm::vec2(settle - start));
  // The division turns the full length into a multiple of the length in the plane. For a hop of
  // 0.5 along x with no change in z both are 0.5, which gives -0.5; a change in z makes the value
  // larger in size. The guard avoids dividing by zero when the hop covers no distance in the
  // plane.
  const float side = across > 0.00001f ? -0.5f * glm::length(settle - start) / across : 0.0f;
  const glm::vec2 secondControl = HopPath::PointBeside(glm::vec2(start), glm::vec2(settle), 0.6f, side);
  co_await HopPath::Hop(body, secondControl, [settle] { return settle; }, 0.3f);

  if (Engine::Entity* trail = self->_trail.TryGet()) trail->SetActive(false);
  if (Engine::ParticleSystem* light = self->_light.TryGet()) light->Play();
  if (Engine::Entity* view = self->_view.TryGet()) {
    view->SetActive(true);
    // Two yoyo loops of half a second move the view out and back. The tween is not awaited; its
    // one second runs alongside the wait below, so the motion is due to end as tracking starts.
    Engine::MoveLocalY(*view, 0.5f, 0.5f).SetEase(Engine::Ease::Linear).SetLoops(2, Engine::LoopType::Yoyo);
  }
  co_await Engine::WaitSeconds(1);
  self->_isTrack = true;
}

void BonusItem::OnUpdate() {
  if (!_isTrack) return;
  Characters::Character* hero = Hero();
  if (!hero) return;
  const glm::vec3 v = hero->GetEntity().Position() - GetEntity().Position();
  if (glm::length(v) <= kCollectDistance) {
    _isTrack = false;
    EarnReward();
    return;
  }
  // A zero offset does not reach normalize as long as kCollectDistance is not negative, because
  // the test above returns first. Scaling by the frame's time keeps the speed the same at every
  // frame rate.
  GetEntity().SetPosition(GetEntity().Position() + glm::normalize(v) * (kTrackSpeed * GetWorld().Time().DeltaTime()));
}

void BonusItem::EarnReward() {
  GetEntity().Destroy();
  auto* player = Managers::GameEntry::Player();
  switch (_item.Type) {
    case BonusItemType::Coins:
      if (player) player->AddItem(Models::ItemFactory::CreateCoinsItem(_item.Amount), false, true);
      break;
    case BonusItemType::EquipForgingMat:
      if (player)
        player->AddItem(Models::ItemFactory::CreateNonEquipmentItem(_item.ItemProtoId, _item.Amount), false, true);
      break;
    case BonusItemType::HpRegen:
      if (Characters::Character* hero = Hero()) {
        // The heal grows with the hero's current health, not its maximum; the pile's amount plays no part.
        const float amount =
            ((hero->CurrentHealth() - 600.0f) / 20.0f + 200.0f) * (1.0f + hero->Attributes().HealthRegen().Float());
        // At 600 health the base heal is exactly 200. A hero at 1000 health with a regeneration
        // value of 0.1 gets (400 / 20 + 200) * 1.1 = 242.
        hero->RestoreHealth(amount, false);
      }
      break;
  }
}

}  // namespace Components
