#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Tools::Debug {

/// A corner of the screen that shows the messages sent to it in this frame, one "LABEL value" line each:
/// a message stays only while it is sent every frame, and the console hides in a frame without one. A tap
/// on its toggle folds it to a small square and back.
class DebugOnScreenConsole final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<DebugOnScreenConsole>& fields) {
    fields.Add("Container", &DebugOnScreenConsole::Container)
        .Add("BackgroundImage", &DebugOnScreenConsole::BackgroundImage)
        .Add("ConsoleText", &DebugOnScreenConsole::ConsoleText, Engine::Required)
        .Add("LabelColor", &DebugOnScreenConsole::LabelColor)
        .Add("ValueColor", &DebugOnScreenConsole::ValueColor)
        .Add("ValueSizeRatio", &DebugOnScreenConsole::ValueSizeRatio);
  }

  Engine::Ref<Engine::RectTransform> Container;
  Engine::Ref<Engine::UiImage> BackgroundImage;
  Engine::Ref<Engine::Text> ConsoleText;
  Engine::Color LabelColor = Engine::Color::White();
  std::string ValueColor = "#FFC400";
  float ValueSizeRatio = 1.35f;

  void AddMessage(std::string_view label, std::string_view value, int fontSize);
  /// A message without a value, at font size 30.
  void SetMessage(std::string_view newMessage) { AddMessage(newMessage, "", 30); }
  void SetFontSize(int fontSize);
  void SetScreenOffset(float top, float left);
  /// Folds the console to a small square, or opens it again.
  void Toggle();
  /// The messages shown in the last frame that had any.
  int MessageCount() const { return _numberOfMessages; }

 protected:
  void OnWake() override;
  void OnLateUpdate() override;

 private:
  bool TextShown() const;

  Engine::Ref<Engine::RectTransform> _uiRect;
  int _numberOfMessages = 0;
  bool _newMessageThisFrame = false;
  int _largestMessageLength = 0;
  std::string _stringBuilder;
  std::string _valueTagStart;
  std::string _valueTagEnd;
  glm::vec2 _closedSize{60, 80};
  glm::vec2 _openBackgroundWidth{0, 0};
  long long _lastAppendAtFrame = -1;
};

}  // namespace Tools::Debug
