#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/commands.h"
#include "engine/dialogue/script.h"
#include "engine/dialogue/variables.h"

namespace Engine::Dialogue {

/// A script's text and the name its messages give it ("Assets/Dialogue/town.dlg").
struct ScriptFile {
  std::string name;
  std::string text;
};

/// What loading the scripts found: every error and warning as "file:line: message", top down.
struct LoadReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  int files = 0;
  int nodes = 0;
};

/// Every conversation of the game: the nodes of all `.dlg` files under `Assets/Dialogue/`, one name space,
/// checked against the game's commands and variables when it loads.
class Library final {
 public:
  /// The `.dlg` files under `root/Assets/Dialogue/` (root is the folder that holds `Assets/`), in the order
  /// of their paths; a file that cannot be read is an error in the report.
  static std::vector<ScriptFile> ReadScripts(const std::filesystem::path& root, LoadReport& report);

  /// Parses and checks every file; each problem goes to the report with its file and line. Null when any
  /// file has an error: a library is whole or it is not made. Warnings do not fail the load.
  static std::shared_ptr<const Library> Load(const std::vector<ScriptFile>& files,
                                             std::shared_ptr<const Commands> commands,
                                             std::shared_ptr<Variables> variables, LoadReport& report);

  bool HasNode(std::string_view name) const { return FindNode(name) != nullptr; }
  const ScriptNode* FindNode(std::string_view name) const;
  std::size_t NodeCount() const { return _nodes.size(); }
  /// The variables the scripts read, live.
  Variables& GetVariables() const { return *_variables; }

 private:
  std::map<std::string, ScriptNode, std::less<>> _nodes;
  // The statements point at the commands they call.
  std::shared_ptr<const Commands> _commands;
  std::shared_ptr<Variables> _variables;
};

}  // namespace Engine::Dialogue
