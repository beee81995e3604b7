/*
 * Sends each log line to stderr and then to the registered sinks, with the sinks and switches held
 * in one shared state. The formatting helpers all end in Write, which calls the sinks in ascending
 * id, and so in the order they were added.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace Engine {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
  bool consoleInfo = true;
  bool writing = false;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

std::string ExceptionText(const std::exception_ptr& error) {
  // Rethrowing a null exception_ptr is undefined, so it is answered here.
  if (!error) return "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

void Log::Write(LogType type, std::string_view text) {
  auto& state = State();
  if (state.console && (type != LogType::Log || state.consoleInfo)) {
    // A string_view need not end in a null character, so each length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()), LogTypeName(type).data(),
                 static_cast<int>(text.size()), text.data());
  }
  // A sink that logs would recurse forever; its own lines go to the console only.
  if (state.writing) return;
  state.writing = true;
  // Copy so that a sink may add or remove sinks while it runs.
  auto sinks = state.sinks;
  // Because this runs over the copy, a sink removed during the loop still gets this line, and one
  // added gets only later lines.
  for (auto& [id, sink] : sinks) {
    // An exception that escaped here would skip the remaining sinks and leave writing set, which
    // would silence all sinks from then on.
    try {
      sink(type, text);
    } catch (...) {
    }
  }
  state.writing = false;
}

int Log::AddSink(Sink sink) {
  auto& state = State();
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
void Log::SetConsoleShowsInfo(bool shows) { State().consoleInfo = shows; }

}  // namespace Engine
