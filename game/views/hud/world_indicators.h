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

/// The line an attack shows before it strikes: from the object along `Angle` for `Length`, stopping at the
/// first wall of `impassableLayer`.
class WarningLine final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<WarningLine>& fields) {
    fields.Add("impassableLayer", &WarningLine::impassableLayer);
  }

  float Angle() const { return _angle; }
  void SetAngle(float angle) { _angle = angle; }
  float Length() const { return _length; }
  void SetLength(float length) { _length = length; }
  Engine::Color Color() const { return _color; }
  /// Applied at once once the line drawer is known (from the first frame on); before, only kept.
  void SetColor(Engine::Color color);

  Engine::LayerMask impassableLayer = 0;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Engine::Ref<Engine::LineRenderer> _lineRenderer;
  float _angle = 0;
  float _length = 0;
  Engine::Color _color = Engine::Color::White();
};

}  // namespace Components
