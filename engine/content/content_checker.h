#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"

namespace Engine {

class AssetCatalogue;
class World;

/// What a check of the content found.
struct ContentReport {
  int scenes = 0;
  int templates = 0;
  int tables = 0;
  std::vector<std::string> errors;
};

/// Loads every scene, template and table under `Assets/`, reports every error with its file and line, and
/// checks that what loads, written back and loaded again, gives the same data. Later checks (the rules that
/// keep a player from getting stuck) are added as rules.
class ContentChecker final {
 public:
  /// A rule runs once over the whole content, after the files have loaded, and adds what it finds.
  using Rule = std::function<void(AssetCatalogue& catalogue, ContentErrors& errors)>;
  static void AddRule(Rule rule);

  /// Checks one file's text as the file of `address` (a template, a scene or a table, by the address's
  /// suffix) would be checked, against the rest of the catalogue's content in the catalogue's world, and
  /// adds what it finds.
  static void CheckText(World& world, AssetCatalogue& catalogue, const std::string& address, std::string_view text,
                        ContentErrors& errors);

  /// `root` is the folder that holds `Assets/`.
  static ContentReport Check(const std::filesystem::path& root);
};

}  // namespace Engine
