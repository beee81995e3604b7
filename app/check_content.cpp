// Checks the game's content: loads every scene, template and table under Assets/ and prints every error
// with its file and line. Exits 1 when there is one.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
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
  const Engine::ContentReport report = Engine::ContentChecker::Check(root);
  for (const auto& error : report.errors) std::printf("%s\n", error.c_str());
  std::printf("check-content: %d scenes, %d templates, %d tables under %s: %zu errors\n", report.scenes,
              report.templates, report.tables, (root / "Assets").string().c_str(), report.errors.size());
  return report.errors.empty() ? 0 : 1;
}
