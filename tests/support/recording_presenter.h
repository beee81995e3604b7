#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dialogue/presenter.h"
#include "engine/scene/component.h"

namespace Testing {

/// A dialogue view for tests: writes each call into a journal ("started", "line 铁匠 | 铁匠: …", "options
/// 打造装备 / 告辞", "complete") and keeps the last callbacks, to answer now or later. Told to, it continues
/// every line and picks an option at once, inside the call.
class RecordingPresenter final : public Engine::Component, public Engine::Dialogue::Presenter {
 public:
  void DialogueStarted() override;
  void RunLine(const Engine::Dialogue::Line& line, Engine::Dialogue::Continue done) override;
  void RunOptions(std::span<const Engine::Dialogue::Option> options, Engine::Dialogue::Choose pick) override;
  void DialogueComplete() override;

  /// Answers the last line, or picks an option of the last choice.
  void Continue() { lastContinue(); }
  void Choose(int index) { lastChoose(index); }

  std::vector<std::string> journal;
  std::vector<Engine::Dialogue::Line> lines;
  bool continueAtOnce = false;
  std::optional<int> chooseAtOnce;
  Engine::Dialogue::Continue lastContinue;
  Engine::Dialogue::Choose lastChoose;
};

}  // namespace Testing
