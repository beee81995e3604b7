#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace Tools::Debug {

class DebugOnScreenConsole;

/// One line of the debug history.
struct DebugLogItem {
  /// The logged value's text; empty for the refresh signal sent after a command or a clear.
  std::string Message;
  /// A rich-text colour ("#FFC400"); empty for none.
  std::string Color;
  int FrameCount = 0;
  /// Game seconds since the program's start.
  float Time = 0;
  /// Kept with the item; no formatting reads it.
  int TimePrecision = 0;
  bool DisplayFrameCount = false;
};

/// A command the console can run by name: a version without arguments, or one that takes the whole
/// split line (its name first) and wants at least `argumentCount` arguments after the name.
struct DebugCommand {
  std::string name;
  std::function<void()> run;
  std::function<void(const std::vector<std::string>&)> runWithArguments;
  int argumentCount = 0;
};

/// Listeners of the debug history: each new item, and an empty item after a command or a clear.
class DebugLogEvent final {
 public:
  using Callback = std::function<void(const DebugLogItem&)>;
  /// Returns the id to unregister with.
  static int Register(Callback callback);
  static void Unregister(int id);
  /// Calls the listeners in order; one that registers or unregisters meanwhile changes the next call.
  static void Trigger(const DebugLogItem& item);
  /// Forgets every listener (the program does this before its first scene loads).
  static void Clear();
};

/// A developer's logging kit that the game carries and does not call in play: a history of log items as
/// rich text, timed log lines, per-frame messages on an on-screen console, text commands from a registry
/// of ours, and a few physics casts. Its switch reads the device's "DebugLogsEnabled" key once; when the
/// key is absent it is on, except in a Production build.
class DebugHelper final {
 public:
  DebugHelper() = delete;

  static constexpr std::size_t LOGHistoryMaxLength = 256;
  static constexpr const char* kLogsEnabledKey = "DebugLogsEnabled";
  static constexpr const char* kDrawsEnabledKey = "DebugDrawsEnabled";
  /// The on-screen console's template.
  static constexpr const char* kConsoleAddress = "Assets/Arts/Components/Debug/DebugOnScreenConsole.prefab";

  static bool DebugLogsEnabled();
  /// For the rest of the run; nothing is saved.
  static void SetDebugLogsEnabled(bool enabled);
  /// Drawing helpers draw nothing in a game build: always false.
  static bool DebugDrawEnabled() { return false; }
  static void SetDebugDrawEnabled(bool enabled) { _debugDrawEnabled = enabled; }

  /// When the switch is on: a line "[f<frame>] [mm:ss.SSS] <caller> : <message>" on the engine log, then
  /// the item in the history.
  static void DebugLogTime(std::string_view message, std::string color = "", int timePrecision = 3,
                           bool displayFrameCount = true,
                           std::source_location caller = std::source_location::current());
  /// Appends an item to the history (dropping the oldest once it holds more than 256) and tells the
  /// listeners.
  static DebugLogItem LogDebugToConsole(std::string_view message, std::string color, int timePrecision,
                                        bool displayFrameCount);
  static void LogCommand(std::string_view command, std::string color);
  static void DebugLogClear();
  static const std::vector<DebugLogItem>& LogHistory() { return History(); }
  static std::string LogHistoryText();

  /// Adds a command to the table; a game build adds none.
  static void AddCommand(DebugCommand command);
  static const std::vector<DebugCommand>& Commands();
  /// Runs a typed line: its first word (first letter upper-cased) names the command.
  static void DebugLogCommand(std::string_view line);

  static void DebugOnScreen(std::string_view message);
  static void DebugOnScreen(std::string_view label, std::string_view value, int fontSize);
  static void InstantiateOnScreenConsole(int fontSize = 30);
  static void SetOnScreenConsole(DebugOnScreenConsole* console);
  static DebugOnScreenConsole* Console();

  // Casts; the colour and the draw flag are for drawing, which a game build does not do.
  static Engine::RaycastHit RayCast(glm::vec2 origin, glm::vec2 direction, float distance, Engine::LayerMask mask,
                                    Engine::Color color = {}, bool drawGizmo = false);
  static Engine::RaycastHit RayCastNonAlloc(std::span<Engine::RaycastHit> hits, glm::vec2 origin, glm::vec2 direction,
                                            float distance, Engine::LayerMask mask, Engine::Color color = {},
                                            bool drawGizmo = false);

  static std::string GetSystemInfo();
  /// Clears an editor's log window; a game build has none.
  static void ClearConsole() {}

  // Drawing helpers: they draw nothing in a game build.
  static void DrawGizmoArrow(glm::vec3, glm::vec3, Engine::Color, float = 0.2f, float = 35) {}
  static void DrawArrowEnd(bool, glm::vec3, glm::vec3, Engine::Color, float = 0.2f, float = 35) {}
  static void DebugDrawArrow(glm::vec3, glm::vec3, Engine::Color, float = 0.2f, float = 35) {}
  static void DebugDrawCross(glm::vec3, float, Engine::Color) {}
  static void DrawHandlesBounds(glm::vec3, glm::vec3, Engine::Color) {}
  static void DrawSolidRectangle(glm::vec3, glm::vec3, Engine::Color, Engine::Color) {}
  static void DrawGizmoPoint(glm::vec3, float, Engine::Color) {}
  static void DrawGizmoPoint(glm::vec2, float, Engine::Color) {}
  static void DrawCube(glm::vec3, Engine::Color, glm::vec3) {}
  static void DrawGizmoCube(glm::vec3, Engine::Color, glm::vec3, bool) {}
  static void DrawGizmoRectangle(glm::vec2, glm::vec2, Engine::Color) {}
  static void DrawGizmoRectangle(glm::vec3, glm::vec3, Engine::Color) {}
  static void DrawRectangle(glm::vec2, glm::vec2, Engine::Color) {}
  static void DrawRectangle(glm::vec3, glm::vec3, Engine::Color) {}
  static void DrawPoint(glm::vec3, Engine::Color, float) {}

 private:
  static std::vector<DebugLogItem>& History();
  static DebugLogItem Stamped(std::string_view message, std::string color, int precision, bool displayFrameCount);

  static inline bool _debugLogEnabled = false;
  static inline bool _debugLogEnabledSet = false;
  static inline bool _debugDrawEnabled = false;
};

}  // namespace Tools::Debug
