/*
 * Builds a world for each test, steps it by frames or by its unscaled time, and checks the
 * captured log once the world is gone. The log capture outlives the worlds, so lines from before
 * and after a ResetWorld are judged together at teardown.
 */
#include "tests/support/world_fixture.h"

#include <algorithm>

namespace Testing {

LogCapture::LogCapture() {
  // The sink holds `this`, so it has to be removed before the object goes, and the object must not
  // move meanwhile.
  _sink = Engine::Log::AddSink(
      [this](Engine::LogType type, std::string_view text) { _lines.push_back({type, std::string(text)}); });
}

LogCapture::~LogCapture() { Engine::Log::RemoveSink(_sink); }

void LogCapture::Expect(Engine::LogType type, std::string text) { _expected.push_back({type, std::move(text)}); }

bool LogCapture::Contains(Engine::LogType type, std::string_view text) const {
  return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    return line.type == type && line.text.find(text) != std::string::npos;
  });
}

void LogCapture::Check() {
  // Works on a copy from which each match is struck off, so one expectation covers one line: an
  // error logged twice has to be expected twice. Matching is by type and substring, and the
  // earliest fitting expectation is used up.
  auto expected = _expected;
  for (const LogLine& line : _lines) {
    auto match = std::find_if(expected.begin(), expected.end(), [&](const LogLine& e) {
      return e.type == line.type && line.text.find(e.text) != std::string::npos;
    });
    if (match != expected.end()) {
      expected.erase(match);
      continue;
    }
    if (line.type == Engine::LogType::Error || line.type == Engine::LogType::Assert ||
        line.type == Engine::LogType::Exception) {
      ADD_FAILURE() << "unexpected " << Engine::LogTypeName(line.type) << " line: " << line.text;
    }
  }
  for (const LogLine& missing : expected) {
    ADD_FAILURE() << "expected " << Engine::LogTypeName(missing.type) << " line never came: " << missing.text;
  }
  _expected.clear();
  _lines.clear();
}

void WorldFixture::SetUp() { ResetWorld(); }

void WorldFixture::ResetWorld(std::uint64_t seed) {
  // The old world goes first, so two worlds never exist side by side.
  _world.reset();
  auto options = Engine::WorldOptions::FixedStep(kFrame, seed);
  // Taken before `options` is moved into the world. The cast relies on FixedStep supplying a
  // ManualClock, and a ConfigureWorld that replaced the clock would leave `_clock` pointing at the
  // old one.
  _clock = static_cast<Engine::ManualClock*>(options.clock.get());
  ConfigureWorld(options);
  _world = std::make_unique<Engine::World>(std::move(options));
}

void WorldFixture::TearDown() {
  // Destroyed before the check, so that lines logged during destruction count too.
  _world.reset();
  _logs.Check();
}

Engine::AssetCatalogue& WorldFixture::UseAssets(std::filesystem::path root) {
  WorldSystems systems;
  systems.assetsRoot = std::move(root);
  Assemble(std::move(systems));
  return *_world->GetSystem<Engine::AssetCatalogue>();
}

void WorldFixture::UseAnimation() {
  WorldSystems systems;
  systems.animation = true;
  Assemble(std::move(systems));
}

void WorldFixture::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) _world->Frame();
}

void WorldFixture::RunSeconds(double seconds) {
  // The small slack absorbs rounding in the summed frame times: 0.5 s is 30 frames, and a sum a
  // hair below 0.5 would otherwise cost a 31st.
  const double end = _world->Time().UnscaledTime() + seconds - 1e-9;
  while (_world->Time().UnscaledTime() < end) _world->Frame();
}

bool WorldFixture::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
  const double end = _world->Time().UnscaledTime() + limitSeconds;
  // Tested before the first frame, so a condition that already holds runs none, and once more at
  // the limit before failing.
  while (!predicate()) {
    if (_world->Time().UnscaledTime() >= end) {
      ADD_FAILURE() << "the condition did not hold within " << limitSeconds << " s";
      return false;
    }
    _world->Frame();
  }
  return true;
}

}  // namespace Testing
