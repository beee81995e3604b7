#pragma once

namespace Models::Constants {

/// The engine's sorting-layer ids of the layers the game draws on, looked up by name once.
class SortingLayers final {
 public:
  SortingLayers() = delete;

  static const int Bottom;
  static const int Default;
  static const int Objects;
  static const int ObjectsFront;
  static const int Foreground;
  static const int UI;
};

}  // namespace Models::Constants
