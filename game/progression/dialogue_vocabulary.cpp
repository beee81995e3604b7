/*
 * Keeps the script commands in one table and turns it into declarations, so names, argument types
 * and waiting flags come from a single place. DialogueCommandSignatures builds the table and
 * DeclareDialogueCommands passes each row to the registry it is given. DeclareDialogueVariables
 * works from its own fixed list and does not need the table.
 */
#include "game/progression/dialogue_vocabulary.h"

namespace Game {

namespace {
using enum Engine::Dialogue::ArgumentType;
}

std::span<const DialogueCommandSignature> DialogueCommandSignatures() {
  // Static storage keeps the vector alive after the return, so the span handed out stays valid; a
  // plain local would leave it dangling.
  static const std::vector<DialogueCommandSignature> signatures = {
      {"get_coins", {Int}, false},
      {"respect_success", {}, false},
      {"respect_completed", {}, false},
      {"change_max_health", {Int}, false},
      {"change_max_health_rate", {Float}, false},
      {"add_attr", {Int, Float}, false},
      {"add_attr_rate", {Int, Float}, false},
      {"add_items", {Int, Int}, false},
      {"trigger_quest_event", {String}, false},
      {"roguelike", {}, true},
      {"open_store", {}, false},
      {"sell_equip", {}, false},
      {"open_map", {Int}, true},
      {"restart_game", {}, true},
      {"block", {}, false},
      {"enumerator_call", {String}, true},
      {"teleport", {Int}, false},
  };
  return signatures;
}

void DeclareDialogueCommands(Engine::Dialogue::Commands& commands) {
  for (const DialogueCommandSignature& s : DialogueCommandSignatures())
    commands.Declare(s.name, s.parameters, s.waiting);
}

void DeclareDialogueVariables(Engine::Dialogue::Variables& variables) {
  using Engine::Dialogue::ValueType;
  variables.Declare("$nickname", ValueType::String);
  variables.Declare("$is_unlock", ValueType::Bool);
  variables.Declare("$anchor_id", ValueType::Number);
  variables.Declare("$statue_dialogue", ValueType::Number);
  variables.Declare("$need_coins", ValueType::Number);
  variables.Declare("$coins", ValueType::Number);
}

}  // namespace Game
