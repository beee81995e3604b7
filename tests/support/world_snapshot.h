#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/world.h"

namespace Testing {

/// The whole state of a world as text, for comparing two runs: every loaded scene, and in it every entity's
/// path, active flag and world position, then the scene as content writes it (every authored field of
/// every component, references by id). Two runs of the same seed, step, data and input give the same text.
class WorldSnapshot {
 public:
  explicit WorldSnapshot(const Engine::World& world);

  const std::string& Text() const { return _text; }
  /// FNV-1a over the text.
  std::uint64_t Hash() const;
  /// The first line that differs from the other snapshot's, with its number; empty when none does.
  std::string FirstDifference(const WorldSnapshot& other) const;

 private:
  std::string _text;
};

}  // namespace Testing
