// The reference pool: its counters, first-in first-out reuse, and the strict checks.
#include "framework/core/reference_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game {

/// A sound's play record, reused between plays.
class PlayRecord final : public Zorvek::Runtime::Core::IReference {
 public:
  // Resets the clip but leaves the counter running, so the tests can see how often the pool has
  // cleared one object.
  void Clear() override {
    ++clears;
    clip.clear();
  }
  std::string clip;
  int clears = 0;
};

// A second pooled type with nothing to reset, used to show that each type has its own pool.
class StateData : public Zorvek::Runtime::Core::IReference {
 public:
  void Clear() override {}
};

// Stays abstract through its pure Enter, so strict checks refuse it even though it is a reference.
class AbstractState : public Zorvek::Runtime::Core::IReference {
 public:
  virtual void Enter() = 0;
};

// A plain class that can be created but does not derive from IReference, so it passes the class
// check and fails the next one.
struct NotPooled {};

}  // namespace Game

namespace {

using Game::PlayRecord;
using Zorvek::Runtime::Core::PooledType;
using Zorvek::Runtime::Core::ReferencePool;
using Zorvek::Runtime::Core::ReferencePoolInfo;

struct Counters {
  // The expected values in the tables are brace lists filled in this order, so moving a field
  // would silently change their meaning.
  int unused, used, acquired, released, added, removed;
  bool operator==(const Counters&) const = default;
};

// GoogleTest finds this function through the namespace of Counters and uses it to print readable
// values when a comparison fails.
void PrintTo(const Counters& c, std::ostream* os) {
  *os << "{unused " << c.unused << ", using " << c.used << ", acquire " << c.acquired << ", release " << c.released
      << ", add " << c.added << ", remove " << c.removed << "}";
}

// Finds the pool by the address of its type object. Without a pool it records a failure and
// returns zeros, so a missing pool is not mistaken for an idle one.
Counters CountersOf(const PooledType& type) {
  for (const ReferencePoolInfo& info : ReferencePool::GetAllReferencePoolInfos()) {
    if (info.Type == &type) {
      return {info.UnusedReferenceCount,  info.UsingReferenceCount, info.AcquireReferenceCount,
              info.ReleaseReferenceCount, info.AddReferenceCount,   info.RemoveReferenceCount};
    }
  }
  ADD_FAILURE() << "no pool for " << type.fullName;
  return {};
}

struct CounterCase {
  const char* name;
  std::function<void()> operations;
  Counters counters;
};

TEST(ReferencePoolCounters, EachOperationMovesItsCounters) {
  const std::vector<CounterCase> cases = {
      {"the first acquire makes a new object", [] { ReferencePool::Acquire<PlayRecord>(); }, {0, 1, 1, 0, 1, 0}},
      {"a release queues it", [] { ReferencePool::Release(ReferencePool::Acquire<PlayRecord>()); }, {1, 0, 1, 1, 1, 0}},
      {"reuse makes nothing new",
       [] {
         ReferencePool::Release(ReferencePool::Acquire<PlayRecord>());
         // The result is dropped at once, yet the object still counts as in use, because only
         // Release lowers that counter. Two acquires and one added object show the reuse.
         ReferencePool::Acquire<PlayRecord>();
       },
       {0, 1, 2, 1, 1, 0}},
      {"Add makes idle objects", [] { ReferencePool::Add<PlayRecord>(3); }, {3, 0, 0, 0, 3, 0}},
      {"Add of 0 or less makes nothing but counts", [] { ReferencePool::Add<PlayRecord>(-2); }, {0, 0, 0, 0, -2, 0}},
      {"Remove drops at most the idle ones",
       [] {
         // Five are asked for but only two are idle, so the removed counter rises by 2, not by 5.
         ReferencePool::Add<PlayRecord>(2);
         ReferencePool::Remove<PlayRecord>(5);
       },
       {0, 0, 0, 0, 2, 2}},
      {"a negative Remove only lowers the counter",
       [] {
         // Nothing is dropped, but the negative number is still added to the counter: 0 + (-1)
         // gives -1, with one object still idle.
         ReferencePool::Add<PlayRecord>(1);
         ReferencePool::Remove<PlayRecord>(-1);
       },
       {1, 0, 0, 0, 1, -1}},
      {"RemoveAll drops every idle one",
       [] {
         ReferencePool::Add<PlayRecord>(4);
         ReferencePool::RemoveAll(&PooledType::Of<PlayRecord>());
       },
       {0, 0, 0, 0, 4, 4}},
      {"a release after ClearAll starts a pool below zero",
       [] {
         // The record outlives its pool because the caller shares ownership. Its release opens a
         // new pool that never counted the acquire, so the objects in use go from 0 to -1 while
         // one becomes idle.
         auto record = ReferencePool::Acquire<PlayRecord>();
         ReferencePool::ClearAll();
         EXPECT_EQ(ReferencePool::Count(), 0);
         ReferencePool::Release(record);
       },
       {1, -1, 0, 1, 0, 0}},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The pools are static and shared by the cases, so without this the counters of one case would
    // add to those of the next.
    ReferencePool::ClearAll();
    c.operations();
    EXPECT_EQ(CountersOf(PooledType::Of<PlayRecord>()), c.counters);
  }
}

TEST(ReferencePoolReuse, AReleasedObjectIsClearedOnceAndHandedOutAgain) {
  auto record = ReferencePool::Acquire<PlayRecord>();
  record->clip = "Hit";
  // Kept only to compare addresses: the caller gives up its pointer below, and the pool then holds
  // the object.
  PlayRecord* raw = record.get();
  ReferencePool::Release(std::move(record));
  auto again = ReferencePool::Acquire<PlayRecord>();
  EXPECT_EQ(again.get(), raw);
  EXPECT_EQ(again->clears, 1);
  EXPECT_EQ(again->clip, "");
}

TEST(ReferencePoolReuse, ObjectsComeBackInTheOrderTheyWereReleased) {
  auto a = ReferencePool::Acquire<PlayRecord>();
  auto b = ReferencePool::Acquire<PlayRecord>();
  PlayRecord* first = a.get();
  PlayRecord* second = b.get();
  ReferencePool::Release(a);
  ReferencePool::Release(b);
  // The acquired object is not released again, so the next call has to take the second one from
  // the queue.
  EXPECT_EQ(ReferencePool::Acquire<PlayRecord>().get(), first);
  EXPECT_EQ(ReferencePool::Acquire<PlayRecord>().get(), second);
}

TEST(ReferencePoolReuse, PoolsArePerTypeAndListedInTheOrderOfFirstUse) {
  ReferencePool::Acquire<Game::StateData>();
  // Acquiring through the type object uses the same kind of pool as the template call, so both
  // appear in one list.
  ReferencePool::Acquire(&PooledType::Of<PlayRecord>());
  const auto infos = ReferencePool::GetAllReferencePoolInfos();
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].Type->fullName, "Game::StateData");
  EXPECT_EQ(infos[1].Type->fullName, "Game::PlayRecord");
  EXPECT_EQ(ReferencePool::Count(), 2);
}

TEST(ReferencePoolReuse, ADoubleReleaseNeverHandsOneObjectToTwoUsers) {
  auto record = ReferencePool::Acquire<PlayRecord>();
  ReferencePool::Release(record);
  ReferencePool::Release(record);  // ignored without strict checks
  EXPECT_EQ(CountersOf(PooledType::Of<PlayRecord>()), (Counters{1, 0, 1, 1, 1, 0}));
  // If the object had been queued twice, both calls would return it. With one entry, one call gets
  // it and the other makes a new one. Both results live until the comparison ends, so an address
  // cannot be reused in between.
  EXPECT_NE(ReferencePool::Acquire<PlayRecord>(), ReferencePool::Acquire<PlayRecord>());
}

struct StrictCase {
  const char* name;
  bool strict;
  std::function<void()> operation;
  // The whole text is compared, because the same misuse reads differently with and without strict
  // checks, as the two cases with no type show.
  std::string message;
};

TEST(ReferencePoolChecks, MisuseThrowsItsFixedText) {
  const std::vector<StrictCase> cases = {
      {"releasing nothing", false, [] { ReferencePool::Release(nullptr); }, "Reference is invalid."},
      {"no type, unchecked", false, [] { ReferencePool::Acquire(nullptr); }, "ReferenceType is invalid."},
      {"no type, checked", true, [] { ReferencePool::Acquire(nullptr); }, "Reference type is invalid."},
      {"an abstract type", true, [] { ReferencePool::Acquire(&PooledType::Of<Game::AbstractState>()); },
       "Reference type is not a non-abstract class type."},
      {"a type that is no reference", true, [] { ReferencePool::Add(&PooledType::Of<Game::NotPooled>(), 1); },
       "Reference type 'Game::NotPooled' is invalid."},
      {"a type that is no class", true, [] { ReferencePool::Remove(&PooledType::Of<int>(), 1); },
       "Reference type is not a non-abstract class type."},
      {"a second release, checked", true,
       [] {
         auto record = ReferencePool::Acquire<PlayRecord>();
         ReferencePool::Release(record);
         ReferencePool::Release(record);
       },
       "The reference has been released."},
  };
  for (const StrictCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, since the switch is static and would otherwise carry over from the case
    // before.
    ReferencePool::SetEnableStrictCheck(c.strict);
    try {
      c.operation();
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(ReferencePoolChecks, ARefusedSecondReleaseHasClearedTheObjectButMovedNoCounter) {
  ReferencePool::SetEnableStrictCheck(true);
  auto record = ReferencePool::Acquire<PlayRecord>();
  ReferencePool::Release(record);
  EXPECT_THROW(ReferencePool::Release(record), std::runtime_error);
  // Clear runs before the check for a second release, so the refused call still resets the object.
  // A caller that catches the exception must not expect its contents to be kept.
  EXPECT_EQ(record->clears, 2);
  EXPECT_EQ(CountersOf(PooledType::Of<PlayRecord>()), (Counters{1, 0, 1, 1, 1, 0}));
}

}  // namespace
