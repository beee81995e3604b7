// The multi-value dictionary: the shared list's layout and node reuse, removals, sentinels and enumeration.
#include "framework/core/multi_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Dictionary = Zorvek::Runtime::Core::MultiDictionary<std::string, int>;
using IntNode = Zorvek::Runtime::Core::ZLinkedListNode<int>;

std::vector<int> Values(const Dictionary::Range& range) {
  std::vector<int> values;
  for (int value : range) values.push_back(value);
  return values;
}

/// The whole shared list, sentinels marked as "|".
std::string Layout(const Dictionary& dictionary) {
  // Sentinels are told apart by node address, not by value, because a sentinel holds the default 0
  // and a stored 0 would look the same. Each key's range ends at its own sentinel, so the
  // terminals of all ranges are the full set.
  std::vector<const IntNode*> sentinels;
  for (const auto& [key, range] : dictionary) sentinels.push_back(range.Terminal());
  std::string text;
  // Values() of the dictionary is the shared list with the runs of all keys; the free function
  // Values above reads one key's range.
  for (const IntNode* node = dictionary.Values().First(); node; node = node->Next()) {
    const bool sentinel = std::find(sentinels.begin(), sentinels.end(), node) != sentinels.end();
    text += sentinel ? "|" : std::to_string(node->Value);
    if (node->Next()) text += " ";
  }
  return text;
}

struct Case {
  const char* name;
  std::function<void(Dictionary&)> operations;
  std::string layout;
  // Counts keys, not values: p with 1 and 2 plus q with 3 gives 2.
  int keys;
  // Counts removed nodes kept for reuse, sentinels included.
  int cached;
};

TEST(MultiDictionary, OperationsLeaveTheSharedListAndItsCacheAsExpected) {
  const std::vector<Case> cases = {
      {"runs of two keys, each closed by its sentinel",
       [](Dictionary& d) {
         d.Add("p", 1);
         d.Add("p", 2);
         d.Add("q", 3);
       },
       "1 2 | 3 |", 2, 0},
      {"a further value of a key goes inside its run",
       [](Dictionary& d) {
         // The second value of p is linked in front of p's sentinel, not at the end of the list,
         // so a run stays in one piece even when another key was added in between.
         d.Add("p", 1);
         d.Add("q", 3);
         d.Add("p", 2);
       },
       "1 2 | 3 |", 2, 0},
      {"removing the only value removes the key and caches value and sentinel",
       [](Dictionary& d) {
         d.Add("p", 1);
         d.Add("q", 3);
         EXPECT_TRUE(d.Remove("p", 1));
       },
       "3 |", 1, 2},
      {"a duplicate value: only the first goes",
       [](Dictionary& d) {
         // The search goes from the front of the run, so the first 1 is unlinked and the second
         // becomes the start of the range. The key keeps its sentinel, which leaves one cached
         // node.
         d.Add("p", 1);
         d.Add("p", 1);
         d.Add("p", 2);
         EXPECT_TRUE(d.Remove("p", 1));
       },
       "1 2 |", 1, 1},
      {"an absent value, an absent key and the sentinel's value are not removed",
       [](Dictionary& d) {
         // The sentinel of p holds 0, so Remove("p", 0) would take it if the search did not stop
         // before the terminal. That would leave the run without its end.
         d.Add("p", 1);
         EXPECT_FALSE(d.Remove("p", 9));
         EXPECT_FALSE(d.Remove("x", 1));
         EXPECT_FALSE(d.Remove("p", 0));
       },
       "1 |", 1, 0},
      {"a stored default value is an ordinary value",
       [](Dictionary& d) {
         d.Add("p", 0);
         d.Add("p", 5);
         EXPECT_TRUE(d.Remove("p", 0));
       },
       "5 |", 1, 1},
      {"RemoveAll takes one key's run and sentinel",
       [](Dictionary& d) {
         // Two values and one sentinel make three cached nodes. The second call finds no key and
         // returns false without touching q's run.
         d.Add("p", 1);
         d.Add("p", 2);
         d.Add("q", 3);
         EXPECT_TRUE(d.RemoveAll("p"));
         EXPECT_FALSE(d.RemoveAll("p"));
       },
       "3 |", 1, 3},
      {"Clear caches every node",
       [](Dictionary& d) {
         d.Add("p", 1);
         d.Add("q", 2);
         d.Clear();
       },
       "", 0, 4},
      {"new values take cached nodes first",
       [](Dictionary& d) {
         // Two values and two sentinels give four cached nodes. Adding r takes one for 7 and one
         // for its sentinel, which leaves two.
         d.Add("p", 1);
         d.Add("q", 2);
         d.Clear();
         d.Add("r", 7);
       },
       "7 |", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh dictionary, because the expected cached count covers only the nodes
    // that this case removed.
    Dictionary dictionary;
    c.operations(dictionary);
    EXPECT_EQ(Layout(dictionary), c.layout);
    EXPECT_EQ(dictionary.Count(), c.keys);
    EXPECT_EQ(dictionary.Values().CachedNodeCount(), c.cached);
  }
}

TEST(MultiDictionary, AKeysRangeFollowsItsFirstValue) {
  Dictionary d;
  d.Add("p", 1);
  d.Add("p", 2);
  d.Add("p", 3);
  // The nodes are noted before the removal so that the checks below compare identity: the range
  // has to move on to the existing node of 2 and keep the same sentinel, not be rebuilt from new
  // nodes.
  IntNode* second = d["p"].First()->Next();
  IntNode* sentinel = d["p"].Terminal();
  ASSERT_TRUE(d.Remove("p", 1));
  EXPECT_TRUE(d.Contains("p"));
  EXPECT_EQ(d["p"].First(), second);
  EXPECT_EQ(d["p"].Terminal(), sentinel);
  EXPECT_EQ(Values(d["p"]), (std::vector<int>{2, 3}));
  EXPECT_EQ(d["p"].Count(), 2);
  EXPECT_TRUE(d.Contains("p", 3));
  EXPECT_FALSE(d.Contains("p", 1));
  ASSERT_TRUE(d.Remove("p", 3));  // not the first: the range stays
  EXPECT_EQ(d["p"].First(), second);
  EXPECT_EQ(Values(d["p"]), (std::vector<int>{2}));
}

TEST(MultiDictionary, RemovalsCacheNodesInTheOrderTheNextAdditionsReuseThem) {
  Dictionary d;
  d.Add("p", 1);
  IntNode* value = d["p"].First();
  IntNode* sentinel = d["p"].Terminal();
  d.Add("q", 2);
  IntNode* q = d["q"].First();
  ASSERT_TRUE(d.Remove("p", 1));  // the sentinel is cached first, the value second
  d.Add("r", 5);                  // value and sentinel of r take those nodes, in that order
  EXPECT_EQ(d["r"].First(), sentinel);
  EXPECT_EQ(d["r"].Terminal(), value);
  EXPECT_EQ(d["q"].First(), q);  // other keys' runs are untouched
  // Reused nodes are linked at the end of the list, not at their old place in front of q's run.
  EXPECT_EQ(Layout(d), "2 | 5 |");
}

TEST(MultiDictionary, AnAbsentKeyGivesTheDefaultRange) {
  Dictionary d;
  d.Add("p", 1);
  // Starts as a valid range on purpose: a failed TryGetValue has to overwrite it with the default
  // range, not leave the old one in place.
  Dictionary::Range range = d["p"];
  EXPECT_FALSE(d.TryGetValue("x", range));
  EXPECT_FALSE(range.IsValid());
  EXPECT_EQ(range.Count(), 0);
  EXPECT_FALSE(d["x"].IsValid());
  // Follows the lookup d["x"] above, so it also shows that reading an absent key adds no entry.
  EXPECT_FALSE(d.Contains("x"));
  EXPECT_FALSE(d.Contains("x", 1));
  try {
    d["x"].GetEnumerator();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Range is invalid.");
  }
  ASSERT_TRUE(d.TryGetValue("p", range));
  EXPECT_EQ(Values(range), std::vector<int>{1});
}

TEST(MultiDictionary, TheEnumeratorGivesPairsAndTheDefaultPairAroundThem) {
  Dictionary d;
  d.Add("p", 1);
  d.Add("q", 2);
  d.Add("p", 3);
  auto enumerator = d.GetEnumerator();
  EXPECT_EQ(enumerator.Current().first, "");
  EXPECT_FALSE(enumerator.Current().second.IsValid());
  std::vector<std::string> keys;
  std::vector<std::vector<int>> values;
  while (enumerator.MoveNext()) {
    keys.push_back(enumerator.Current().first);
    values.push_back(Values(enumerator.Current().second));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(values, (std::vector<std::vector<int>>{{1, 3}, {2}}));
  // Past the end the current pair goes back to the default one, unlike the enumerator of a single
  // range, which keeps its last value.
  EXPECT_EQ(enumerator.Current().first, "");
  EXPECT_FALSE(enumerator.Current().second.IsValid());
  EXPECT_FALSE(enumerator.MoveNext());
  enumerator.Reset();
  ASSERT_TRUE(enumerator.MoveNext());
  EXPECT_EQ(enumerator.Current().first, "p");
}

// Adding a value inside a run or removing one that is not the first leaves the key's stored range
// as it is, so the enumeration goes on. Removing the first value has to store a new range for the
// key, and that counts as a change of the table even though the set of keys stays the same.
TEST(MultiDictionary, OnlyChangesOfTheKeyTableStopARunningEnumeration) {
  struct ChangeCase {
    const char* name;
    std::function<void(Dictionary&)> change;
    bool stops;
  };
  const std::vector<ChangeCase> cases = {
      {"a value of a present key", [](Dictionary& d) { d.Add("p", 9); }, false},
      {"removing a later value", [](Dictionary& d) { d.Remove("p", 2); }, false},
      {"a new key", [](Dictionary& d) { d.Add("r", 9); }, true},
      {"removing a key's first value", [](Dictionary& d) { d.Remove("p", 1); }, true},
      {"removing a key's only value", [](Dictionary& d) { d.Remove("q", 3); }, true},
      {"RemoveAll", [](Dictionary& d) { d.RemoveAll("q"); }, true},
      {"Clear", [](Dictionary& d) { d.Clear(); }, true},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dictionary d;
    d.Add("p", 1);
    d.Add("p", 2);
    d.Add("q", 3);
    auto enumerator = d.GetEnumerator();
    // The enumerator stands on p when the change is made, so q is still ahead and the cases that
    // go on have a step left to take.
    ASSERT_TRUE(enumerator.MoveNext());
    c.change(d);
    if (c.stops) {
      EXPECT_THROW(enumerator.MoveNext(), std::logic_error);
      // Reset is refused as well, so a stopped enumerator cannot be restarted; a new one is
      // needed.
      EXPECT_THROW(enumerator.Reset(), std::logic_error);
    } else {
      EXPECT_TRUE(enumerator.MoveNext());
      EXPECT_EQ(enumerator.Current().first, "q");
    }
  }
}

TEST(MultiDictionary, AnEnumeratorNeedsADictionary) {
  try {
    Dictionary::Enumerator enumerator(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Dictionary is invalid.");
  }
}

}  // namespace
