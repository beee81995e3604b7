#pragma once

#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"

/// The demo scene's small behaviours: they give the drawing something to show until the game has its own.
namespace Demo {

/// Walks its entity round a loop, so that the follow camera has something to follow.
class Walk final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Walk>& fields);
  float radius = 1.2f;
  float speed = 0.8f;

 protected:
  void OnUpdate() override;

 private:
  float _angle = 0;
};

/// Rebuilds a fan of 362 vertices each frame on its mesh: a pulsing ring of reach at the hero's feet.
class Reach final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Reach>& fields);
  Engine::Color color;

 protected:
  void OnLateUpdate() override;
};

/// Scrolls its sprite's picture sideways.
class Scroll final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Scroll>& fields);
  float speed = 0.1f;

 protected:
  void OnLateUpdate() override;
};

/// Keeps its line between two entities.
class Aim final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Aim>& fields);
  Engine::Ref<Engine::Entity> from;
  Engine::Ref<Engine::Entity> to;

 protected:
  void OnLateUpdate() override;
};

void RegisterTypes();

}  // namespace Demo
