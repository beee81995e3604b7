#pragma once

namespace Models::Constants {

/// The object tags the game compares: trigger zones, traps and pick-ups test what enters them.
struct Tags {
  static constexpr const char* Player = "Player";
  static constexpr const char* Enemy = "Enemy";
  static constexpr const char* Npc = "NPC";
  static constexpr const char* Box = "Box";
};

/// Skin names the code asks for.
struct Skins {
  /// The weapon skin shown when no weapon is worn.
  static constexpr const char* EmptyHand = "Weapon/0";
};

}  // namespace Models::Constants
