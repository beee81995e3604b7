#pragma once

namespace Engine {

/// The bake's fixed settings. A change of any of them, or of how the bake works, raises `kVersion`, so that
/// meshes cached by an older bake are baked again.
struct NavigationBakeSettings {
  static constexpr unsigned kVersion = 1;
  /// The side of the bake's grid cells in world units: a wall is placed to within one cell.
  static constexpr float kCellSize = 0.05f;
  /// How wide a segment wall (an edge or a chain) blocks: wide enough to cover a cell whatever its angle.
  static constexpr float kSegmentThickness = 2.5f * kCellSize;
};

}  // namespace Engine
