#pragma once

#include <span>
#include <vector>

#include "engine/dialogue/commands.h"
#include "engine/dialogue/variables.h"

namespace Game {

/// One command the game's scripts may call: its name, its arguments' types, and whether the script waits
/// for it (it opens a screen that must close first).
struct DialogueCommandSignature {
  const char* name;
  std::vector<Engine::Dialogue::ArgumentType> parameters;
  bool waiting;
};

/// The game's dialogue commands, in the order they are registered.
std::span<const DialogueCommandSignature> DialogueCommandSignatures();

/// Declares the game's commands without their bodies, for checking the scripts where the game does not run.
void DeclareDialogueCommands(Engine::Dialogue::Commands& commands);

/// Declares the variables the game writes for its scripts: "$nickname" (string), "$is_unlock" (bool),
/// "$anchor_id", "$statue_dialogue", "$need_coins" and "$coins" (numbers).
void DeclareDialogueVariables(Engine::Dialogue::Variables& variables);

}  // namespace Game
