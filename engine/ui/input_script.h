#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/system.h"

namespace Engine {

/// Plays a file of timed input lines into the window's own event queue, so that taps, drags, holds and
/// typed or composed text reach the game exactly as a player's would (see docs/input-scripts.md). Add it
/// before the Renderer, whose event pump then takes the events in the same frame.
class InputScript final : public System {
 public:
  InputScript() = default;
  /// Reads a script whose times count from the first frame; throws std::invalid_argument naming the line
  /// it cannot read.
  explicit InputScript(std::string_view script, std::string name = "input script") { Play(script, name); }
  static std::string ReadFile(const std::filesystem::path& path);

  /// Adds lines whose times count from now (the last frame's input step).
  void Play(std::string_view script, const std::string& name = "input script");

  void OnInput(World& world) override;
  /// Every line has been played.
  bool Done() const { return _next >= _events.size(); }
  /// Seconds of unscaled time from the first frame to the last event.
  double Length() const { return _events.empty() ? 0 : _events.back().time; }

 private:
  struct Event {
    enum class Kind { Down, Move, Up, Text, Compose, Key };
    double time = 0;
    Kind kind = Kind::Down;
    glm::vec2 at{0.0f};
    std::string text;
  };
  void Push(const Event& event, glm::vec2 screen) const;

  std::vector<Event> _events;
  std::size_t _next = 0;
  double _start = -1;
  double _now = 0;
};

}  // namespace Engine
