#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/effects_system.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/component_list.h"

namespace Engine {

class World;

/// A number of particles let out at once, `time` seconds into each pass of a system.
struct ParticleBurst {
  static void Describe(Fields<ParticleBurst>& fields);
  float time = 0;
  int count = 1;
};

/// Where particles are born and which way they fly: around a circle (outwards), in a cone about a
/// direction, or in a box (along the direction).
enum class ParticleShape { Circle, Cone, Box };
/// Particles move with their entity (Local), or stay where they were born (World).
enum class SimulationSpace { Local, World };

/// A particle effect: particles let out by bursts and a rate for `duration` seconds (again and again when
/// it loops), each living a random lifetime, with a start speed, size and spin, their size and colour
/// changing over their life. It can run on unscaled time, and destroy its entity once it has ended when
/// asked. At most `maxParticles` live at once; their storage is made once.
class ParticleSystem final : public Drawable, public SteppedEffect {
 public:
  static void Describe(Fields<ParticleSystem>& fields);

  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  int maxParticles = 100;
  /// Particles a second while it emits.
  float rate = 0;
  std::vector<ParticleBurst> bursts;
  /// [min, max] ranges, picked anew for each particle.
  glm::vec2 lifetime{1.0f, 1.0f};
  glm::vec2 speed{1.0f, 1.0f};
  /// World units across.
  glm::vec2 size{0.2f, 0.2f};
  /// Degrees, and degrees a second.
  glm::vec2 rotation{0.0f, 0.0f};
  glm::vec2 spin{0.0f, 0.0f};
  /// World units a second squared.
  glm::vec2 gravity{0.0f, 0.0f};
  /// Each second a particle keeps this fraction of its speed (1: no drag).
  float damping = 1;
  ParticleShape shape = ParticleShape::Circle;
  float radius = 0.1f;
  /// The cone's axis and the box's direction, degrees; the cone's half-opening.
  float direction = 90;
  float coneAngle = 30;
  glm::vec2 boxSize{1.0f, 1.0f};
  /// A particle's size as a multiple of its start size at birth and at death, linear between.
  glm::vec2 sizeOverLife{1.0f, 1.0f};
  Color startColor = Color::White();
  /// Colours over a particle's life, evenly spaced from birth to death (none: white).
  std::vector<Color> colorOverLife;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool unscaledTime = false;
  /// Destroys the entity once the system has ended (its duration over and its last particle dead).
  bool destroyOnEnd = false;
  /// The picture of a particle; a plain square without one.
  std::shared_ptr<const Sprite> sprite;

  /// Starts again from the beginning, without the particles alive now.
  void Play();
  /// No more particles are let out; those alive live out their lives (or go at once when asked).
  void Stop(bool clear = false);
  void Clear();
  /// Lets `count` particles out now.
  void Emit(int count);
  /// Emitting, or particles still alive.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  /// Seconds into the current pass.
  float Time() const { return static_cast<float>(_time); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }

  /// One frame of the simulation, on the system's own clock.
  void Step(World& world) override;
  const Component& EffectComponent() const override { return *this; }
  void Draw(DrawContext& context) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};
    float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0;
  };
  void Advance(World& world, double delta);
  void Spawn(World& world);
  void BurstsBetween(World& world, double from, double to);
  // Only a playing system has anything to do in a frame.
  void SetPlaying(bool playing) {
    _playing = playing;
    SetIdle(!playing);
  }

  std::vector<Particle> _particles;
  double _time = 0;
  double _rateCarry = 0;
  bool _playing = false;
  bool _emitting = false;
  // The fraction of speed a particle keeps over a frame of _keepDelta seconds at _keepDamping.
  float _keepDamping = 1, _keepDelta = 0, _keep = 1;
};

}  // namespace Engine
