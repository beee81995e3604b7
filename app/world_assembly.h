#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/graphics/renderer.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/world.h"
#include "engine/store/store_platform.h"

/// The systems a world is assembled with, each with what it is made from. A system left empty is left
/// out (a test of the interface needs no sound); the order in which the present ones run never changes.
struct WorldSystems {
  /// Scripted taps and typing (`--input`, a test's Play).
  std::optional<std::string> inputScript;
  /// Where the script's errors say they come from.
  std::string inputScriptName = "input script";
  std::optional<Engine::AudioEngineOptions> audio;
  /// The store platform; its kit may be empty (the platform then makes the desktop one).
  std::optional<std::unique_ptr<Engine::StoreKit>> store;
  /// The folder holding Assets/, read by the asset catalogue.
  std::optional<std::filesystem::path> assetsRoot;
  /// Where baked sounds are found (the build tree); empty: sounds are not loaded from files.
  std::filesystem::path bakedSounds;
  std::optional<Engine::RendererOptions> renderer;
  /// The interface (pointer input, layout, forms) and tweens.
  bool ui = false;
  /// Behaviour trees: their runner ticks and their files load by address.
  bool behaviour = false;
  /// Rigid bodies and colliders: stepped in step 3 of the frame, drawn interpolated by the renderer.
  bool physics = false;
  /// Walkable areas of the levels that ask for them, and path queries on them.
  std::optional<Engine::NavigationOptions> navigation;
  /// Skeletons, particle systems and trails: they step each frame, and skeleton files load by address.
  bool animation = false;

  /// Everything the program runs with, headless or not, over the game's own Assets/.
  static WorldSystems Program(bool headless);
  /// Only drawing, offscreen, with the baked art in `bakedDir`, and the interface when asked.
  static WorldSystems Offscreen(std::filesystem::path bakedDir, bool ui = false);
};

/// Registers every component type the program can load, from the engine's to the game's; safe to call
/// more than once. The program and the content checker both call it.
void RegisterAllTypes();

/// Registers every type, then adds the systems to the world in the one order the frame runs them in.
/// The program, the test fixtures and the benchmarks all assemble their worlds here.
void AssembleWorld(Engine::World& world, WorldSystems systems);
