#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Engine {

/// Kinds of log line; the numbers are part of the log's contract with the framework's logger.
enum class LogType : std::uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

/// The message of a caught exception ("unknown error" for one that is not a std::exception or for none).
std::string ExceptionText(const std::exception_ptr& error);

/// The engine's log: one line per call, fanned out to sinks (stderr by default, captures in tests).
class Log final {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static void Write(LogType type, std::string_view text);

  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  /// Adds a sink and returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Turns the default stderr sink on or off (tests keep it on for their output on failure).
  static void SetConsoleEnabled(bool enabled);
  /// Lowest-priority type the console prints; Log lines are hidden when this is Warning.
  static void SetConsoleShowsInfo(bool shows);
};

}  // namespace Engine
