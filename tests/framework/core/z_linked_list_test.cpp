// The pooled linked list: which nodes its insertions reuse, its counts, its enumerator and its refusals.
#include "framework/core/z_linked_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using List = Zorvek::Runtime::Core::ZLinkedList<std::string>;
using Node = List::Node;

// Copies the values from front to back through the list's own iterators, so a broken link shows up
// as a wrong or missing value.
std::vector<std::string> Values(const List& list) {
  std::vector<std::string> values;
  for (const std::string& value : list) values.push_back(value);
  return values;
}

// Appends one by one. On a new list the cache is empty, so each value gets a newly allocated node.
void Fill(List& list, std::initializer_list<const char*> values) {
  for (const char* value : values) list.AddLast(value);
}

struct ListCase {
  const char* name;
  std::function<void(List&)> operations;
  std::vector<std::string> values;
  // The number of spare nodes expected after the operations; the values alone would not show
  // whether a node was reused or allocated.
  int cached;
};

TEST(PooledList, OperationsLeaveTheValuesAndTheCacheAsExpected) {
  // Each case starts from a new list with an empty cache, so the expected cache count follows from
  // its own operations.
  const std::vector<ListCase> cases = {
      {"appending allocates", [](List& l) { Fill(l, {"a", "b"}); }, {"a", "b"}, 0},
      {"the collection Add appends",
       [](List& l) {
         l.Add("a");
         l.AddFirst("b");
       },
       {"b", "a"},
       0},
      {"removals feed the cache",
       [](List& l) {
         Fill(l, {"a", "b", "c"});
         l.RemoveFirst();
         l.RemoveLast();
       },
       {"b"},
       2},
      {"a value-taking insertion drains it",
       [](List& l) {
         Fill(l, {"a", "b", "c"});
         // Clear moves three nodes to the cache and the insertion below takes one back, which
         // leaves 2.
         l.Clear();
         l.AddLast("x");
       },
       {"x"},
       2},
      {"Remove of an absent value changes nothing",
       [](List& l) {
         Fill(l, {"a"});
         // The result tells whether a value was found; a miss must not put a node in the cache.
         EXPECT_FALSE(l.Remove("z"));
       },
       {"a"},
       0},
      {"Remove of a repeated value takes the front one",
       [](List& l) {
         Fill(l, {"a", "b", "a"});
         // Removing the front "a" leaves b, a. Had the back one gone, the values would be a, b.
         EXPECT_TRUE(l.Remove("a"));
       },
       {"b", "a"},
       1},
      {"insertions beside a node",
       [](List& l) {
         Fill(l, {"a", "c"});
         // First and Last are asked again at each call, as the ends move. The list grows from a c
         // to a b c, then 0 a b c, then 0 a b c d.
         l.AddAfter(l.First(), "b");
         l.AddBefore(l.First(), "0");
         l.AddAfter(l.Last(), "d");
       },
       {"0", "a", "b", "c", "d"},
       0},
      {"node-taking insertions leave the cache alone",
       [](List& l) {
         Fill(l, {"a", "b"});
         l.RemoveFirst();
         // The caller brings the node and hands over its ownership, so the one cached by
         // RemoveFirst stays unused. From b the list becomes x b, x b y, x b w y and last x z b w
         // y.
         l.AddFirst(std::make_unique<Node>("x"));
         l.AddLast(std::make_unique<Node>("y"));
         l.AddBefore(l.Last(), std::make_unique<Node>("w"));
         l.AddAfter(l.First(), std::make_unique<Node>("z"));
       },
       {"x", "z", "b", "w", "y"},
       1},
      {"Remove of a node caches it",
       [](List& l) {
         Fill(l, {"a", "b"});
         // Find returns the node itself, so this is the overload that takes a node and not a
         // value.
         l.Remove(l.Find("b"));
       },
       {"a"},
       1},
      {"ClearCachedNodes leaves the list",
       [](List& l) {
         Fill(l, {"a", "b", "c"});
         l.RemoveLast();
         // Drops the one spare node left by RemoveLast; the two nodes in use are untouched.
         l.ClearCachedNodes();
       },
       {"a", "b"},
       0},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    List list;
    c.operations(list);
    EXPECT_EQ(Values(list), c.values);
    // Count is checked apart from the walk in Values, so a counter that drifts from the links is
    // noticed.
    EXPECT_EQ(list.Count(), static_cast<int>(c.values.size()));
    EXPECT_EQ(list.CachedNodeCount(), c.cached);
  }
}

TEST(PooledList, CachedNodesAreReusedFirstInFirstOutWithOnlyTheNewValue) {
  List list;
  Fill(list, {"A", "B", "C"});
  // The raw pointers stay usable after the removals because the list keeps removed nodes in its
  // cache instead of destroying them.
  Node* a = list.First();
  Node* c = list.Last();
  // The order of the two removals sets the order of the cache: A's node first, then C's.
  list.Remove("A");
  list.Remove("C");
  EXPECT_EQ(a->Value, "");  // the cache keeps no value alive
  EXPECT_EQ(a->List(), nullptr);
  // Comparing addresses proves the reuse. A cache that took the newest node first would return c
  // here.
  EXPECT_EQ(list.AddLast("X"), a);
  EXPECT_EQ(list.AddFirst("Y"), c);
  EXPECT_EQ(list.CachedNodeCount(), 0);
  EXPECT_EQ(Values(list), (std::vector<std::string>{"Y", "B", "X"}));
  // The node a is still in the list holding "X", so another value needs another address.
  EXPECT_NE(list.AddLast("Z"), a);  // a new node once the cache is empty
}

TEST(PooledList, ClearCachesTheNodesInListOrder) {
  List list;
  Fill(list, {"a", "b", "c"});
  // The pointers are collected before Clear, since afterwards the list has no first node to start
  // from.
  std::vector<Node*> nodes = {list.First(), list.First()->Next(), list.Last()};
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.CachedNodeCount(), 3);
  EXPECT_EQ(list.AddLast("x"), nodes[0]);
  EXPECT_EQ(list.AddLast("y"), nodes[1]);
  EXPECT_EQ(list.AddLast("z"), nodes[2]);
}

TEST(PooledList, FindsFromEitherEndAndCopiesInOrder) {
  List list;
  Fill(list, {"a", "b", "a"});
  EXPECT_EQ(list.Find("a"), list.First());
  EXPECT_EQ(list.FindLast("a"), list.Last());
  EXPECT_EQ(list.Find("q"), nullptr);
  EXPECT_TRUE(list.Contains("b"));
  EXPECT_EQ(list.First()->Next()->Previous(), list.First());
  std::vector<std::string> copy(5);
  // Three values go to slots 1 to 3, and slots 0 and 4 keep their empty strings.
  list.CopyTo(copy, 1);
  EXPECT_EQ(copy, (std::vector<std::string>{"", "a", "b", "a", ""}));
  // Starting at 3, three values would need six slots and the vector has five. A negative index is
  // refused with a different exception type.
  EXPECT_THROW(list.CopyTo(copy, 3), std::invalid_argument);
  EXPECT_THROW(list.CopyTo(copy, -1), std::out_of_range);
  EXPECT_FALSE(List::IsReadOnly());
  EXPECT_FALSE(List::IsSynchronized());
}

struct Refusal {
  const char* name;
  std::function<void(List&)> operation;
  std::string message;  // empty: the text is the inner list's own
};

TEST(PooledList, RefusedOperationsLeaveTheListAndItsCacheAsTheyWere) {
  const std::vector<Refusal> cases = {
      {"RemoveFirst on an empty list",
       [](List& l) {
         l.Clear();
         l.RemoveFirst();
       },
       "First is invalid."},
      {"RemoveLast on an empty list",
       [](List& l) {
         l.Clear();
         l.RemoveLast();
       },
       "Last is invalid."},
      {"an enumerator without a list", [](List&) { List::Enumerator walk(nullptr); }, "Linked list is invalid."},
      {"a node of another list",
       [](List& l) {
         // The second list has a node of its own, so the refusal is about which list owns the node
         // and not about a missing one.
         List other;
         other.AddLast("x");
         l.AddAfter(other.First(), "y");
       },
       ""},
      {"removing a node of another list",
       [](List& l) {
         List other;
         other.AddLast("x");
         l.Remove(other.First());
       },
       ""},
      {"an empty node", [](List& l) { l.AddLast(std::unique_ptr<Node>()); }, ""},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    List list;
    Fill(list, {"a", "b"});
    // Leaves "a" in the list and one node in the cache, so a refused operation that disturbed
    // either would be seen.
    list.RemoveLast();
    // The expectation hangs on the case's name: those with "empty list" in it call Clear first,
    // which moves the last node to the cache and makes it 2. Renaming such a case changes what is
    // checked, and "an empty node" does not match.
    const bool empties = std::string(c.name).find("empty list") != std::string::npos;
    try {
      c.operation(list);
      ADD_FAILURE() << "not refused";
    } catch (const std::exception& error) {
      // The exception's text is a C string, but the other side is a std::string, so the characters
      // are compared and not the addresses.
      if (!c.message.empty()) EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(Values(list), empties ? std::vector<std::string>{} : std::vector<std::string>{"a"});
    EXPECT_EQ(list.CachedNodeCount(), empties ? 2 : 1);
  }
}

TEST(PooledList, TheEnumeratorWalksOnceAndRefusesAChangedList) {
  List list;
  Fill(list, {"a", "b"});
  List::Enumerator walk = list.GetEnumerator();
  // Before the first MoveNext the enumerator stands ahead of the list, and Current gives an empty
  // string instead of failing.
  EXPECT_EQ(walk.Current(), "");
  EXPECT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), "a");
  EXPECT_TRUE(walk.MoveNext());
  EXPECT_FALSE(walk.MoveNext());
  // Running off the end does not clear Current; it keeps the last value until Reset.
  EXPECT_EQ(walk.Current(), "b");
  walk.Reset();
  EXPECT_EQ(walk.Current(), "");
  EXPECT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), "a");

  // Any enumerator made before this insertion is now out of date. Reset is refused too, so a new
  // enumerator is needed to walk the changed list.
  list.AddLast("c");
  EXPECT_THROW(walk.MoveNext(), std::logic_error);
  EXPECT_THROW(walk.Reset(), std::logic_error);
  // The range-for iterators keep the same rule: the iterator is taken before the removal, and
  // advancing it afterwards throws.
  auto it = list.begin();
  list.RemoveFirst();
  EXPECT_THROW(++it, std::logic_error);
}

}  // namespace
