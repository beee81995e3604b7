#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"

namespace Zorvek::Runtime::Core {

/// Where ZLog's lines go. One call is one line of the given engine log type.
class ILogHelper {
 public:
  virtual ~ILogHelper() = default;
  virtual void Log(Engine::LogType logType, std::string_view message) = 0;
  virtual void Log(Engine::LogType logType, std::string_view tag, std::string_view message) = 0;
  /// `format` uses fmt's numbered placeholders ("{0}"); a mismatch with `args` throws fmt::format_error.
  virtual void LogFormat(Engine::LogType logType, std::string_view format, fmt::format_args args) = 0;
  virtual void LogFormat(Engine::LogType logType, std::string_view tag, std::string_view format,
                         fmt::format_args args) = 0;
};

/// The sink used unless another is installed: writes each line to the engine's log.
class DefaultLogHelper final : public ILogHelper {
 public:
  void Log(Engine::LogType logType, std::string_view message) override;
  void Log(Engine::LogType logType, std::string_view tag, std::string_view message) override;
  void LogFormat(Engine::LogType logType, std::string_view format, fmt::format_args args) override;
  void LogFormat(Engine::LogType logType, std::string_view tag, std::string_view format,
                 fmt::format_args args) override;
};

/// The tag of a formatted line. A distinct type, so that a text argument can never be taken for a tag or
/// a format: `ZLog::WarningFormat(LogTag{"UIManager"}, "Form {0} not found.", id)`.
struct LogTag {
  std::string_view text;
};

/// The logger of the framework and the game: plain, tagged and formatted lines at five levels, and the
/// framework's own lines tagged with its name.
class ZLog final {
 public:
  ZLog() = delete;

  /// The current sink; a DefaultLogHelper is made when none is set.
  static ILogHelper& LogHelper();
  /// Replaces the sink; nullptr brings the default back on the next line.
  static void SetLogHelper(std::shared_ptr<ILogHelper> logHelper);

  // Info: engine log type Log.
  template <typename M>
  static void Info(const M& message) {
    Write(Engine::LogType::Log, message);
  }
  template <typename M>
  static void Info(std::string_view tag, const M& message) {
    Write(Engine::LogType::Log, tag, message);
  }
  template <typename... Args>
  static void InfoFormat(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Log, format, args...);
  }
  template <typename... Args>
  static void InfoFormat(LogTag tag, std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Log, tag, format, args...);
  }
  template <typename... Args>
  static void InternalInfo(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Log, LogTag{FrameworkTag()}, format, args...);
  }

  // Warning: engine log type Warning.
  template <typename M>
  static void Warning(const M& message) {
    Write(Engine::LogType::Warning, message);
  }
  template <typename M>
  static void Warning(std::string_view tag, const M& message) {
    Write(Engine::LogType::Warning, tag, message);
  }
  template <typename... Args>
  static void WarningFormat(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Warning, format, args...);
  }
  template <typename... Args>
  static void WarningFormat(LogTag tag, std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Warning, tag, format, args...);
  }
  template <typename... Args>
  static void InternalWarning(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Warning, LogTag{FrameworkTag()}, format, args...);
  }

  // Assert: engine log type Assert.
  template <typename M>
  static void Assert(const M& message) {
    Write(Engine::LogType::Assert, message);
  }
  template <typename M>
  static void Assert(std::string_view tag, const M& message) {
    Write(Engine::LogType::Assert, tag, message);
  }
  template <typename... Args>
  static void AssertFormat(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Assert, format, args...);
  }
  template <typename... Args>
  static void AssertFormat(LogTag tag, std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Assert, tag, format, args...);
  }
  template <typename... Args>
  static void InternalAssert(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Assert, LogTag{FrameworkTag()}, format, args...);
  }

  // Error: engine log type Error.
  template <typename M>
  static void Error(const M& message) {
    Write(Engine::LogType::Error, message);
  }
  template <typename M>
  static void Error(std::string_view tag, const M& message) {
    Write(Engine::LogType::Error, tag, message);
  }
  template <typename... Args>
  static void ErrorFormat(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Error, format, args...);
  }
  template <typename... Args>
  static void ErrorFormat(LogTag tag, std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Error, tag, format, args...);
  }
  template <typename... Args>
  static void InternalError(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Error, LogTag{FrameworkTag()}, format, args...);
  }

  // Exception: engine log type Exception.
  template <typename M>
  static void Exception(const M& message) {
    Write(Engine::LogType::Exception, message);
  }
  template <typename M>
  static void Exception(std::string_view tag, const M& message) {
    Write(Engine::LogType::Exception, tag, message);
  }
  template <typename... Args>
  static void ExceptionFormat(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Exception, format, args...);
  }
  template <typename... Args>
  static void ExceptionFormat(LogTag tag, std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Exception, tag, format, args...);
  }
  template <typename... Args>
  static void InternalException(std::string_view format, const Args&... args) {
    WriteFormat(Engine::LogType::Exception, LogTag{FrameworkTag()}, format, args...);
  }

 private:
  static std::string_view FrameworkTag();

  template <typename M>
  static void Write(Engine::LogType type, const M& message) {
    LogHelper().Log(type, TextOf(message));
  }
  template <typename M>
  static void Write(Engine::LogType type, std::string_view tag, const M& message) {
    LogHelper().Log(type, tag, TextOf(message));
  }
  template <typename... Args>
  static void WriteFormat(Engine::LogType type, std::string_view format, const Args&... args) {
    LogHelper().LogFormat(type, format, fmt::make_format_args(args...));
  }
  template <typename... Args>
  static void WriteFormat(Engine::LogType type, LogTag tag, std::string_view format, const Args&... args) {
    LogHelper().LogFormat(type, tag.text, format, fmt::make_format_args(args...));
  }

  // A message's own text; a null pointer reads "Null".
  template <typename M>
  static std::string TextOf(const M& message) {
    if constexpr (std::is_same_v<M, std::nullptr_t>) {
      return "Null";
    } else if constexpr (std::is_pointer_v<M> && std::is_convertible_v<M, const char*>) {
      return message ? std::string(message) : std::string("Null");
    } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
      return std::string(std::string_view(message));
    } else {
      return fmt::format("{}", message);
    }
  }
};

}  // namespace Zorvek::Runtime::Core
