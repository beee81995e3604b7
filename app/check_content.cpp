// Checks the game's content: loads every scene, template and table and every dialogue script under Assets/
// and prints every error with its file and line. Exits 1 when there is one.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "engine/dialogue/library.h"
#include "engine/navigation/navigation_content_rule.h"
#include "game/progression/dialogue_vocabulary.h"
#include "world_assembly.h"

int main(int argc, char** argv) {
  std::filesystem::path root = Engine::AssetCatalogue::SourceRoot();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::fprintf(stderr, "usage: check_content [--root FOLDER_HOLDING_ASSETS]\n");
      return 2;
    }
  }
  RegisterAllTypes();
  // Levels that ask for navigation bake, and the points the game walks to lie on their meshes.
  Engine::NavigationContentRule::Add();
  const Engine::ContentReport report = Engine::ContentChecker::Check(root);
  for (const auto& error : report.errors) std::printf("%s\n", error.c_str());

  // The scripts, against the commands and variables the game declares.
  auto commands = std::make_shared<Engine::Dialogue::Commands>();
  Game::DeclareDialogueCommands(*commands);
  auto variables = std::make_shared<Engine::Dialogue::Variables>();
  Game::DeclareDialogueVariables(*variables);
  Engine::Dialogue::LoadReport dialogue;
  Engine::Dialogue::Library::Load(Engine::Dialogue::Library::ReadScripts(root, dialogue), commands, variables,
                                  dialogue);
  for (const auto& error : dialogue.errors) std::printf("%s\n", error.c_str());
  for (const auto& warning : dialogue.warnings) std::printf("warning: %s\n", warning.c_str());

  const std::size_t errors = report.errors.size() + dialogue.errors.size();
  std::printf("check-content: %d scenes, %d templates, %d tables, %d scripts (%d nodes) under %s: %zu errors\n",
              report.scenes, report.templates, report.tables, dialogue.files, dialogue.nodes,
              (root / "Assets").string().c_str(), errors);
  return errors == 0 ? 0 : 1;
}
