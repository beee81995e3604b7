#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue/library.h"
#include "engine/dialogue/runner.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/world_fixture.h"

namespace Testing {

/// A world with a dialogue runner and a recording presenter, the variables the town's scripts read, and
/// commands made for the tests that write into the presenter's journal ("@get_coins -50"), so one journal
/// shows lines, choices and commands in the order they came.
///
/// Commands: block, respect_success, respect_completed (immediate, no arguments); get_coins int (adds to
/// $coins); add_attr int float; trigger_quest_event string; explode (throws); end_talk (stops the runner);
/// open_map int and enumerator_call string (waiting: until CloseScreen, or at once for "instant");
/// explode_later (waits a frame, then throws).
class DialogueWorld : public WorldFixture {
 public:
  static constexpr const char* kFile = "Assets/Dialogue/test.dlg";

  /// Loads one script into the runner's library; fails the test on any error or warning.
  void Load(const std::string& text);
  /// Loads scripts and gives the report (the library is not set).
  Engine::Dialogue::LoadReport Check(const std::vector<Engine::Dialogue::ScriptFile>& files);
  Engine::Dialogue::LoadReport Check(const std::string& text) { return Check({{kFile, text}}); }

  Engine::Dialogue::Runner& Runner() { return *_runner; }
  RecordingPresenter& View() { return *_view; }
  std::vector<std::string>& Journal() { return _view->journal; }
  Engine::Dialogue::Variables& Variables() { return *_variables; }
  Engine::Dialogue::Commands& Commands() { return *_commands; }

  /// Closes the screen a waiting command opened.
  void CloseScreen() { screenOpen = false; }
  bool screenOpen = false;
  int started = 0;
  int completed = 0;

 protected:
  void SetUp() override;

 private:
  void Record(std::string entry) { _view->journal.push_back(std::move(entry)); }

  std::shared_ptr<Engine::Dialogue::Commands> _commands;
  std::shared_ptr<Engine::Dialogue::Variables> _variables;
  Engine::Dialogue::Runner* _runner = nullptr;
  RecordingPresenter* _view = nullptr;
};

}  // namespace Testing
