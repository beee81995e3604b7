// The stored dictionary: rebuilding from its key and value lists, writing them back, and keeping its order
// through load, clone and save.
#include "framework/core/serialized_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_writer.h"
#include "engine/content/table.h"
#include "tests/framework/core/structures_fixture.h"

namespace StructureTests {
namespace {

using Engine::Entity;
using Engine::LogType;
using Entries = std::vector<std::pair<std::string, float>>;

// A dictionary with no component around it, so the tests below can call Load, OnBeforeSerialize
// and OnAfterDeserialize on it directly.
class Map final : public Zorvek::Runtime::Core::SerializedDictionary<std::string, float> {};

// Copies the entries in iteration order. Comparing vectors instead of looking keys up makes order
// part of each check: B, A and A, B with the same values count as different.
Entries EntriesOf(const Map& map) {
  Entries entries;
  for (const auto& [key, value] : map) entries.emplace_back(key, value);
  return entries;
}

std::vector<std::pair<Outcome, float>> EntriesOf(const OutcomeWeights& map) {
  std::vector<std::pair<Outcome, float>> entries;
  for (const auto& [key, value] : map) entries.emplace_back(key, value);
  return entries;
}

// Each case checks the dictionary after Load, the lists after Load, and the lists after
// OnBeforeSerialize. In the duplicate case A=1 and B=2 go in first, then the second A overwrites 1
// with 3 where it stands, so the saved lists shrink from three entries to two.
TEST(SerializedDictionary, LoadingPairsTheListsAndSavingWritesTheDictionary) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::vector<float> values;
    Entries loaded;
    std::vector<std::string> savedKeys;
    std::vector<float> savedValues;
  };
  const std::vector<Case> cases = {
      {"a duplicate key keeps its first place and takes its last value",
       {"A", "B", "A"},
       {1, 2, 3},
       {{"A", 3}, {"B", 2}},
       {"A", "B"},
       {3, 2}},
      {"surplus keys are left out", {"A", "B", "C"}, {1, 2}, {{"A", 1}, {"B", 2}}, {"A", "B"}, {1, 2}},
      {"surplus values are left out", {"A"}, {1, 2}, {{"A", 1}}, {"A"}, {1}},
      {"empty lists", {}, {}, {}, {}, {}},
      {"the order written, not sorted",
       {"C", "A", "B"},
       {3, 1, 2},
       {{"C", 3}, {"A", 1}, {"B", 2}},
       {"C", "A", "B"},
       {3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Map map;
    map.Load(c.keys, c.values);
    EXPECT_EQ(EntriesOf(map), c.loaded);
    // Loading leaves the lists as they were stored, surplus and all.
    EXPECT_EQ(map.KeyData(), c.keys);
    EXPECT_EQ(map.ValueData(), c.values);
    // Rewrites both lists from the dictionary, so the checks on the stored lists must come before
    // it. With keys A, B, C and values 1, 2, the key C is in KeyData until here and gone
    // afterwards.
    map.OnBeforeSerialize();
    EXPECT_EQ(map.KeyData(), c.savedKeys);
    EXPECT_EQ(map.ValueData(), c.savedValues);
  }
}

// Writing to a loaded key changes its value in place, so A stays second with 10, while the new key
// C goes to the end. A dictionary that moved changed keys would save B, C, A.
TEST(SerializedDictionary, RunTimeEntriesAreSavedAfterTheLoadedOnes) {
  Map map;
  map.Load({"B", "A"}, {2, 1});
  map["C"] = 3;
  map["A"] = 10;
  map.OnBeforeSerialize();
  EXPECT_EQ(map.KeyData(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(map.ValueData(), (std::vector<float>{2, 10, 3}));
}

TEST(SerializedDictionary, ASecondLoadHoldsOnlyItsOwnEntries) {
  Map map;
  map.Load({"A", "B"}, {1, 2});
  map.Load({"C"}, {3});
  EXPECT_EQ(EntriesOf(map), (Entries{{"C", 3}}));
  // Rebuilds the dictionary from the stored lists once more. If the second Load had left A and B
  // in those lists, they would come back here.
  map.OnAfterDeserialize();
  EXPECT_EQ(EntriesOf(map), (Entries{{"C", 3}}));
}

class StoredMaps : public StructuresFixture {};

TEST_F(StoredMaps, AComponentsMapsKeepTheirOrderThroughLoadAndClone) {
  Entity& statue = Catalogue().InstantiateNow("Assets/Views/Statue.prefab");
  Entity& clone = statue.Clone();
  const std::vector<std::pair<Outcome, float>> expected = {{Outcome::Bless, 3}, {Outcome::Curse, 2}};
  for (Entity* made : {&statue, &clone}) {
    SCOPED_TRACE(made == &statue ? "loaded" : "cloned");
    auto& table = *made->GetComponent<StatueTable>();
    EXPECT_EQ(EntriesOf(table.weights), expected);
    // An ASSERT, because the next line reads through begin(), which an empty map does not allow.
    ASSERT_EQ(table.portraits.size(), 2u);
    EXPECT_EQ(table.portraits.begin()->first, "Elder");
    // The portraits of each copy are its own children.
    EXPECT_EQ(table.portraits.at("Elder").TryGet(), made->Find("Elder"));
    EXPECT_EQ(table.portraits.at("Hero").TryGet(), made->Find("Hero"));
  }
}

// The prefab gives Bless 3 and Curse 2. Adding Silence and erasing Bless leaves Curse 2 and
// Silence 5, so a clone built from the lists as first loaded, not from the live entries, would
// still hold Bless.
TEST_F(StoredMaps, ACloneTakesTheEntriesOfTheMomentItIsMade) {
  Entity& statue = Catalogue().InstantiateNow("Assets/Views/Statue.prefab");
  auto& weights = statue.GetComponent<StatueTable>()->weights;
  weights[Outcome::Silence] = 5;
  weights.erase(Outcome::Bless);
  Entity& clone = statue.Clone();
  EXPECT_EQ(EntriesOf(clone.GetComponent<StatueTable>()->weights),
            (std::vector<std::pair<Outcome, float>>{{Outcome::Curse, 2}, {Outcome::Silence, 5}}));
}

// Three keys against two values make two whole pairs. The third key has no value to go with it, so
// it stays out of the map.
TEST_F(StoredMaps, UnevenListsWarnOnceAndUseTheWholePairs) {
  Entity& uneven = Catalogue().InstantiateNow("Assets/Views/Uneven.prefab");
  Catalogue().InstantiateNow("Assets/Views/Uneven.prefab");  // the file is read once, its fields twice
  const auto& weights = uneven.GetComponent<StatueTable>()->weights;
  EXPECT_EQ(EntriesOf(weights), (std::vector<std::pair<Outcome, float>>{{Outcome::Bless, 1}, {Outcome::Curse, 2}}));
  EXPECT_EQ(weights.KeyData().size(), 3u);  // the surplus key stays until the next save
  int warnings = 0;
  for (const auto& line : Logs().Lines()) {
    // Filters by level and by field name, so other log lines do not disturb the count.
    if (line.type == LogType::Warning && line.text.find("StatueTable.weights") != std::string::npos) {
      ++warnings;
      EXPECT_NE(line.text.find("Uneven.prefab.yaml:6"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("keyData has 3 entries and valueData 2"), std::string::npos) << line.text;
    }
  }
  // Two instances were made from the file, yet its uneven lists are reported once, not once for
  // each instance.
  EXPECT_EQ(warnings, 1);
}

TEST_F(StoredMaps, WritingBackGivesEvenListsThatLoadToTheSameMap) {
  Entity& statue = Catalogue().InstantiateNow("Assets/Views/Statue.prefab");
  const Engine::DataNode written = Engine::ContentWriter::WriteTemplate(statue);
  const Engine::DataNode* table = written.Find("components")->Find("StatueTable");
  ASSERT_NE(table, nullptr);
  const Engine::DataNode* weights = table->Find("weights");
  ASSERT_NE(weights, nullptr);
  std::vector<std::string> keys;
  // Enum keys are written as their member names, and a float without a fraction as a bare number,
  // so 3.0f is expected as "3".
  for (const auto& key : weights->Find("keyData")->items) keys.push_back(key.text);
  std::vector<std::string> values;
  for (const auto& value : weights->Find("valueData")->items) values.push_back(value.text);
  EXPECT_EQ(keys, (std::vector<std::string>{"Bless", "Curse"}));
  EXPECT_EQ(values, (std::vector<std::string>{"3", "2"}));
  // The portraits are written as the ids of the entities they name.
  EXPECT_EQ(table->Find("portraits")->Find("valueData")->items.size(), 2u);
}

TEST_F(StoredMaps, TableRowsHoldStoredMaps) {
  // One key and two values make one whole pair, which fits row 2, the only row expected to hold a
  // single entry.
  ExpectLog(LogType::Warning, "keyData has 1 entries and valueData 2");
  const auto& rows = Catalogue().GetTable<ForgingRow>("Assets/Configs/Forging");
  const std::vector<std::vector<std::pair<Outcome, float>>> expected = {
      {{Outcome::Silence, 0.25f}, {Outcome::Bless, 0.75f}}, {{Outcome::Curse, 1}}, {}};
  for (int id = 1; id <= 3; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(EntriesOf(rows.Get(id).weights), expected[static_cast<std::size_t>(id - 1)]);
  }
}

// Reads a hand-built node with two mistakes: "Doom" is not a member name of Outcome, and "extra"
// is neither of the two lists. Both must be reported from one Read, so the first must not end the
// reading.
TEST_F(StoredMaps, ABadEntryIsAContentErrorWithItsPlace) {
  Engine::ContentErrors errors;
  Engine::DataNode node = Engine::DataNode::Map();
  Engine::DataNode keys = Engine::DataNode::List();
  keys.Push(Engine::DataNode::Scalar("Bless"));
  keys.Push(Engine::DataNode::Scalar("Doom"));
  Engine::DataNode values = Engine::DataNode::List();
  values.Push(Engine::DataNode::Scalar("1"));
  values.Push(Engine::DataNode::Scalar("2"));
  node.Set("keyData", std::move(keys));
  node.Set("valueData", std::move(values));
  node.Set("extra", Engine::DataNode::Scalar("x"));
  OutcomeWeights map;
  Engine::ReadContext context;
  context.errors = &errors;
  // The path has no parent, so it begins at "weights". The list name and index are added to it,
  // which gives "weights.keyData[1]" for the second key.
  const Engine::FieldPath path{nullptr, "weights"};
  Engine::KindOf<OutcomeWeights>().Read(node, &map, context, path);
  std::string messages;
  for (const auto& message : errors.Messages()) messages += message + "\n";
  EXPECT_NE(messages.find("weights.keyData[1]"), std::string::npos) << messages;
  EXPECT_NE(messages.find("extra"), std::string::npos) << messages;
}

}  // namespace
}  // namespace StructureTests
