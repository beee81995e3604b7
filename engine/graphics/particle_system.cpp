/*
 * Simulates particles on the CPU and turns the visible ones into textured quads. Step picks a
 * clock and runs Advance, which ages and moves the living particles and then lets new ones out
 * through Spawn, by rate and by bursts. Draw reads the same particle array and leaves it
 * unchanged. Two flags steer this: emitting says whether new particles come, playing whether there
 * is anything to advance, so a stopped system plays on until its last particle has died.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/content/enum_names.h"
#include "engine/graphics/graphics_fields.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"

namespace Engine {

// Specialised ahead of the Describe functions, because a specialisation must be declared before
// the first use that would instantiate the template.
template <>
struct EnumNames<ParticleShape> {
  static constexpr EnumMember<ParticleShape> members[] = {
      {"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}};
};
template <>
struct EnumNames<SimulationSpace> {
  static constexpr EnumMember<SimulationSpace> members[] = {{"Local", SimulationSpace::Local},
                                                            {"World", SimulationSpace::World}};
};

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;
// Bursts and particles of one pass are let out at most this often in one frame, however short the pass.
constexpr int kMaximumPassesPerStep = 8;

glm::vec2 Direction(float degrees) { return {std::cos(degrees * kRadians), std::sin(degrees * kRadians)}; }

// Blends the two neighbouring colours at `t`. With three colours and t = 0.75, at is 1.5, so i is
// 1 and f is 0.5: halfway between the second and the third.
Color Gradient(const std::vector<Color>& colors, float t) {
  if (colors.empty()) return Color::White();
  if (colors.size() == 1) return colors.front();
  const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1);
  // At t = 1, at equals the last index; this limit keeps i + 1 inside the vector, and f = 1 then
  // gives the last colour.
  const std::size_t i = std::min(static_cast<std::size_t>(at), colors.size() - 2);
  const float f = at - static_cast<float>(i);
  const Color& a = colors[i];
  const Color& b = colors[i + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

}  // namespace

void ParticleBurst::Describe(Fields<ParticleBurst>& fields) {
  fields.Add("time", &ParticleBurst::time).Add("count", &ParticleBurst::count);
}

// Settings alone are listed; the running state (clock, carry, flags, living particles) is left
// out.
void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
  fields.Add("duration", &ParticleSystem::duration)
      .Add("looping", &ParticleSystem::looping)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("rate", &ParticleSystem::rate)
      .Add("bursts", &ParticleSystem::bursts)
      .Add("lifetime", &ParticleSystem::lifetime)
      .Add("speed", &ParticleSystem::speed)
      .Add("size", &ParticleSystem::size)
      .Add("rotation", &ParticleSystem::rotation)
      .Add("spin", &ParticleSystem::spin)
      .Add("gravity", &ParticleSystem::gravity)
      .Add("damping", &ParticleSystem::damping)
      .Add("shape", &ParticleSystem::shape)
      .Add("radius", &ParticleSystem::radius)
      .Add("direction", &ParticleSystem::direction)
      .Add("coneAngle", &ParticleSystem::coneAngle)
      .Add("boxSize", &ParticleSystem::boxSize)
      .Add("sizeOverLife", &ParticleSystem::sizeOverLife)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("colorOverLife", &ParticleSystem::colorOverLife)
      .Add("simulationSpace", &ParticleSystem::simulationSpace)
      .Add("unscaledTime", &ParticleSystem::unscaledTime)
      .Add("destroyOnEnd", &ParticleSystem::destroyOnEnd)
      .Add("sprite", &ParticleSystem::sprite);
}

void ParticleSystem::OnWake() {
  // A negative maximum would turn into a huge size_t, hence the floor of 0. Spawn stops at
  // maxParticles, so the array outgrows this only if the maximum is raised later.
  _particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  // _playing may have been set before the component was enabled, so the idle flag is derived from
  // it again.
  SetIdle(!_playing);
  if (auto* effects = GetWorld().GetSystem<EffectsSystem>()) effects->Add(*this);
}

void ParticleSystem::OnDisable() {
  if (auto* effects = GetWorld().GetSystem<EffectsSystem>()) effects->Remove(*this);
  Drawable::OnDisable();
}

void ParticleSystem::Play() {
  _particles.clear();
  _time = 0;
  // A fraction of a particle left from an earlier run would bring the first one forward.
  _rateCarry = 0;
  SetPlaying(true);
  _emitting = true;
}

void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  if (clear) Clear();
  // Still playing while particles live, so that Advance goes on ageing them; it drops the flag
  // once the last is gone.
  SetPlaying(!_particles.empty());
}

void ParticleSystem::Clear() { _particles.clear(); }

// Works on a stopped system too: playing is switched on without emitting, so the new particles
// live out their lives and the system ends with the last of them.
void ParticleSystem::Emit(int count) {
  World& world = GetWorld();
  for (int i = 0; i < count; ++i) Spawn(world);
  if (count > 0 && !_particles.empty()) SetPlaying(true);
}

void ParticleSystem::Spawn(World& world) {
  // At the limit a particle is dropped, not put off until there is room. The comparison is signed,
  // so a negative maximum lets none out.
  if (static_cast<int>(_particles.size()) >= maxParticles) return;
  Random& random = world.GetRandom();
  Particle p;
  glm::vec2 heading{0.0f, 1.0f};
  switch (shape) {
    case ParticleShape::Circle: {
      const glm::vec2 at = random.InsideUnitCircle();
      p.position = at * radius;
      const float length = std::sqrt(at.x * at.x + at.y * at.y);
      // At the very centre there is no outward direction and the division would be by zero, so a
      // random heading is taken.
      heading = length > 1e-5f ? at / length : Direction(random.Range(0.0f, 360.0f));
      break;
    }
    case ParticleShape::Cone:
      p.position = random.InsideUnitCircle() * radius;
      // With direction 90 and coneAngle 30 the headings lie between 60 and 120 degrees.
      heading = Direction(direction + random.Range(-coneAngle, coneAngle));
      break;
    case ParticleShape::Box:
      p.position = {random.Range(-0.5f, 0.5f) * boxSize.x, random.Range(-0.5f, 0.5f) * boxSize.y};
      heading = Direction(direction);
      break;
  }
  p.velocity = heading * random.Range(speed.x, speed.y);
  // Draw divides the age by this, so a lifetime of zero or less is raised to a tiny positive one.
  p.lifetime = std::max(random.Range(lifetime.x, lifetime.y), 1e-4f);
  p.size = random.Range(size.x, size.y);
  p.rotation = random.Range(rotation.x, rotation.y);
  p.spin = random.Range(spin.x, spin.y);
  // Converted once, at birth, so later movement of the entity does not carry the particle along.
  // Local particles stay in the entity's coordinates and are mapped when drawn.
  if (simulationSpace == SimulationSpace::World) {
    const Entity& entity = GetEntity();
    const glm::vec3 born = entity.TransformPoint({p.position.x, p.position.y, 0.0f});
    const glm::vec3 flying = entity.TransformDirection({p.velocity.x, p.velocity.y, 0.0f});
    p.position = {born.x, born.y};
    p.velocity = {flying.x, flying.y};
  }
  _particles.push_back(p);
}

void ParticleSystem::BurstsBetween(World& world, double from, double to) {
  for (const ParticleBurst& burst : bursts) {
    // Half-open, so that adjoining spans let each burst out once: at 0.5, it belongs to the span
    // 0.5 to 0.6 and not to 0.4 to 0.5.
    if (burst.time >= from && burst.time < to) {
      for (int i = 0; i < burst.count; ++i) Spawn(world);
    }
  }
}

void ParticleSystem::Step(World& world) {
  const FrameTime& time = world.Time();
  Advance(world, unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
  // The pointers are taken after Advance, which can add particles and so move the array's storage.
  SetHotData(_particles.data(), &_particles, bursts.empty() ? nullptr : bursts.data());
}

void ParticleSystem::Advance(World& world, double delta) {
  if (!_playing || delta <= 0) return;
  // Particles alive now age first, so those born this frame start at age 0.
  const float dt = static_cast<float>(delta);
  if (damping != _keepDamping || dt != _keepDelta) {
    // A frame's drag is the same for the same damping and frame time: worked out again only when either changes.
    _keepDamping = damping;
    _keepDelta = dt;
    // Raising to the power of dt makes the drag independent of the frame rate: damping 0.5 keeps
    // about 0.933 over 0.1 s, and ten such frames multiply to 0.5.
    _keep = damping >= 1 ? 1.0f : std::pow(std::max(damping, 0.0f), dt);
  }
  const float keep = _keep;
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which is cheap but changes the order. i stays put so that
      // the moved particle is aged in this same pass.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    // Velocity is updated before position, so this frame's gravity and drag already count in the
    // movement below.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (_emitting) {
    const double before = _time;
    _time += delta;
    if (rate > 0) {
      // The fraction is carried over: rate 10 with frames of 0.25 s gives 2.5, so 2 go out, and
      // the next frame has 3.0 and lets out 3.
      _rateCarry += rate * delta;
      const int count = static_cast<int>(_rateCarry);
      _rateCarry -= count;
      for (int i = 0; i < count; ++i) Spawn(world);
    }
    if (duration <= 0) {
      // A pass without length has just its start: bursts at time 0 go out once, then emission
      // ends.
      BurstsBetween(world, 0, 1e-9);
      _emitting = false;
    } else if (_time <= duration && (!looping || _time < duration)) {
      // The first frame of a pass includes its start: a burst at 0 goes out with it.
      BurstsBetween(world, before, _time);
    } else if (!looping) {
      BurstsBetween(world, before, duration);
      _emitting = false;
    } else {
      double from = before;
      // With duration 1, a step from 0.75 to 1.25 lets out the bursts in [0.75, 1), wraps the
      // clock to 0.25, and the call after the loop covers [0, 0.25).
      for (int pass = 0; pass < kMaximumPassesPerStep && _time >= duration; ++pass) {
        BurstsBetween(world, from, duration);
        _time -= duration;
        from = 0;
      }
      // Drops whole passes beyond the limit: duration 0.125 and a step from 0 to 1.1875 leave
      // 0.1875 after eight passes, which becomes 0.0625.
      _time = std::fmod(_time, static_cast<double>(duration));
      BurstsBetween(world, from, _time);
    }
  } else {
    _time += delta;
  }
  // Ended: its duration is over and its last particle has died.
  if (!_emitting && _particles.empty()) {
    SetPlaying(false);
    if (destroyOnEnd) GetEntity().Destroy();
  }
}

void ParticleSystem::Draw(DrawContext& context) {
  if (_particles.empty()) return;
  const std::shared_ptr<const Sprite>& picture = sprite && sprite->texture ? sprite : context.renderer.WhiteSprite();
  const Sprite& s = *picture;
  const Sprite::Edges e = s.TextureEdges();
  // In the same order as `corners` below: bottom left, bottom right, top right, top left. Both
  // must change together.
  const glm::vec2 uv[4] = {{e.left, e.bottom}, {e.right, e.bottom}, {e.right, e.top}, {e.left, e.top}};
  // A sprite keeps its proportions: `size` is its width.
  const float aspect = s.rect.width > 0 ? static_cast<float>(s.rect.height) / static_cast<float>(s.rect.width) : 1.0f;
  const Affine2D& map = simulationSpace == SimulationSpace::World ? context.worldToPixels : context.toPixels;
  // How far in pixels, along x and along y, a corner can lie from its particle's centre, per unit of its
  // half size, whichever way it is turned.
  const float reachX = (std::abs(map.a) + std::abs(map.c)) * (1 + aspect);
  const float reachY = (std::abs(map.b) + std::abs(map.d)) * (1 + aspect);
  for (const Particle& p : _particles) {
    const float life = p.age / p.lifetime;
    const float grow = sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * life;
    const float half = 0.5f * p.size * grow;
    if (half <= 0) continue;
    // A particle whose whole reach is off the view is left out before it is turned (with a margin for
    // rounding): AddQuad would leave its quad out.
    const glm::vec2 centre = map(p.position);
    const float margin = 1 + 1e-4f * (std::abs(centre.x) + std::abs(centre.y));
    const float rx = reachX * half + margin, ry = reachY * half + margin;
    const glm::vec2 reach[4] = {centre + glm::vec2(-rx, -ry), centre + glm::vec2(rx, -ry), centre + glm::vec2(rx, ry),
                                centre + glm::vec2(-rx, ry)};
    if (context.list.Outside(reach)) continue;
    const glm::vec2 x = Direction(p.rotation) * half;
    // The width vector turned a quarter and scaled to the height: at rotation 0, x is (half, 0)
    // and y is (0, half * aspect).
    const glm::vec2 y = glm::vec2(-x.y, x.x) * aspect;
    const glm::vec2 corners[4] = {map(p.position - x - y), map(p.position + x - y), map(p.position + x + y),
                                  map(p.position - x + y)};
    // Off the view, it would be left out: its colour is not worked out.
    if (context.list.Outside(corners)) continue;
    const Color tint = startColor * Gradient(colorOverLife, life);
    if (tint.a <= 0) continue;
    context.list.AddQuad(s.texture.get(), corners, uv, Color32::From(tint));
  }
}

}  // namespace Engine
