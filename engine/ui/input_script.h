#pragma once

#include <cstdint>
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
  /// Limits that keep a hostile script to bounded time and memory: a line's time, a hold's or a drag's
  /// length (a drag makes 60 moves a second), the events waiting to play and the file's size.
  static constexpr double kLongestScript = 3600;
  static constexpr double kLongestGesture = 60;
  static constexpr std::size_t kMostEvents = 100000;
  static constexpr std::uintmax_t kLargestFile = 4 * 1024 * 1024;

  InputScript() = default;
  /// Reads a script whose times count from the first frame; throws std::invalid_argument naming the line
  /// it cannot read or whose value is out of range, and text that is not UTF-8.
  explicit InputScript(std::string_view script, std::string name = "input script") { Play(script, name); }
  /// The file's text; throws std::invalid_argument for a path that is no regular file (a folder), a file
  /// over kLargestFile or one that cannot be read.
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
