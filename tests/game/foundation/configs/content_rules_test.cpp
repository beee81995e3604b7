// The content checker over the shipped tables, and over copies broken in the ways that would strand a
// player.
#include "game/foundation/configs/content_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "game/register_types.h"
#include "tests/support/temp_folder.h"

namespace GameTests {
namespace {

/// A copy of the shipped tables and what they name (icons, sounds, pages), checked as a whole.
class ContentRules : public ::testing::Test {
 protected:
  void SetUp() override { Game::RegisterTypes(); }
  // Not part of SetUp, because the test of the broken rules needs a new copy for each of its
  // cases. Call it before Edit or Check: both dereference the folder, which is null until then.
  void Copy() {
    // Replaces the folder of the case before, so an edit never carries over into the next case.
    _folder = std::make_unique<Testing::TempFolder>();
    // The checker also looks for the files that the tables name, so the icons, sounds and pages
    // have to come along. If one were left out, the unchanged copy would already report missing
    // files.
    for (const char* part : {"Assets/Configs", "Assets/Arts/Icons", "Assets/Audio", "Assets/Pages"}) {
      std::filesystem::create_directories(*_folder / part);
      std::filesystem::copy(Engine::AssetCatalogue::SourceRoot() / part, *_folder / part,
                            std::filesystem::copy_options::recursive);
    }
  }
  /// Replaces the first `from` in a table of the copy.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    const auto path = *_folder / "Assets/Configs" / file;
    std::stringstream text;
    // The whole file is read as one string, so that a `from` may run over a line break and pick
    // out a row by two of its lines.
    text << std::ifstream(path).rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    // Stops a case whose text is no longer in the table, for instance after the table was
    // reformatted. The assertion leaves only this method: the test goes on with the table
    // unchanged, and the case then usually fails a second time for want of its error.
    ASSERT_NE(at, std::string::npos) << from;
    // Only the first match changes, so `from` must be long enough to single out the row that is
    // meant.
    content.replace(at, from.size(), to);
    // The temporary stream empties the file, writes the new text and closes at the end of the
    // statement, so Check reads the finished file.
    std::ofstream(path) << content;
  }
  Engine::ContentReport Check() { return Engine::ContentChecker::Check(_folder->Path()); }

 private:
  std::unique_ptr<Testing::TempFolder> _folder;
};

TEST_F(ContentRules, TheShippedContentPasses) {
  Copy();
  const auto report = Check();
  // Compared with an empty list instead of asking empty(), so that a failure prints the errors
  // themselves.
  EXPECT_EQ(report.errors, std::vector<std::string>{});
  // A run that found no tables would report no errors either; the least count rules out that kind
  // of pass.
  EXPECT_GE(report.tables, 16);
}

TEST_F(ContentRules, EachBrokenRuleNamesItsFileAndLine) {
  // One edit and what it must bring about: in `file`, the first `from` becomes `to`, and `error`
  // is text that one of the reported errors has to contain.
  struct Case {
    std::string file, from, to, error;
  };
  const Case cases[] = {
      {"ItemProtoConfigs.table.yaml", "  - id: 3352\n    type: Equipment\n", "  - id: 3352\n    type: Other\n",
       "Assets/Configs/ItemProtoConfigs.table.yaml:5: rows: expected an Equipment prototype of Glove, Myth and Bow "
       "(forging can roll Myth), found none"},
      {"ItemProtoConfigs.table.yaml", "  - id: 1005\n    type: Other", "  - id: 1005\n    type: Equipment",
       "Assets/Configs/ItemProtoConfigs.table.yaml:35: rows[4].equipment: expected the equipment block of an "
       "Equipment prototype, found nothing"},
      {"ItemProtoConfigs.table.yaml", "    icon: Assets/Arts/Icons/Items/tanned_hide",
       "    icon: Assets/Arts/Icons/Items/hide",
       "Assets/Configs/ItemProtoConfigs.table.yaml:92: rows[11].icon: expected an existing sprite, found "
       "Assets/Arts/Icons/Items/hide"},
      {"ItemProtoConfigs.table.yaml", "    mergeSame: true\n    materialUpgrade",
       "    mergeSame: false\n    materialUpgrade",
       "Assets/Configs/ItemProtoConfigs.table.yaml:63: rows[7].mergeSame: expected a material, book or card that "
       "merges and shows in the bag (mergeSame true, hideInBag false), found mergeSame false"},
      {"ShopConfigs.table.yaml", "refreshPeriodSeconds: 86400", "refreshPeriodSeconds: 3600",
       "Assets/Configs/ShopConfigs.table.yaml:9: rows[0].refreshPeriodSeconds: expected a period of 24 hours "
       "(86400), found 3600"},
      {"ShopConfigs.table.yaml", "startTimeUnix: 1735660800", "startTimeUnix: 4102444800",
       "Assets/Configs/ShopConfigs.table.yaml:8: rows[0].startTimeUnix: expected a start in the past, found "
       "4102444800"},
      {"ShopConfigs.table.yaml", "{id: 1, protoId: 2001,", "{id: 1, protoId: 2999,",
       "Assets/Configs/ShopConfigs.table.yaml:11: rows[0].items[0].protoId: expected the id of a configured "
       "prototype, found 2999"},
      {"WeaponFeatureConfigs.table.yaml", "BulletRange, BulletSpeed]\n        valueData: [1.2, 7, 8, 12]",
       "BulletRange, BulletSpeed, Ricochet]\n        valueData: [1.2, 7, 8, 12, 1]",
       "Assets/Configs/WeaponFeatureConfigs.table.yaml:11: record.list[1].weaponFeatureMap.Ricochet: expected an "
       "attribute that the hero's base attributes (PlayerBasicConfig) list, found Ricochet"},
      {"SystemBasicConfig.table.yaml", "    shield: 2103", "    shield: 2102",
       "Assets/Configs/SystemBasicConfig.table.yaml:21: record.forgingItems.shield: expected the id of a "
       "configured prototype of type MaterialForging for the Shield, found 2102"},
      {"SystemBasicConfig.table.yaml", "userAgreementUrl: Assets/Pages/UserAgreement.html",
       "userAgreementUrl: ../../../../etc/passwd",
       "Assets/Configs/SystemBasicConfig.table.yaml:31: record.userAgreementUrl: expected a file under Assets/ or an "
       "http(s) address, found \"../../../../etc/passwd\""},
      {"SystemBasicConfig.table.yaml", "privacyPolicyUrl: Assets/Pages/PrivacyPolicy.html",
       "privacyPolicyUrl: Assets/../../../../etc/passwd",
       "Assets/Configs/SystemBasicConfig.table.yaml:32: record.privacyPolicyUrl: expected a file under Assets/ or an "
       "http(s) address, found \"Assets/../../../../etc/passwd\""},
      {"SystemBasicConfig.table.yaml", "privacyPolicyUrl: Assets/Pages/PrivacyPolicy.html",
       "privacyPolicyUrl: file:///etc/passwd",
       "Assets/Configs/SystemBasicConfig.table.yaml:32: record.privacyPolicyUrl: expected a file under Assets/ or an "
       "http(s) address, found \"file:///etc/passwd\""},
      {"SystemBasicConfig.table.yaml", "userAgreementUrl: Assets/Pages/UserAgreement.html",
       "userAgreementUrl: Assets/Pages/Missing.html",
       "Assets/Configs/SystemBasicConfig.table.yaml:31: record.userAgreementUrl: expected an existing file under "
       "Assets/, found \"Assets/Pages/Missing.html\""},
      {"RogueLikeSkillLevelConfigs.table.yaml", "{level: 2, startExp: 20,", "{level: 2, startExp: 22,",
       "Assets/Configs/RogueLikeSkillLevelConfigs.table.yaml:8: record.levels[1].startExp: expected 20 (bands "
       "run on from 0 without gaps), found 22"},
      {"RogueLikeSkillConfigs.table.yaml", "reproducible: false\n    type: DeathContract",
       "reproducible: true\n    type: DeathContract",
       "Assets/Configs/RogueLikeSkillConfigs.table.yaml:183: rows[17].reproducible: expected false (the blessing "
       "that trades health for a revive is taken once), found true"},
      {"RogueLikeSkillConfigs.table.yaml", "keyData: [MultiShot]", "keyData: [AttackPower]",
       "Assets/Configs/RogueLikeSkillConfigs.table.yaml:7: rows: expected a blessing that gives MultiShot, found "
       "none"},
      {"RogueLikeSkillConfigs.table.yaml", "type: GoldenBell", "type: BasicValueBonus",
       "Assets/Configs/RogueLikeSkillConfigs.table.yaml:7: rows: expected a blessing of kind GoldenBell, found none"},
      {"RogueLikeSkillConfigs.table.yaml", "    probability: 12\n", "    probability: 0\n",
       "Assets/Configs/RogueLikeSkillConfigs.table.yaml:16: rows[0].probability: expected a weight above 0, found 0"},
      {"ItemTuningConfigs.table.yaml", "{grade: Myth,", "{grade: Legend,",
       "Assets/Configs/ItemTuningConfigs.table.yaml:12: record.grades[5].grade: expected a grade from Normal to "
       "Myth, each once, found Legend"},
      {"ItemTuningConfigs.table.yaml", "{grade: Myth,", "{grade: Legend,",
       "Assets/Configs/ItemTuningConfigs.table.yaml:7: record.grades: expected a row for the grade Myth, found none"},
      {"ItemTuningConfigs.table.yaml", "minEntries: 4, maxEntries: 5", "minEntries: 4, maxEntries: 6",
       "Assets/Configs/ItemTuningConfigs.table.yaml:12: record.grades[5].maxEntries: expected a range of "
       "additional entries within 0 to 5, its least first, found 4 to 6"},
      {"ItemTuningConfigs.table.yaml", "{grade: Normal, ", "{",
       "Assets/Configs/ItemTuningConfigs.table.yaml:7: record.grades[0].grade: expected a value (the field is "
       "required), found nothing"},
      {"ItemTuningConfigs.table.yaml", "20, 10, 100", "20, 0, 100",
       "Assets/Configs/ItemTuningConfigs.table.yaml:15: record.entryWeights.HealthSteal: expected a weight above 0 "
       "(the Weapon rolls it), found 0"},
      {"LoadingTipConfigs.table.yaml", "    - 乱世之中，一身好的本领永远是你的底气。", "    - \"\"",
       "Assets/Configs/LoadingTipConfigs.table.yaml:10: record.tips[5]: expected the text of a tip, found nothing"},
  };
  for (const Case& c : cases) {
    // The cases share one loop, so the trace is what tells a reader of a failure which of them it
    // was.
    SCOPED_TRACE(c.error);
    // Each case starts from unbroken tables; otherwise the errors of earlier edits would pile up
    // and could hide that a later edit reports nothing.
    Copy();
    Edit(c.file, c.from, c.to);
    const auto errors = Check().errors;
    bool found = false;
    // The expected error may be one of several, since a single edit can break more than one rule.
    // The search therefore accepts it anywhere in the list and lets other errors stand beside it.
    for (const auto& error : errors) found = found || error.find(c.error) != std::string::npos;
    // Prints everything the checker did report, which shows at once whether only a line number
    // moved or the rule stayed silent.
    EXPECT_TRUE(found) << ::testing::PrintToString(errors);
  }
}

}  // namespace
}  // namespace GameTests
