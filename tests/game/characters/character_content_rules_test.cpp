// The content checker turns away the tables that would make a hit, a cooldown or a bullet divide by zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "game/register_types.h"
#include "tests/support/temp_folder.h"

namespace CharacterTests {
namespace {

// Copies four asset folders into a temporary folder, so a test can damage a table there while the
// source assets stay as they are. Errors() checks the copy as it stands on disk at that moment.
class FighterTables : public ::testing::Test {
 protected:
  void SetUp() override {
    Game::RegisterTypes();
    for (const char* part : {"Assets/Configs", "Assets/Arts/Icons", "Assets/Audio", "Assets/Pages"}) {
      std::filesystem::create_directories(_folder / part);
      // overwrite_existing lets SetUp run again inside a test: the second copy puts the unedited
      // tables back over an edited one. Without it the copy would fail on the files already there.
      std::filesystem::copy(
          Engine::AssetCatalogue::SourceRoot() / part, _folder / part,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
  }
  // Replaces the first occurrence of the text and writes the whole file back. If the text is
  // missing, the ASSERT leaves this helper alone, with the file unchanged, and the calling test
  // runs on with the failure recorded.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    const auto path = _folder / "Assets/Configs" / file;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    content.replace(at, from.size(), to);
    std::ofstream(path) << content;
  }
  std::vector<std::string> Errors() { return Engine::ContentChecker::Check(_folder.Path()).errors; }

  Testing::TempFolder _folder;
};

TEST_F(FighterTables, WhatWouldDivideByZeroIsNamedWithItsFileLineAndField) {
  struct Case {
    std::string file, from, to, error;
  };
  // The last case edits the difficulty table, yet its error names the enemy table: the enemy's own
  // defence of 5 is sound, and it is the sum at difficulty 3, 5 - 20 = -15, that is refused.
  const Case cases[] = {
      {"SystemBasicConfig.table.yaml", "defenseFactor: 300", "defenseFactor: 0",
       "Assets/Configs/SystemBasicConfig.table.yaml:8: record.defenseFactor: expected a defence factor above 0, "
       "found 0"},
      {"SystemBasicConfig.table.yaml", "defenseFactor: 300", "defenseFactor: -40",
       "Assets/Configs/SystemBasicConfig.table.yaml:8: record.defenseFactor: expected a defence factor above 0, "
       "found -40"},
      {"EnemyConfigs.table.yaml", "0.2, 6, 12, 8, 2, 5, 30, 12]", "0.2, 6, 12, 8, 2, -5, 30, 12]",
       "Assets/Configs/EnemyConfigs.table.yaml:19: rows[1].attributes.Defense: expected a defence of 0 or more, "
       "found -5"},
      {"EnemyConfigs.table.yaml", "[120, 0.8, 12,", "[120, 0, 12,",
       "Assets/Configs/EnemyConfigs.table.yaml:18: rows[1].attributes.AttackSpeed: expected an attack speed above 0 "
       "on a character that attacks, found 0"},
      {"EnemyConfigs.table.yaml", "0.2, 6, 12, 8, 2,", "0.2, 6, 12, -1, 2,",
       "Assets/Configs/EnemyConfigs.table.yaml:19: rows[1].attributes.BulletSpeed: expected a bullet speed above 0 "
       "on a character that attacks, found -1"},
      {"PlayerBasicConfig.table.yaml", "valueData: [300, 1, 30,", "valueData: [300, 0, 30,",
       "Assets/Configs/PlayerBasicConfig.table.yaml:6: record.attributes.AttackSpeed: expected an attack speed above "
       "0 on a character that attacks, found 0"},
      {"DifficultyGradientConfigs.table.yaml", "{add: 12, mult: 1}", "{add: -20, mult: 1}",
       "Assets/Configs/EnemyConfigs.table.yaml:19: rows[1].attributes.Defense: expected a defence of 0 or more (at "
       "difficulty 3), found -15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The framework has already run SetUp before the body. Running it again restores the tables,
    // so that the edit of one case does not reach the next.
    SetUp();
    Edit(c.file, c.from, c.to);
    const auto errors = Errors();
    // Matches on a part of the message, so text around it is allowed. A count of exactly 1 refuses
    // a missed error as well as a repeated one, while other errors in the list do not fail the
    // case.
    const auto found = std::count_if(errors.begin(), errors.end(), [&](const std::string& error) {
      return error.find(c.error) != std::string::npos;
    });
    EXPECT_EQ(found, 1) << "told once: " << ::testing::PrintToString(errors);
  }
}

TEST_F(FighterTables, ACharacterThatDoesNotStrikeNeedsNoAttackSpeed) {
  // The straw target has no attack power and no attack or bullet speed: that is sound.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace CharacterTests
