// The linked-list range: what it counts, finds and walks over a pooled list, and what it refuses.
#include "framework/core/linked_list_range.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Zorvek::Runtime::Core::LinkedListRange;
using Zorvek::Runtime::Core::ZLinkedList;
using List = ZLinkedList<std::string>;
using Range = LinkedListRange<std::string>;
using Node = List::Node;

// Calls MoveNext before the first Current. ForEach reaches the values through begin and end
// instead, so the table test can hold both routes to one expected list.
std::vector<std::string> Walk(const Range& range) {
  std::vector<std::string> values;
  auto enumerator = range.GetEnumerator();
  while (enumerator.MoveNext()) values.push_back(enumerator.Current());
  return values;
}

std::vector<std::string> ForEach(const Range& range) {
  std::vector<std::string> values;
  for (const std::string& value : range) values.push_back(value);
  return values;
}

// ADD_FAILURE records the failure without throwing, so a call that returns normally never reaches
// the handler. An exception of another type passes through and fails the test that way.
void ExpectRangeInvalid(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Range is invalid.");
  }
}

// The list A, B, S, X: the run A, B closed by S.
class RangeOverList : public ::testing::Test {
 public:
  void SetUp() override {
    a = list.AddLast("A");
    b = list.AddLast("B");
    s = list.AddLast("S");
    x = list.AddLast("X");
  }
  List list;
  Node* a = nullptr;
  Node* b = nullptr;
  Node* s = nullptr;
  Node* x = nullptr;
};

TEST_F(RangeOverList, CountsFindsAndWalksItsRun) {
  struct Case {
    const char* name;
    // Takes the fixture so that a case can change the list before building its range. The cases
    // share one list, so each has to leave A, B, S, X in place.
    std::function<Range(RangeOverList&)> make;
    int count;
    std::vector<std::string> values;
    std::vector<std::string> contained;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"a run closed by its terminal",
       [](RangeOverList& f) { return Range(f.a, f.s); },
       2,
       {"A", "B"},
       {"A", "B"},
       {"S", "X", ""}},
      {"a run of one", [](RangeOverList& f) { return Range(f.b, f.s); }, 1, {"B"}, {"B"}, {"A", "S"}},
      {"a terminal before the first runs to the end",
       [](RangeOverList& f) { return Range(f.b, f.a); },
       3,
       {"B", "S", "X"},
       {"X"},
       {"A"}},
      {"a terminal that left the list runs to the end",
       [](RangeOverList& f) {
         // The node is unlinked before the range is built, so a walk from S never meets it and
         // stops after X, where the list ends: two values.
         Node* gone = f.list.AddLast("gone");
         f.list.Remove(gone);
         return Range(f.s, gone);
       },
       2,
       {"S", "X"},
       {"S", "X"},
       {"A", "gone", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Range range = c.make(*this);
    EXPECT_TRUE(range.IsValid());
    EXPECT_EQ(range.Count(), c.count);
    EXPECT_EQ(Walk(range), c.values);
    EXPECT_EQ(ForEach(range), c.values);
    for (const std::string& value : c.contained) EXPECT_TRUE(range.Contains(value)) << value;
    // The terminal is outside the run: with A as first and S as terminal, Contains("S") is false
    // although S is in the list.
    for (const std::string& value : c.absent) EXPECT_FALSE(range.Contains(value)) << value;
  }
}

TEST_F(RangeOverList, HoldsTheListsOwnNodes) {
  const Range range(a, s);
  EXPECT_EQ(range.First(), a);
  EXPECT_EQ(range.Terminal(), s);
  EXPECT_EQ(range.First()->List(), &list);
  const Range copy = range;  // a value: the copy names the same nodes
  EXPECT_EQ(copy, range);
  EXPECT_EQ(copy.First()->Next(), b);
}

TEST_F(RangeOverList, RefusesConstructionWithoutTwoDistinctNodes) {
  // With the first node as its own terminal the run would be empty, and the constructor refuses
  // that.
  ExpectRangeInvalid([&] { Range(a, a); });
  ExpectRangeInvalid([&] { Range(nullptr, s); });
  ExpectRangeInvalid([&] { Range(a, nullptr); });
}

TEST(LinkedListRange, TheDefaultRangeIsEmptyAndCannotBeWalked) {
  const Range range;
  EXPECT_FALSE(range.IsValid());
  EXPECT_EQ(range.First(), nullptr);
  EXPECT_EQ(range.Terminal(), nullptr);
  EXPECT_EQ(range.Count(), 0);
  EXPECT_FALSE(range.Contains(""));
  EXPECT_FALSE(range.Contains("A"));
  ExpectRangeInvalid([&] { range.GetEnumerator(); });
  // The variable needs a name: Range::Enumerator(range); would declare a new variable called range
  // instead of building an enumerator from this one.
  ExpectRangeInvalid([&] { Range::Enumerator enumerator(range); });
  ExpectRangeInvalid([&] { ForEach(range); });
}

TEST_F(RangeOverList, TheEnumeratorKeepsTheLastValueAndResetsToTheDefault) {
  // The range is a temporary that is gone after this statement, so the enumerator must not depend
  // on it staying alive.
  auto enumerator = Range(a, s).GetEnumerator();
  EXPECT_EQ(enumerator.Current(), "");
  ASSERT_TRUE(enumerator.MoveNext());
  ASSERT_TRUE(enumerator.MoveNext());
  EXPECT_EQ(enumerator.Current(), "B");
  // The third step meets the terminal S. Current stays at "B", and only Reset brings back "".
  EXPECT_FALSE(enumerator.MoveNext());
  EXPECT_EQ(enumerator.Current(), "B");
  EXPECT_FALSE(enumerator.MoveNext());
  enumerator.Reset();
  EXPECT_EQ(enumerator.Current(), "");
  ASSERT_TRUE(enumerator.MoveNext());
  EXPECT_EQ(enumerator.Current(), "A");
}

}  // namespace
