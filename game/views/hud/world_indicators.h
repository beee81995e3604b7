#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/graphics/line_renderer.h"
#include "engine/physics/physics_layers.h"
#include "engine/ui/text.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// The name over a character.
class CharacterName final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<CharacterName>& fields) { fields.Add("textName", &CharacterName::textName); }
  std::string Name() const { return textName ? textName->GetText() : std::string(); }
  void SetName(const std::string& name) {
    if (textName) textName->SetText(name);
  }
  Engine::Ref<Engine::Text> textName;
};

/// The arrow that shows where a character aims.
class AttackIndicator final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<AttackIndicator>& fields) {
    fields.Add("indicator", &AttackIndicator::indicator);
  }
  /// Degrees from +x, counter-clockwise.
  void UpdateAngle(float angle);
  Engine::Ref<Engine::Entity> indicator;
};

/// The marker laid out before a boss's charge, turned to the charge's direction.
class DashWarning final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  float Angle() const { return _angle; }
  void SetAngle(float angle);

 private:
  float _angle = 0;
};

}  // namespace Components
