/*
 * Checks how YAML files become typed tables and records. The Tables cases go through the
 * catalogue, which hands back the same object when a path is asked for again, and they depend on
 * the config files behind the fixture, so the ids, values and line numbers asserted here must
 * change with those files. Other cases parse text written in the test and pass it to
 * Enemies::Read, which returns null and fills a ContentErrors when the text is wrong.
 */
#include <gtest/gtest.h>

#include "engine/content/yaml_document.h"
#include "tests/engine/content/content_fixture.h"

namespace ContentTests {
namespace {

using Enemies = Engine::Table<EnemyRow>;

class Tables : public ContentFixture {};

TEST_F(Tables, RowsAreFoundByIdAndTheFileIsReadOnce) {
  const Enemies& enemies = Catalogue().GetTable<EnemyRow>("Assets/Configs/Enemies.table");
  // The suffix may be left out. Comparing addresses, not contents, shows that both spellings reach
  // one loaded table.
  EXPECT_EQ(&enemies, &Catalogue().GetTable<EnemyRow>("Assets/Configs/Enemies"));
  ASSERT_EQ(enemies.Size(), 2u);
  const EnemyRow& wolf = enemies.Get(1004);
  EXPECT_EQ(wolf.name, "狼");
  EXPECT_EQ(wolf.stats.health, 120);
  EXPECT_EQ(wolf.stats.speed, 4.5f);
  const EnemyRow* spearman = enemies.Find(1001);
  ASSERT_NE(spearman, nullptr);
  ASSERT_EQ(spearman->drops.size(), 2u);
  EXPECT_EQ(spearman->drops.begin()->first, "coin");
  // 0.05 has no exact binary form, so equality holds only if the file's text is read to the same
  // nearest float as the literal.
  EXPECT_EQ(spearman->drops.at("jade"), 0.05f);
  // The two lookups differ on an absent id: Find answers null, while Get throws.
  EXPECT_EQ(enemies.Find(7), nullptr);
  EXPECT_THROW(enemies.Get(7), std::out_of_range);
}

TEST_F(Tables, ATableLoadsAsAnAssetOnALaterFrame) {
  auto load = Catalogue().LoadAsset<Enemies>("Assets/Configs/Enemies.table");
  EXPECT_FALSE(load.IsDone());
  RunFrames(1);
  ASSERT_TRUE(load.Succeeded());
  EXPECT_EQ(load.Result()->Size(), 2u);
}

TEST_F(Tables, AFileOfOneRecordIsReadOnce) {
  const TuningRecord& tuning = Catalogue().GetRecord<TuningRecord>("Assets/Configs/Tuning.table");
  EXPECT_EQ(&tuning, &Catalogue().GetRecord<TuningRecord>("Assets/Configs/Tuning"));
  EXPECT_EQ(tuning.defenseFactor, 300.0f);
  EXPECT_EQ(tuning.maxEnergy, 80);
  EXPECT_EQ(tuning.weights.begin()->first, "coin");
  // This path loads well as a table, so what fails here is reading its content as a TuningRecord.
  EXPECT_THROW(Catalogue().GetRecord<TuningRecord>("Assets/Configs/Enemies.table"), Engine::ContentError);
}

TEST_F(Tables, RowsAndRecordsKeepTheirFileAndLinesForLaterChecks) {
  const Enemies& enemies = Catalogue().GetTable<EnemyRow>("Assets/Configs/Enemies.table");
  const std::string file = "Assets/Configs/Enemies.table.yaml";
  EXPECT_EQ(enemies.RowNode(0).Where(), file + ":3");
  // NodeOf leads from a row back to its YAML node and is given the very reference that Get
  // returned.
  EXPECT_EQ(enemies.NodeOf(enemies.Get(1004)).Where(), file + ":7");
  EXPECT_EQ(enemies.NodeOf(enemies.Get(1004)).Find("stats")->Where(), file + ":9");
  EXPECT_EQ(enemies.RowsNode().Where(), file + ":3");
  const auto& tuning = Catalogue().GetRecordNode<TuningRecord>("Assets/Configs/Tuning");
  EXPECT_EQ(tuning.Find("maxEnergy")->Where(), "Assets/Configs/Tuning.table.yaml:4");

  // A table read from a file parsed elsewhere keeps its lines after that file is gone.
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml("row: EnemyRow\nrows:\n  - {id: 1}\n  - {id: 2}\n", "Assets/T.table.yaml", errors);
  ASSERT_TRUE(document);
  auto table = Enemies::Read(*document, "Assets/T.table", errors);
  document.reset();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowNode(1).Where(), "Assets/T.table.yaml:4");
}

// One faulty text with the complete list of messages it must give. `what` becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct BadTable {
  const char* what;
  const char* text;
  std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadTable's namespace;
// failures then print the case's name instead of raw bytes.
void PrintTo(const BadTable& input, std::ostream* out) { *out << input.what; }

class BadTables : public ContentFixture, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTables, EveryProblemIsReportedAndNothingLoads) {
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(GetParam().text, "Assets/T.table.yaml", errors);
  // The texts are well-formed YAML, so the messages compared below come from reading the table.
  ASSERT_TRUE(document);
  EXPECT_EQ(Enemies::Read(*document, "Assets/T.table", errors), nullptr);
  // Whole lists are compared: a missing, extra or reordered message fails the case.
  EXPECT_EQ(errors.Messages(), GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadTables,
    ::testing::Values(
        BadTable{"RepeatedId",
                 "row: EnemyRow\nrows:\n  - {id: 3}\n  - {id: 3}\n",
                 {"Assets/T.table.yaml:4: rows[1].id: expected an id used once in the table, found \"3\" again"}},
        BadTable{"MissingId",
                 "row: EnemyRow\nrows:\n  - {name: x}\n",
                 {"Assets/T.table.yaml:3: rows[0].id: expected a whole number (every row has an id), found nothing"}},
        BadTable{"WrongRowType",
                 "row: ItemRow\nrows: []\n",
                 {"Assets/T.table.yaml:1: row: expected EnemyRow, found \"ItemRow\""}},
        BadTable{"UnknownFieldAndBadValue",
                 "row: EnemyRow\nrows:\n  - id: 1\n    hp: 3\n    stats: {health: lots}\n",
                 {"Assets/T.table.yaml:4: rows[0]: expected one of id, name, stats, drops, found \"hp\"",
                  "Assets/T.table.yaml:5: rows[0].stats.health: expected a whole number from -2147483648 to "
                  "2147483647, found \"lots\""}},
        BadTable{"NotARow",
                 "row: EnemyRow\nrows:\n  - 12\n",
                 {"Assets/T.table.yaml:3: rows[0]: expected a row (a map of id, name, stats, drops), found \"12\""}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ContentTests
