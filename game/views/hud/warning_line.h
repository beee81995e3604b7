#pragma once

#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/graphics/line_renderer.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// The line an attack shows before it is loosed: from where it stands along its angle, over its length or
/// to the first wall, so that the player can read the shot and step aside.
class WarningLine final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<WarningLine>& fields) {
    fields.Add("impassableLayer", &WarningLine::impassableLayer);
  }

  float Angle() const { return _angle; }
  void SetAngle(float angle) { _angle = angle; }
  float Length() const { return _length; }
  void SetLength(float length) { _length = length; }
  Engine::Color GetColor() const { return _color; }
  /// Stored; applied to the line once the line is known (from its first frame on).
  void SetColor(Engine::Color color);

  /// The walls that cut the line short; none by default.
  int impassableLayer = 0;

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
