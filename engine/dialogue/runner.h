#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/dialogue/library.h"
#include "engine/dialogue/presenter.h"
#include "engine/scene/component.h"
#include "engine/ui/listeners.h"

namespace Engine::Dialogue {

/// Runs one conversation at a time from a library, showing it through a presenter. The statements run in a
/// routine hosted here, so the runner persists across scene loads when its entity does. It waits only on
/// the presenter's callbacks and on waiting commands, never on scaled time: the game is paused meanwhile.
class Runner final : public Component {
 public:
  /// More statements than this without a wait (a @jump cycle) end the dialogue.
  static constexpr int kStatementsWithoutAWait = 10000;

  ~Runner() override;

  void SetLibrary(std::shared_ptr<const Library> library) { _library = std::move(library); }
  const std::shared_ptr<const Library>& GetLibrary() const { return _library; }
  /// The presenter is held weakly: the game's view is a component of its own.
  void SetPresenter(Presenter& presenter) { _presenter = Ref<Presenter>(presenter); }

  /// Starts the node: false while a dialogue runs, and an error (nothing starts) for an unknown node or a
  /// runner without library or presenter. Otherwise fires `started`, tells the presenter, and runs the
  /// statements to their first wait inside this call.
  bool StartDialogue(std::string_view node);
  /// True from StartDialogue until the dialogue completes.
  bool IsDialogueRunning() const { return _running; }
  /// Ends the running dialogue now, through the presenter's DialogueComplete and `completed`.
  void Stop();

  /// Before the first statement runs (the game writes $nickname and pauses there).
  Listeners<> started;
  /// After the last statement, in the same call: an event the last statement raised finds the runner idle.
  Listeners<> completed;

 protected:
  void OnDestroy() override;

 private:
  class CompletionGuard;

  Routine Run(std::uint64_t run, std::shared_ptr<const Library> library, const ScriptNode* start);
  bool Live(std::uint64_t run) const { return _running && _run == run; }
  /// Ends the dialogue `run` once: the presenter, then not running, then `completed`.
  void Complete(std::uint64_t run);
  /// Counts a statement against the loop guard; false when the guard ends the dialogue.
  bool CountStatement(const Statement& statement);
  std::uint64_t BeginWait(std::size_t options, const SourcePlace& where);
  void Answer(std::uint64_t token, int index);
  static bool ConvertArguments(const Statement& statement, const Variables& variables, std::vector<Argument>& out);

  std::shared_ptr<const Library> _library;
  Ref<Presenter> _presenter;
  RoutineHandle _routine;
  bool _running = false;
  std::uint64_t _run = 0;
  // The wait for the presenter: its token, whether it was answered, the option picked.
  std::uint64_t _waitToken = 0;
  std::size_t _waitOptions = 0;
  SourcePlace _waitWhere;
  bool _answered = false;
  int _picked = -1;
  // The loop guard: statements run since the frame began.
  std::uint64_t _guardFrame = 0;
  int _statements = 0;
};

/// Registers the runner in the type catalogue, so that a scene can hold one and a field can name it.
void RegisterDialogueTypes();

}  // namespace Engine::Dialogue
