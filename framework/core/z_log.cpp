/*
 * Passes log lines to one shared, replaceable sink, which by default writes them to the engine's
 * log. The default sink is created on first request, and again after the slot has been set to
 * null.
 */
#include "framework/core/z_log.h"

#include "framework/core/define.h"

namespace Zorvek::Runtime::Core {
namespace {

std::shared_ptr<ILogHelper>& InstalledLogHelper() {
  static std::shared_ptr<ILogHelper> helper;
  return helper;
}

}  // namespace

void DefaultLogHelper::Log(Engine::LogType logType, std::string_view message) { Engine::Log::Write(logType, message); }

void DefaultLogHelper::Log(Engine::LogType logType, std::string_view tag, std::string_view message) {
  Engine::Log::Write(logType, fmt::format("{}: {}", tag, message));
}

// Placeholders are resolved at run time; a mismatch throws before Write is reached, so no partial
// line is logged.
void DefaultLogHelper::LogFormat(Engine::LogType logType, std::string_view format, fmt::format_args args) {
  Engine::Log::Write(logType, fmt::vformat(format, args));
}

// The text is formatted before the tag goes in front, so braces in a tag are only text.
void DefaultLogHelper::LogFormat(Engine::LogType logType, std::string_view tag, std::string_view format,
                                 fmt::format_args args) {
  Engine::Log::Write(logType, fmt::format("{}: {}", tag, fmt::vformat(format, args)));
}

// Callers should not keep the reference across SetLogHelper, which may destroy the sink behind it.
ILogHelper& ZLog::LogHelper() {
  auto& helper = InstalledLogHelper();
  if (!helper) helper = std::make_shared<DefaultLogHelper>();
  return *helper;
}

void ZLog::SetLogHelper(std::shared_ptr<ILogHelper> logHelper) { InstalledLogHelper() = std::move(logHelper); }

std::string_view ZLog::FrameworkTag() { return Define::FrameworkName(); }

}  // namespace Zorvek::Runtime::Core
