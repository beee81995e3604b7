#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// The name over a character. A name is the player's text: it is shown as written, never read as markup.
class CharacterName final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<CharacterName>& fields) { fields.Add("textName", &CharacterName::textName); }
  const std::string& Name() const { return _name; }
  void SetName(const std::string& name) {
    _name = name;
    if (textName) textName->SetPlainText(name);
  }
  Engine::Ref<Engine::Text> textName;

 private:
  std::string _name;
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
