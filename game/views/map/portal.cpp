#include "game/views/map/portal.h"

#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "game/foundation/events/event_extensions.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/quests/quest_event_args.h"

namespace Components {

using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

void Portal::OnTriggerExit(Engine::Collider& other) { _visitors.Exit(other); }

void Portal::OnTriggerEnter(Engine::Collider& other) {
  // The hero's feet and its hitbox are one walk-in: one teleport, not a second load behind the first.
  if (!_visitors.Enter(other) || !other.GetEntity().CompareTag("Player")) return;
  if (auto game = Managers::GameManager::Current(); Engine::IsLive(game)) game->Teleport(targetPosId);
  if (auto* bus = Managers::Event::EventExtensions::FindBus()) {
    bus->Trigger(EventSender(this), Managers::Quests::QuestEventArgs{Managers::Quests::EventType::EnterArea, id, {}},
                 TriggerMode::RightNow);
  }
}

}  // namespace Components
