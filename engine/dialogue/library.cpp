/*
 * Collects the script files from disk and joins their parsed nodes into one library under unique
 * names. ReadScripts supplies the texts; Load parses them all, gathers the problems, checks the
 * jumps between files and hands out the library only when no problem is an error. Both add to the
 * same kind of report, so one report can be passed through the two calls.
 */
#include "engine/dialogue/library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/dialogue/script_parser.h"

namespace Engine::Dialogue {

std::vector<ScriptFile> Library::ReadScripts(const std::filesystem::path& root, LoadReport& report) {
  namespace fs = std::filesystem;
  std::vector<ScriptFile> files;
  const fs::path folder = root / "Assets" / "Dialogue";
  std::error_code error;
  // A missing folder gives an empty list and no error.
  if (!fs::is_directory(folder, error)) return files;
  std::vector<fs::path> paths;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".dlg") paths.push_back(it->path());
  }
  // Directory iteration has no fixed order. Sorting makes the messages repeatable, and also which
  // of two duplicate nodes counts as the first.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    const std::string name = path.lexically_relative(root).generic_string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this test and is kept with empty text: inserting nothing marks `text`
    // as failed, not `in`.
    if (!in) {
      report.errors.push_back(fmt::format("{}:1: the file cannot be read", name));
      continue;
    }
    files.push_back({name, text.str()});
  }
  return files;
}

std::shared_ptr<const Library> Library::Load(const std::vector<ScriptFile>& files,
                                             std::shared_ptr<const Commands> commands,
                                             std::shared_ptr<Variables> variables, LoadReport& report) {
  auto library = std::shared_ptr<Library>(new Library());
  library->_commands = std::move(commands);
  library->_variables = std::move(variables);

  struct Found {
    std::size_t file;
    ScriptProblem problem;
    std::size_t order = 0;
  };
  std::vector<Found> found;
  std::vector<std::pair<std::size_t, ParsedScript::Jump>> jumps;
  for (std::size_t f = 0; f < files.size(); ++f) {
    ParsedScript parsed = ParseScript(files[f].name, files[f].text, *library->_commands, *library->_variables);
    for (ScriptProblem& problem : parsed.problems) found.push_back({f, std::move(problem)});
    for (auto& jump : parsed.jumps) jumps.emplace_back(f, std::move(jump));
    for (ScriptNode& node : parsed.nodes) {
      if (node.name.empty()) continue;
      // The name is copied as the key before the node is moved in below. For a duplicate the first
      // node stays, and its place goes into the message.
      auto [at, inserted] = library->_nodes.try_emplace(node.name);
      if (!inserted) {
        found.push_back({f,
                         {node.where.line,
                          fmt::format("duplicate node \"{}\", first at {}", node.name, at->second.where.Describe())}});
        continue;
      }
      at->second = std::move(node);
    }
  }
  // Runs after every file is parsed, so a jump may lead to a node of a later file.
  for (const auto& [f, jump] : jumps) {
    if (!library->HasNode(jump.target)) {
      found.push_back({f, {jump.line, fmt::format("@jump to an unknown node \"{}\"", jump.target)}});
    }
  }
  // Top down within each file; problems of one line keep the order they were found in.
  for (std::size_t k = 0; k < found.size(); ++k) found[k].order = k;
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.file != b.file) return a.file < b.file;
    if (a.problem.line != b.problem.line) return a.problem.line < b.problem.line;
    return a.order < b.order;
  });
  bool failed = false;
  for (const Found& f : found) {
    std::string message = fmt::format("{}:{}: {}", files[f.file].name, f.problem.line, f.problem.message);
    if (f.problem.warning) {
      report.warnings.push_back(std::move(message));
    } else {
      report.errors.push_back(std::move(message));
      failed = true;
    }
  }
  // The counts are added even when the load then fails.
  report.files += static_cast<int>(files.size());
  report.nodes += static_cast<int>(library->_nodes.size());
  if (failed) return nullptr;
  return library;
}

// The pointer leads into the map, so it is valid only while the library lives.
const ScriptNode* Library::FindNode(std::string_view name) const {
  auto found = _nodes.find(name);
  return found == _nodes.end() ? nullptr : &found->second;
}

}  // namespace Engine::Dialogue
