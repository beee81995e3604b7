#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/scene/world.h"
#include "world_assembly.h"

namespace Testing {

/// One captured log line.
struct LogLine {
  Engine::LogType type;
  std::string text;
};

/// Captures the engine log while it lives and fails the test on any error, assert or exception line that
/// the test did not say it expects.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;

  /// Says that one line of this type containing `text` will come; it is then no failure.
  void Expect(Engine::LogType type, std::string text);
  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(Engine::LogType type, std::string_view text) const;
  /// Reports unexpected failure lines and expected lines that never came.
  void Check();

 private:
  int _sink = 0;
  std::vector<LogLine> _lines;
  std::vector<LogLine> _expected;
};

/// Runs the real engine frame by frame, faster than real time, with a fixed seed, a manual clock and a
/// frame of 1/60 s.
class WorldFixture : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  Engine::World& World() { return *_world; }
  Engine::ManualClock& Clock() { return *_clock; }
  LogCapture& Logs() { return _logs; }
  void ExpectLog(Engine::LogType type, std::string text) { _logs.Expect(type, std::move(text)); }

  /// Adds systems to the world through the program's own assembly, each at its place in the frame's order.
  void Assemble(WorldSystems systems) { AssembleWorld(*_world, std::move(systems)); }
  /// Adds the asset catalogue over the folder holding Assets/ (the game's own unless told).
  Engine::AssetCatalogue& UseAssets(std::filesystem::path root = Engine::AssetCatalogue::SourceRoot());
  /// Adds what steps skeletons, particle systems and trails each frame.
  void UseAnimation();

  void RunFrames(int frames);
  void RunSeconds(double seconds);
  /// Runs until the predicate holds, checked after each frame; fails the test after `limitSeconds`.
  bool RunUntil(const std::function<bool()>& predicate, double limitSeconds = 30);

 protected:
  void SetUp() override;
  void TearDown() override;
  /// Makes the world again, for tests that compare two runs.
  void ResetWorld(std::uint64_t seed = 1);
  /// Called by ResetWorld before each world is made, to hand it more (a device, for one).
  virtual void ConfigureWorld(Engine::WorldOptions& options) {}

 private:
  LogCapture _logs;
  Engine::ManualClock* _clock = nullptr;
  std::unique_ptr<Engine::World> _world;
};

}  // namespace Testing
