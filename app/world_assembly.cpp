#include "world_assembly.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "demo_components.h"
#include "demo_form.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/behaviour/behaviour_system.h"
#include "engine/content/asset_catalogue.h"
#include "engine/dialogue/runner.h"
#include "engine/graphics/effects_system.h"
#include "engine/graphics/graphics_fields.h"
#include "engine/navigation/register_navigation_types.h"
#include "engine/physics/physics.h"
#include "engine/physics/register_physics_types.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/input_script.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/ui_system.h"
#include "framework/services/register_types.h"
#include "game/register_types.h"

WorldSystems WorldSystems::Program(bool headless) {
  WorldSystems systems;
  systems.audio.emplace();
  if (headless) systems.audio->output = Engine::AudioEngineOptions::Output::Buffer;
  systems.store.emplace();
  systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
  systems.renderer.emplace();
  systems.renderer->window.headless = headless;
  systems.ui = true;
  systems.behaviour = true;
  systems.physics = true;
  systems.navigation.emplace();
  systems.animation = true;
  return systems;
}

WorldSystems WorldSystems::Offscreen(std::filesystem::path bakedDir, bool ui) {
  WorldSystems systems;
  systems.renderer.emplace();
  systems.renderer->window.headless = true;
  systems.renderer->bakedDir = std::move(bakedDir);
  systems.ui = ui;
  return systems;
}

void RegisterAllTypes() {
  Engine::RegisterGraphicsTypes();
  Engine::RegisterPhysicsTypes();
  Engine::RegisterNavigationTypes();
  Engine::RegisterUiTypes();
  Engine::RegisterBehaviourTypes();
  Engine::RegisterAnimationTypes();
  Engine::Dialogue::RegisterDialogueTypes();
  Zorvek::Runtime::Managers::RegisterTypes();
  Game::RegisterTypes();
  Demo::RegisterTypes();
  Demo::RegisterFormTypes();
}

namespace {

/// Gives each system its place in the frame's order by the line it is added on, present or not, so a
/// world assembled in pieces (a test fixture adds the renderer before the interface) runs its systems in
/// the same order as one assembled at once.
class Assembler {
 public:
  explicit Assembler(Engine::World& world) : _world(world) {}

  template <typename Make>
  auto* Add(bool wanted, const Make& make) {
    const int place = _place++;
    using System = typename decltype(make())::element_type;
    if (!wanted) return static_cast<System*>(nullptr);
    if (_world.GetSystem<System>()) {
      throw std::logic_error(std::string("the world already has its ") + typeid(System).name());
    }
    return &_world.AddSystemAt(place, make());
  }

 private:
  Engine::World& _world;
  int _place = 0;
};

}  // namespace

void AssembleWorld(Engine::World& world, WorldSystems systems) {
  using std::make_unique;
  RegisterAllTypes();
  Assembler add(world);
  // The frame systems, one line each. At every step of a frame the world calls them in the order of
  // these lines (docs/frame.md lists which step each one works in).
  //
  // Sound: mixes the frame's worth of every playing source at the end of the frame (headless runs).
  add.Add(systems.audio.has_value(), [&] { return make_unique<Engine::AudioEngine>(*systems.audio); });
  // Purchases and compliance answers are delivered at input time, before the starts and updates.
  add.Add(systems.store.has_value(), [&] { return make_unique<Engine::StorePlatform>(std::move(*systems.store)); });
  // Loads asked for in an earlier frame finish at input time, so what they make starts in this frame.
  auto* assets = add.Add(systems.assetsRoot.has_value(),
                         [&] { return make_unique<Engine::AssetCatalogue>(world, *systems.assetsRoot); });
  // Scripted input goes into the window's queue before the renderer pumps it, so it arrives as a player's
  // taps and typing would.
  add.Add(systems.inputScript.has_value(),
          [&] { return make_unique<Engine::InputScript>(*systems.inputScript, systems.inputScriptName); });
  // Physics steps its bodies in step 3, after the components' OnPhysicsStep, then sends the contact hooks.
  add.Add(systems.physics, [] { return make_unique<Engine::Physics>(); });
  // Navigation takes no part in the frame: it bakes on the first query and answers queries.
  add.Add(systems.navigation.has_value(),
          [&] { return make_unique<Engine::Navigation>(world, std::move(*systems.navigation)); });
  // The window: pumps its events into the world's input, moves follow cameras before the late updates,
  // and draws the cameras' views, then the interface over them.
  add.Add(systems.renderer.has_value(), [&] { return make_unique<Engine::Renderer>(std::move(*systems.renderer)); });
  // The interface: delivers the pumped pointer and text input, and lays out after the late updates.
  add.Add(systems.ui, [] { return make_unique<Engine::UiSystem>(); });
  // Trees tick after the updates and routines, before the tweens, with the scaled frame time.
  add.Add(systems.behaviour, [] { return make_unique<Engine::BehaviourSystem>(); });
  // Tweens step after the updates and routines, so a tweened value is laid out and drawn in its frame.
  add.Add(systems.ui, [] { return make_unique<Engine::TweenSystem>(); });
  // Skeletons, then particles and trails, step last in the fourth step, so what the frame's code set on
  // them (an animation, a bone's rotation, a play) shows in the frame it was set.
  add.Add(systems.animation, [] { return make_unique<Engine::AnimationSystem>(); });
  add.Add(systems.animation, [] { return make_unique<Engine::EffectsSystem>(); });

  if (assets && !systems.bakedSounds.empty()) Engine::AddAudioClipLoader(*assets, systems.bakedSounds);
  if (assets && systems.behaviour) Engine::AddBehaviourTreeLoader(*assets);
  // Skeleton files load wherever both are present, whichever piece of the world came first.
  auto* catalogue = world.GetSystem<Engine::AssetCatalogue>();
  if (catalogue && world.GetSystem<Engine::AnimationSystem>()) Engine::AddSkeletonLoader(*catalogue);
  auto* renderer = world.GetSystem<Engine::Renderer>();
  auto* ui = world.GetSystem<Engine::UiSystem>();
  if (renderer && ui) renderer->SetOverlay(ui);
  // Bodies are drawn where physics interpolates them between its steps.
  auto* physics = world.GetSystem<Engine::Physics>();
  if (renderer && physics) renderer->SetPoseSource(physics);
}
