#pragma once

#include <any>
#include <cstdint>

#include "engine/content/enum_names.h"

namespace Managers::Quests {

/// What a quest step can wait for; the number an event of each kind carries is described beside it.
enum class EventType : std::int32_t {
  None = 0,
  /// ID: the map point of the talk spot.
  NpcTalk = 1,
  /// ID: the enemy's configuration id.
  KillEnemy = 2,
  /// ID: the map point of the trigger area or portal.
  EnterArea = 3,
  /// ExtraData: the ids of the items just added.
  ReceiveItem = 4,
  FinishQuest = 5,
  /// ID: the swarm whose last enemy is gone.
  KillSwarm = 6,
  /// ExtraData: the event text of a dialogue script.
  WaitEvent = 7,
  SpecialShowRougeLike = 100,
};

/// One game event offered to the quests, raised on the event bus at once by the places that see it.
struct QuestEventArgs {
  EventType Type = EventType::None;
  int ID = 0;
  std::any ExtraData;
};

}  // namespace Managers::Quests

template <>
struct Engine::EnumNames<Managers::Quests::EventType> {
  using E = Managers::Quests::EventType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"None", E::None},           {"NpcTalk", E::NpcTalk},         {"KillEnemy", E::KillEnemy},
      {"EnterArea", E::EnterArea}, {"ReceiveItem", E::ReceiveItem}, {"FinishQuest", E::FinishQuest},
      {"KillSwarm", E::KillSwarm}, {"WaitEvent", E::WaitEvent},     {"SpecialShowRougeLike", E::SpecialShowRougeLike}};
};
