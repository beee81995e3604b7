/*
 * Enters an enemy group in the position registry while it lives and tells the quests when its
 * enemies are gone. Each enemy's destruction starts a routine that looks at the group a frame
 * later, and a flag shared by these routines lets one report through.
 */
#include "game/progression/levels/swarm.h"

#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/progression/quests/quest_event_args.h"

namespace Components {

using Zorvek::Runtime::Core::ZLog;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

void Swarm::OnWake() {
  PositionShowCtrlComponent::OnWake();
  auto* positions = Managers::GameEntry::Position();
  if (positions && !positions->Register(id, GetEntity().Position())) {
    ZLog::Error(fmt::format("[Swarm]Register failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

void Swarm::OnDestroy() {
  PositionShowCtrlComponent::OnDestroy();
  auto* positions = Managers::GameEntry::Position();
  if (positions && !positions->Unregister(id)) {
    ZLog::Error(fmt::format("[Swarm]Unregister failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

void Swarm::OnChildDestroy() {
  // Enemies destroyed along with the world are no kill, and a destroyed group must not start a
  // routine on itself.
  if (IsDestroyed() || GetWorld().IsTearingDown()) return;
  StartRoutine(CheckEnemyClear(Engine::Ref<Swarm>(this)));
}

Engine::Routine Swarm::CheckEnemyClear(Engine::Ref<Swarm> self) {
  // The destroyed enemy has left the group by the next frame.
  co_await Engine::WaitNextFrame();
  if (self->_reported) co_return;
  for (Engine::Entity* child : self->GetEntity().Children()) {
    // Only destruction counts, so an enemy that is merely inactive still keeps the group from
    // being reported.
    if (!child->IsDestroyed()) co_return;
  }
  // Several last enemies destroyed in one frame all find the group empty; only the first reports.
  self->_reported = true;
  // The flag is already set here, so without a bus the report is dropped and not tried again.
  if (auto* bus = Managers::Event::EventExtensions::FindBus()) {
    bus->Trigger(EventSender(self.TryGet()),
                 Managers::Quests::QuestEventArgs{Managers::Quests::EventType::KillSwarm, self->id, {}},
                 TriggerMode::RightNow);
  }
}

}  // namespace Components
