/*
 * Keeps the debug log's history, listeners, commands and on-screen console in one shared state,
 * and offers the helpers around them. A logged message is written to the engine log, stored in the
 * history and then passed to the listeners. A typed command line is split, matched against the
 * registered commands and echoed to the history before it runs. Much of the code also works
 * without a current world, falling back to zeros, empty results or "unknown".
 */
#include "game/foundation/debug/debug_helper.h"

#include <algorithm>
#include <thread>

#include <fmt/format.h>

#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/debug/debug_on_screen_console.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tools/string_helper.h"
#include "game/foundation/tools/time_helper.h"

namespace Tools::Debug {
namespace {

// Marks the lines that report a command refused; accepted commands are echoed in the colour below.
constexpr const char* kErrorColor = "#ff2a00";
constexpr const char* kCommandColor = "#FFC400";

struct Listener {
  int id = 0;
  DebugLogEvent::Callback callback;
};

struct State {
  std::vector<DebugLogItem> history = [] {
    std::vector<DebugLogItem> made;
    // Reserves the usual length up front, so that filling the history does not keep reallocating
    // it.
    made.reserve(DebugHelper::LOGHistoryMaxLength);
    return made;
  }();
  std::vector<DebugCommand> commands;
  // Replaced whole on each change, so that a call in progress keeps the list it started with.
  std::shared_ptr<const std::vector<Listener>> listeners = std::make_shared<std::vector<Listener>>();
  // Ids start at 1, so the default id 0 of a Listener is never handed out.
  int nextListener = 1;
  Engine::Ref<DebugOnScreenConsole> console;
};

// The state is built on the first call, so other static initialisers can already register commands
// or listeners without depending on initialisation order.
State& Shared() {
  static State state;
  return state;
}

// Gives 0 while no world exists, so messages can be stamped before the engine runs.
int FrameNumber() {
  Engine::World* world = Engine::World::Current();
  return world ? static_cast<int>(world->Time().FrameCount()) : 0;
}

float SecondsSinceStart() {
  Engine::World* world = Engine::World::Current();
  return world ? static_cast<float>(world->Time().Time()) : 0.0f;
}

// Falls back to empty text when the helper returns no value.
std::string Clock(float seconds) {
  return TimeHelper::FloatToTimeString(seconds, false, true, true, true).value_or("");
}

/// "Class" of "void Game::Class::Method(int)", the file's name when the function belongs to no class.
std::string CallerType(const std::source_location& caller) {
  std::string name = caller.function_name();
  // Must run before the cut at the first parenthesis, which would otherwise stop at this marker's
  // own bracket. The marker is 23 characters long.
  for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;) name.erase(at, 23);
  std::string_view function = name;
  function = function.substr(0, function.find('('));
  // For "void Game::Class::Method(int)" the text is now "void Game::Class::Method", and the last
  // "::" leaves "void Game::Class" as the owner.
  const std::size_t method = function.rfind("::");
  if (method != std::string_view::npos) {
    std::string_view owner = function.substr(0, method);
    // Searches for either character, not the pair: a colon ends an enclosing namespace and a space
    // ends the return type. "int Foo" therefore gives "Foo".
    const std::size_t start = owner.find_last_of(": ");
    return std::string(start == std::string_view::npos ? owner : owner.substr(start + 1));
  }
  std::string_view file = caller.file_name();
  // Without a slash the search gives npos, and adding 1 wraps to 0, so a bare file name stays
  // whole. "a/b/tool.cpp" ends up as "tool".
  file = file.substr(file.find_last_of('/') + 1);
  return std::string(file.substr(0, file.find('.')));
}

}  // namespace

// Copies the list, extends the copy and swaps it in. The id returned is the one stored with the
// callback, and Unregister needs it.
int DebugLogEvent::Register(Callback callback) {
  State& state = Shared();
  auto next = std::make_shared<std::vector<Listener>>(*state.listeners);
  next->push_back({state.nextListener, std::move(callback)});
  state.listeners = std::move(next);
  return state.nextListener++;
}

// An unknown id removes nothing. A listener removed during a Trigger still receives the item being
// delivered, since that call walks the older list.
void DebugLogEvent::Unregister(int id) {
  State& state = Shared();
  auto next = std::make_shared<std::vector<Listener>>(*state.listeners);
  std::erase_if(*next, [id](const Listener& l) { return l.id == id; });
  state.listeners = std::move(next);
}

void DebugLogEvent::Trigger(const DebugLogItem& item) {
  // This copy of the pointer keeps the list alive while callbacks register, unregister or clear.
  const auto listeners = Shared().listeners;
  for (const Listener& listener : *listeners) {
    if (listener.callback) listener.callback(item);
  }
}

// The id counter is not reset, so ids given out earlier are not reused by later listeners.
void DebugLogEvent::Clear() { Shared().listeners = std::make_shared<std::vector<Listener>>(); }

std::vector<DebugLogItem>& DebugHelper::History() { return Shared().history; }

// The first call decides and the answer is kept: a stored preference wins, otherwise the runtime
// environment counts. Later changes to the preference have no effect on the kept answer.
bool DebugHelper::DebugLogsEnabled() {
  if (_debugLogEnabledSet) return _debugLogEnabled;
  Engine::World* world = Engine::World::Current();
  if (world && world->HasDevice() && world->GetDevice().Preferences().HasKey(kLogsEnabledKey)) {
    _debugLogEnabled = world->GetDevice().Preferences().GetInt(kLogsEnabledKey) != 0;
  } else {
    // A build that ships keeps its log quiet unless the key asks for it.
    auto* settings = world ? Managers::GameEntry::Settings() : nullptr;
    // Without settings logging is on; with settings it is off only in Production.
    _debugLogEnabled = !settings || settings->RuntimeEnv() != Zorvek::Runtime::Managers::RuntimeEnv::Production;
  }
  _debugLogEnabledSet = true;
  return _debugLogEnabled;
}

// Replaces the kept answer for this run only; the preference is not written.
void DebugHelper::SetDebugLogsEnabled(bool enabled) {
  _debugLogEnabled = enabled;
  _debugLogEnabledSet = true;
}

// Frame and time are read at the moment of this call, not when the item is shown.
DebugLogItem DebugHelper::Stamped(std::string_view message, std::string color, int precision, bool displayFrameCount) {
  return {std::string(message), std::move(color), FrameNumber(), SecondsSinceStart(), precision, displayFrameCount};
}

void DebugHelper::DebugLogTime(std::string_view message, std::string color, int timePrecision, bool displayFrameCount,
                               std::source_location caller) {
  if (!DebugLogsEnabled()) return;
  // The default is set before both uses, so the engine log line and the stored item share the
  // colour.
  if (color.empty()) color = "#00FFFF";
  std::string line;
  if (displayFrameCount) line += fmt::format("<color=#82d3f9>[f{}]</color> ", FrameNumber());
  // The time precision is not used for this line; it only travels with the stored item.
  line += fmt::format("<color=#f9a682>[{}]</color> {} : <color={}>{}</color>", Clock(SecondsSinceStart()),
                      CallerType(caller), color, message);
  Engine::Log::Write(Engine::LogType::Log, line);
  // Comes last because it moves the colour away, which the formatting above still reads.
  LogDebugToConsole(message, std::move(color), timePrecision, displayFrameCount);
}

// Does not ask DebugLogsEnabled; DebugLogTime does so before it calls this.
DebugLogItem DebugHelper::LogDebugToConsole(std::string_view message, std::string color, int timePrecision,
                                            bool displayFrameCount) {
  DebugLogItem item = Stamped(message, std::move(color), timePrecision, displayFrameCount);
  auto& history = History();
  // The oldest goes once the history is over its length, so it holds at most one item more.
  if (history.size() > LOGHistoryMaxLength) history.erase(history.begin());
  history.push_back(item);
  // Runs after the item is stored, so a listener that reads the history finds it there. The local
  // item is passed, not the history's element, because a listener may log or clear and so
  // invalidate that element.
  DebugLogEvent::Trigger(item);
  return item;
}

void DebugHelper::LogCommand(std::string_view command, std::string color) {
  History().push_back(Stamped(command, std::move(color), 3, true));
  // The blank item is only a signal that the history changed. It is not stored, and listeners must
  // read the history to see the command.
  DebugLogEvent::Trigger(Stamped("", "", 0, false));
}

void DebugHelper::DebugLogClear() {
  // Cleared before the signal, so that listeners redraw from an empty history.
  History().clear();
  DebugLogEvent::Trigger(Stamped("", "", 0, false));
}

// Builds one line per item, oldest first, each ending in a newline; an empty history gives empty
// text.
std::string DebugHelper::LogHistoryText() {
  std::string text;
  std::string start, end;
  for (const DebugLogItem& item : History()) {
    if (!item.Color.empty()) {
      start = "<color=" + item.Color + ">";
      end = "</color>";
    }
    if (item.DisplayFrameCount) text += fmt::format("<color=#82d3f9>[{}]</color> ", item.FrameCount);
    text += fmt::format("<color=#f9a682>[{}]</color> ", Clock(item.Time));
    text += start + item.Message + end + "\n";
  }
  return text;
}

// Names may repeat: one command can have a version with arguments and one without, and
// DebugLogCommand chooses between them.
void DebugHelper::AddCommand(DebugCommand command) { Shared().commands.push_back(std::move(command)); }

const std::vector<DebugCommand>& DebugHelper::Commands() { return Shared().commands; }

// Each way out, refusal or success, leaves an entry in the history. The number of words decides
// which version is wanted, and the first registered one of that kind is taken.
void DebugHelper::DebugLogCommand(std::string_view line) {
  if (line.empty()) {
    LogCommand("", kErrorColor);
    return;
  }
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < line.size();) {
    // The last word has no space after it, so npos is clamped to the line's end.
    const std::size_t next = std::min(line.find(' ', i), line.size());
    // Skips the empty pieces between repeated spaces: "give  5" yields "give" and "5".
    if (next > i) parts.emplace_back(line.substr(i, next - i));
    i = next + 1;
  }
  // Reached by a line made of spaces only.
  if (parts.empty()) {
    LogCommand("Empty command", kErrorColor);
    return;
  }
  const std::string name = StringHelper::UppercaseFirst(parts[0]);
  std::vector<const DebugCommand*> versions;
  for (const DebugCommand& command : Commands()) {
    // The comparison is exact after UppercaseFirst. The pointers lead into the shared command
    // list, so they hold only while no command is added.
    if (command.name == name) versions.push_back(&command);
  }
  if (versions.empty()) {
    LogCommand("Command " + name + " not found.", kErrorColor);
    return;
  }
  if (parts.size() > 1) {
    auto found = std::find_if(versions.begin(), versions.end(),
                              [](const DebugCommand* c) { return static_cast<bool>(c->runWithArguments); });
    if (found == versions.end()) {
      LogCommand("A version of command " + name + " with arguments could not be found. Maybe try without arguments.",
                 kErrorColor);
      return;
    }
    // The first part is the command's name, so "give 5 2" counts as two arguments.
    const int given = static_cast<int>(parts.size()) - 1;
    // Only a minimum is checked; extra arguments are passed on to the command.
    if (given < (*found)->argumentCount) {
      LogCommand(fmt::format("A version of command {} needs at least {} arguments.", name, (*found)->argumentCount),
                 kErrorColor);
      return;
    }
    // Echoed before the run, so the command stands above whatever it logs itself. The callback
    // gets all parts, with the name still first.
    LogCommand(line, kCommandColor);
    (*found)->runWithArguments(parts);
    return;
  }
  auto found =
      std::find_if(versions.begin(), versions.end(), [](const DebugCommand* c) { return static_cast<bool>(c->run); });
  if (found == versions.end()) {
    LogCommand("A version of command " + name + " without arguments could not be found.", kErrorColor);
    return;
  }
  LogCommand(line, kCommandColor);
  (*found)->run();
}

DebugOnScreenConsole* DebugHelper::Console() { return Engine::Live(Shared().console); }

void DebugHelper::SetOnScreenConsole(DebugOnScreenConsole* console) { Shared().console = console; }

// Does nothing if a live console is known. The font size parameter is ignored.
void DebugHelper::InstantiateOnScreenConsole(int) {
  if (!DebugLogsEnabled()) return;
  State& state = Shared();
  Engine::World* world = Engine::World::Current();
  if (Engine::IsLive(state.console) || !world) return;
  // A console already in the world is adopted first, which avoids creating a second one.
  if (auto* found = world->FindFirst<DebugOnScreenConsole>()) {
    state.console = found;
    return;
  }
  auto* catalogue = world->GetSystem<Engine::AssetCatalogue>();
  if (!catalogue || !catalogue->Exists(kConsoleAddress)) return;  // no template: no console
  Engine::Entity& made = catalogue->InstantiateNow(kConsoleAddress);
  made.SetName(kConsoleAddress);
  state.console = made.GetComponentInChildren<DebugOnScreenConsole>(true);
}

void DebugHelper::DebugOnScreen(std::string_view message) { DebugOnScreen(message, "", 30); }

void DebugHelper::DebugOnScreen(std::string_view label, std::string_view value, int fontSize) {
  if (!DebugLogsEnabled()) return;
  InstantiateOnScreenConsole(fontSize);
  // The console can still be missing, for instance without a world or template, and the message is
  // then dropped.
  if (DebugOnScreenConsole* console = Console()) console->AddMessage(label, value, fontSize);
}

// Uses a buffer of one, so at most one hit is collected. The colour and the flag are accepted but
// have no effect.
Engine::RaycastHit DebugHelper::RayCast(glm::vec2 origin, glm::vec2 direction, float distance, Engine::LayerMask mask,
                                        Engine::Color, bool) {
  Engine::RaycastHit hit[1];
  return RayCastNonAlloc(hit, origin, direction, distance, mask);
}

Engine::RaycastHit DebugHelper::RayCastNonAlloc(std::span<Engine::RaycastHit> hits, glm::vec2 origin,
                                                glm::vec2 direction, float distance, Engine::LayerMask mask,
                                                Engine::Color, bool) {
  Engine::World* world = Engine::World::Current();
  auto* physics = world ? world->GetSystem<Engine::Physics>() : nullptr;
  // An empty span returns early, since the result is read from its first element.
  if (!physics || hits.empty()) return {};
  // The first element is returned only if the count is above 0; otherwise the caller gets a
  // default hit. Further hits stay in the caller's span.
  return physics->Raycast(origin, direction, distance, mask, hits) > 0 ? hits[0] : Engine::RaycastHit{};
}

std::string DebugHelper::GetSystemInfo() {
  Engine::World* world = Engine::World::Current();
  const Engine::Device* device = world && world->HasDevice() ? &world->GetDevice() : nullptr;
  constexpr std::string_view kUnknown = "unknown";
  auto or_unknown = [&](std::string value) { return value.empty() ? std::string(kUnknown) : value; };
  // Indexed by the device's platform number, so the order must follow that enum's values.
  static constexpr const char* kPlatforms[] = {"Desktop", "IPhonePlayer", "Android"};
  // Without a device this is -1, which the range check below turns into "unknown".
  const int platform = device ? static_cast<int>(device->Platform()) : -1;
  const auto resolution = device ? device->CurrentResolution() : Engine::Resolution{};
  // What the device does not tell us (memory, the graphics adapter) reads as unknown.
  std::string text = "SYSTEM INFO";
  text += "\n[system info]" + or_unknown(device ? device->Model() : "");
  text += "\n<color=#FFFFFF>Device Type :</color> " +
          or_unknown(device ? std::string(Engine::DeviceTypeName(device->Type())) : "");
  text += "\n<color=#FFFFFF>OS Version :</color> " + or_unknown(device ? device->OperatingSystem() : "");
  text += "\n<color=#FFFFFF>System Memory Size :</color> " + std::string(kUnknown);
  text += "\n<color=#FFFFFF>Graphic Device Name :</color> " + std::string(kUnknown) + " (version " +
          std::string(kUnknown) + ")";
  text += "\n<color=#FFFFFF>Graphic Memory Size :</color> " + std::string(kUnknown);
  text += "\n<color=#FFFFFF>Graphic Max Texture Size :</color> " + std::string(kUnknown);
  text += "\n<color=#FFFFFF>Graphic Shader Level :</color> " + std::string(kUnknown);
  text += "\n<color=#FFFFFF>Compute Shader Support :</color> False";
  // The standard lets this call return 0 when the number cannot be determined.
  text += "\n<color=#FFFFFF>Processor Count :</color> " + std::to_string(std::thread::hardware_concurrency());
  text += "\n<color=#FFFFFF>Processor Type :</color> " + std::string(kUnknown);
  text += "\n<color=#FFFFFF>3D Texture Support :</color> False";
  text += "\n<color=#FFFFFF>Shadow Support :</color> False";
  text += "\n<color=#FFFFFF>Platform :</color> " +
          std::string(platform >= 0 && platform < 3 ? kPlatforms[platform] : kUnknown);
  text += "\n<color=#FFFFFF>Screen Size :</color> " + std::to_string(resolution.width) + " x " +
          std::to_string(resolution.height);
  text += "\n<color=#FFFFFF>DPI :</color> " + std::string(kUnknown);
  return text;
}

}  // namespace Tools::Debug
