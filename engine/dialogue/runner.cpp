/*
 * Plays a dialogue as a routine that walks the statements of a script node, shows lines and
 * options through the presenter and waits for their answers. Two numbers keep late calls apart:
 * the run number tells one dialogue from the next, and the wait token tells one wait from the
 * next. A presenter's callback records its answer through Answer, and the waiting routine picks it
 * up from there. Every ending goes through Complete, which acts once for each run, so Stop, the
 * end of the routine and its guard may all call it.
 */
#include "engine/dialogue/runner.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/content/type_catalogue.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Engine::Dialogue {

/// Completes the dialogue on every way out of its routine: its end, an exception, a stop, the runner's
/// destruction. A dialogue never stays running with the game paused.
class Runner::CompletionGuard {
 public:
  CompletionGuard(Runner& runner, std::uint64_t run) : _runner(&runner), _run(run) {}
  CompletionGuard(const CompletionGuard&) = delete;
  ~CompletionGuard() {
    if (Runner* runner = _runner.TryGet()) runner->Complete(_run);
  }

 private:
  // A Ref and not a plain reference, because the routine's frame may be destroyed after the
  // runner.
  Ref<Runner> _runner;
  std::uint64_t _run;
};

Runner::~Runner() {
  // A destroyed host's routine would otherwise end only at the scheduler's next pass, after this object.
  if (_running) _routine.Stop();
  _running = false;
}

void Runner::OnDestroy() { Stop(); }

// True means that a dialogue was started, not that it is still running: a listener of `started`
// may have stopped it, or the presenter may have failed. The checks come before any change, so a
// refused start leaves the current state alone.
bool Runner::StartDialogue(std::string_view node) {
  if (_running) return false;
  if (!_library) {
    Log::Error("{}: no dialogue library is set; \"{}\" does not start", LogName(), node);
    return false;
  }
  const ScriptNode* start = _library->FindNode(node);
  if (!start) {
    Log::Error("dialogue node \"{}\" does not exist; nothing starts", node);
    return false;
  }
  if (!_presenter) {
    Log::Error("{}: no dialogue presenter is set; \"{}\" does not start", LogName(), node);
    return false;
  }
  // Set before `started` is invoked, so a listener that tries to start another dialogue is
  // refused.
  _running = true;
  const std::uint64_t run = ++_run;
  _statements = 0;
  _guardFrame = GetWorld().Time().FrameCount();
  started.Invoke();
  if (!Live(run)) return true;
  try {
    _presenter->DialogueStarted();
  } catch (...) {
    Log::Error("{}: the dialogue presenter failed: {}; the dialogue ends", start->where.Describe(),
               ExceptionText(std::current_exception()));
    // No routine exists yet, so no guard would complete this run.
    Complete(run);
    return true;
  }
  if (Live(run)) _routine = StartRoutine(Run(run, _library, start));
  return true;
}

void Runner::Stop() {
  if (!_running) return;
  // A listener of `completed` may start the next dialogue: stop this one's routine, not that one's.
  RoutineHandle routine = _routine;
  // Completing first makes the run stale, so the guard's own call, when the routine is torn down,
  // does nothing.
  Complete(_run);
  routine.Stop();
}

void Runner::Complete(std::uint64_t run) {
  if (!Live(run)) return;
  ++_waitToken;  // a callback still held by the presenter is now stale
  const bool quitting = GetWorld().IsQuitting();
  if (!quitting) {
    if (Presenter* presenter = _presenter.TryGet()) {
      try {
        presenter->DialogueComplete();
      } catch (...) {
        Log::Error("{}: the dialogue presenter failed to complete: {}", LogName(),
                   ExceptionText(std::current_exception()));
      }
    }
  }
  // Cleared after the presenter is told and before `completed` is invoked: DialogueComplete cannot
  // start a new dialogue, but a listener of `completed` can.
  _running = false;
  if (!quitting) completed.Invoke();
}

// The count starts again with each new frame, so the limit applies to the statements run within
// one frame. A node that only jumps to itself would otherwise loop here without end.
bool Runner::CountStatement(const Statement& statement) {
  const std::uint64_t frame = GetWorld().Time().FrameCount();
  if (frame != _guardFrame) {
    _guardFrame = frame;
    _statements = 0;
  }
  if (++_statements <= kStatementsWithoutAWait) return true;
  Log::Error("{}: more than {} statements without a wait (a @jump cycle?); the dialogue ends",
             statement.where.Describe(), kStatementsWithoutAWait);
  return false;
}

// Must be called before the presenter is, since the answer may come inside that call and a later
// reset would lose it. Zero `options` marks a line, whose answer carries no index. The token only
// rises, also across dialogues, so an old callback never matches a new wait.
std::uint64_t Runner::BeginWait(std::size_t options, const SourcePlace& where) {
  _answered = false;
  _picked = -1;
  _waitOptions = options;
  _waitWhere = where;
  return ++_waitToken;
}

void Runner::Answer(std::uint64_t token, int index) {
  if (token != _waitToken || _answered || !_running) return;  // stale, or a second answer
  if (_waitOptions > 0) {
    if (index < 0 || static_cast<std::size_t>(index) >= _waitOptions) {
      // The wait stays open after a bad index, so the presenter can still answer: of 3 options, 3
      // is refused and a following 2 is taken.
      Log::Error("{}: option {} was picked of {}; ignored", _waitWhere.Describe(), index, _waitOptions);
      return;
    }
    _picked = index;
  }
  _answered = true;
}

// Literals were converted at load, so just the expressions are checked here. On false `out` may be
// partly filled, and the caller must not use it.
bool Runner::ConvertArguments(const Statement& s, const Variables& variables, std::vector<Argument>& out) {
  for (std::size_t k = 0; k < s.arguments.size(); ++k) {
    const ScriptArgument& a = s.arguments[k];
    if (a.literal) {
      out.push_back(*a.literal);
      continue;
    }
    const Value value = a.expression->Evaluate(variables, s.where);
    const ArgumentType type = s.command->parameters[k];
    if (type == ArgumentType::String) {
      out.push_back(std::get<std::string>(value));
      continue;
    }
    const double number = std::get<double>(value);
    // The range is tested before the cast, because casting a double outside int's range is
    // undefined. For an int, 2.0 passes while 2.5, 3e9 and NaN are refused; for a float, 1e39 is
    // refused because it becomes infinite.
    const bool converts = type == ArgumentType::Int
                              ? number == std::trunc(number) && number >= std::numeric_limits<int>::min() &&
                                    number <= std::numeric_limits<int>::max()
                              : std::isfinite(static_cast<float>(number));
    if (!converts) {
      Log::Error("{}: argument {} of @{}: {} is not {}; the command is skipped", s.where.Describe(), k + 1,
                 s.command->name, FormatValue(value), ArgumentTypeName(type));
      return false;
    }
    if (type == ArgumentType::Int) {
      out.push_back(static_cast<int>(number));
    } else {
      out.push_back(static_cast<float>(number));
    }
  }
  return true;
}

// The library comes by value, so the coroutine's frame shares ownership and the bodies and
// statements it points at stay alive through every wait.
Routine Runner::Run(std::uint64_t run, std::shared_ptr<const Library> library, const ScriptNode* start) {
  CompletionGuard guard(*this, run);
  struct Frame {
    const Body* body;
    std::size_t next;
  };
  std::vector<Frame> stack{{&start->body, 0}};
  const Statement* current = nullptr;
  const Variables& variables = library->GetVariables();
  try {
    bool stopped = false;
    while (!stack.empty() && Live(run) && !stopped) {
      Frame& top = stack.back();
      if (top.next >= top.body->size()) {
        stack.pop_back();
        continue;
      }
      // Moves on before the statement runs, so a frame resumes behind it once a nested body is
      // done. `s` lives in the library, not in the stack, and stays valid when the cases below
      // push or clear frames.
      const Statement& s = (*top.body)[top.next++];
      current = &s;
      if (!CountStatement(s)) break;
      switch (s.kind) {
        case Statement::Kind::Line: {
          // `line` lives in the coroutine's frame until the wait is over, so the presenter's
          // reference holds that long. The same goes for `options` below.
          const Line line{s.hasSpeaker ? s.speaker.Render(variables, s.where) : std::string(),
                          s.text.Render(variables, s.where), s.where};
          const std::uint64_t token = BeginWait(0, s.where);
          _presenter->RunLine(line, [self = Ref<Runner>(this), token] {
            if (Runner* runner = self.TryGet()) runner->Answer(token, 0);
          });
          // Wakes for an answer, for a token made stale by Complete, or for a presenter that has
          // gone and can no longer answer.
          co_await Until([this, token] { return _waitToken != token || _answered || !_presenter; });
          if (Live(run) && !_presenter) throw std::runtime_error("the dialogue presenter is gone");
          break;
        }
        case Statement::Kind::Options: {
          std::vector<Option> options;
          for (const Statement::Option& o : s.options) options.push_back({o.text.Render(variables, o.where), o.where});
          const std::uint64_t token = BeginWait(options.size(), s.where);
          _presenter->RunOptions(options, [self = Ref<Runner>(this), token](int index) {
            if (Runner* runner = self.TryGet()) runner->Answer(token, index);
          });
          co_await Until([this, token] { return _waitToken != token || _answered || !_presenter; });
          if (Live(run) && !_presenter) throw std::runtime_error("the dialogue presenter is gone");
          // `_picked` is still -1 if the wait ended without an answer, so it is used only while
          // the run is live.
          if (Live(run)) stack.push_back({&s.options[static_cast<std::size_t>(_picked)].body, 0});
          break;
        }
        case Statement::Kind::If:
          for (const Statement::Branch& branch : s.branches) {
            // A branch without a condition is always taken. The first match wins, and with none
            // the statement does nothing.
            if (!branch.condition || std::get<bool>(branch.condition->Evaluate(variables, branch.where))) {
              stack.push_back({&branch.body, 0});
              break;
            }
          }
          break;
        case Statement::Kind::Jump: {
          const ScriptNode* next = library->FindNode(s.target);
          // A jump does not return: the rest of each enclosing body is dropped. Load has looked up
          // the jumps the parser listed, so the target is used without a null test.
          stack.clear();
          stack.push_back({&next->body, 0});
          break;
        }
        case Statement::Kind::Stop:
          // A break here would leave just the switch, so the flag is what ends the loop.
          stopped = true;
          break;
        case Statement::Kind::Command: {
          std::vector<Argument> arguments;
          // Skips this command alone; the dialogue goes on with the next statement.
          if (!ConvertArguments(s, variables, arguments)) break;
          if (!s.command->HasBody()) {
            Log::Error("{}: @{} is declared without a body here; skipped", s.where.Describe(), s.command->name);
            break;
          }
          if (!s.command->waiting) {
            s.command->immediate(arguments);
          } else {
            Routine routine = s.command->routine(arguments);
            co_await routine;
          }
          break;
        }
      }
    }
  } catch (...) {
    const std::string what = ExceptionText(std::current_exception());
    // `current` is null only if the failure came before the first statement.
    const std::string where = current ? current->where.Describe() : start->where.Describe();
    if (current && current->kind == Statement::Kind::Command) {
      Log::Error("{}: @{} failed: {}; the dialogue ends", where, current->command->name, what);
    } else {
      Log::Error("{}: {}; the dialogue ends", where, what);
    }
  }
  // Ends the run before the locals are destroyed; the guard then finds it already completed.
  Complete(run);
}

void RegisterDialogueTypes() { TypeCatalogue::Get().Register<Runner>("Engine::Dialogue::Runner"); }

}  // namespace Engine::Dialogue
