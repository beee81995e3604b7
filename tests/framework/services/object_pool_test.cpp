// Object pools: registration, spawning, the release passes and their order, and the manager's registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/object_pool_manager.h"
#include "framework/services/register_types.h"
#include "tests/support/world_fixture.h"

namespace {

using Zorvek::Runtime::Core::ReferencePool;
using Zorvek::Runtime::Managers::IObjectPool;
using Zorvek::Runtime::Managers::ObjectBase;
using Zorvek::Runtime::Managers::ObjectInfo;
using Zorvek::Runtime::Managers::ObjectPoolBase;
using Zorvek::Runtime::Managers::ObjectPoolManager;

// One trace for all entries, since they have no owner to write to. It is static and outlives a
// test, so SetUp() must empty it.
std::vector<std::string>& PoolTrace() {
  static std::vector<std::string> trace;
  return trace;
}

/// The costly thing kept for reuse.
struct Shaft {
  // Tells the arrows apart in the trace; most of them share the name "arrow".
  std::string id;
};

/// A pooled arrow: its hooks write to the trace.
class ArrowEntry final : public ObjectBase {
 public:
  // Takes the object from the reference pool, so it may have served before. The id goes into the
  // target, while the name is what Spawn() looks for.
  static std::shared_ptr<ArrowEntry> Make(std::string id, std::string name = "arrow", int priority = 0) {
    auto entry = ReferencePool::Acquire<ArrowEntry>();
    entry->Initialize(std::move(name), std::make_shared<Shaft>(Shaft{std::move(id)}), priority);
    return entry;
  }
  // Reads through the target, so it works only while the entry has one: after Initialize() and
  // before Clear().
  const std::string& Id() const { return TargetAs<Shaft>()->id; }
  // The pool asks this before letting the entry go; false keeps it until the pool is shut down.
  bool CustomCanReleaseFlag() const override { return releasable; }
  void OnSpawn() override { PoolTrace().push_back("spawn " + Id()); }
  void OnUnSpawn() override { PoolTrace().push_back("unspawn " + Id()); }
  void Release(bool isShutdown) override { PoolTrace().push_back((isShutdown ? "shutdown " : "release ") + Id()); }
  void Clear() override {
    ObjectBase::Clear();
    // Entries are reused, so without this an arrow once made unwilling would come back unwilling
    // for its next user.
    releasable = true;
  }
  bool releasable = true;
};

/// Another entry class, for pools of their own.
class CoinEntry final : public ObjectBase {
 public:
  void Release(bool) override {}
};

/// An entry that is initialised without a target.
class BlankEntry final : public ObjectBase {
 public:
  // A null pointer of a real target type, which Initialize must refuse, giving the entry's name in
  // the message.
  void InitializeWithoutTarget() { Initialize("empty", std::shared_ptr<Shaft>()); }
  void Release(bool) override {}
};

// Fixture with a manager and registered entry types. The looping tests call ResetWorld() and
// SetUp() for each case, so both must bear repeating within a test.
class Pools : public Testing::WorldFixture {
 public:
  void SetUp() override {
    WorldFixture::SetUp();
    Zorvek::Runtime::Managers::RegisterTypes();
    ObjectPoolManager::RegisterObjectType<ArrowEntry>("Game::ArrowEntry");
    ObjectPoolManager::RegisterObjectType<CoinEntry>("Game::CoinEntry");
    // Registered as a plain type, not as an entry type. Messages can thus name it, and asking for
    // a pool of it is refused.
    Engine::TypeCatalogue::Get().Register<Shaft>("Game::Shaft");
    manager = &World().CreateEntity("ObjectPool").AddComponent<ObjectPoolManager>();
    // Emptied last, because tearing down the previous world may have shut pools down and written
    // to the trace.
    PoolTrace().clear();
  }
  static std::string Failure(const std::function<void()>& act) {
    try {
      act();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no failure";
  }
  std::vector<std::string> Released() {
    std::vector<std::string> released;
    for (const std::string& line : PoolTrace()) {
      // Keeps the entries of Release() in order and drops those of spawning and unspawning.
      if (line.starts_with("release ") || line.starts_with("shutdown ")) released.push_back(line);
    }
    return released;
  }

  ObjectPoolManager* manager = nullptr;
};

TEST_F(Pools, TheLowestPriorityGoesFirstThenTheLeastRecentlyUsed) {
  // The same three arrows with a growing count, so the longer lists show the order beyond the
  // first one released.
  for (const auto& [count, released] : std::vector<std::pair<int, std::vector<std::string>>>{
           {1, {"release C"}}, {2, {"release C", "release B"}}, {3, {"release C", "release B", "release A"}}}) {
    SCOPED_TRACE(count);
    ResetWorld();
    SetUp();
    auto pool = manager->CreateSingleSpawnObjectPool<ArrowEntry>();
    auto a = ArrowEntry::Make("A", "arrow", 1);
    // An entry's last use starts when it is made: A at 0 s, C at 1 s, B at 2 s. A has priority 1
    // and the others 0, so C goes first, then B, then A although it is the oldest.
    Clock().Advance(1);
    auto c = ArrowEntry::Make("C");
    Clock().Advance(1);
    auto b = ArrowEntry::Make("B");
    // Registered as A, B, C, an order that differs from the expected one, so a release by
    // registration order would be noticed.
    for (const auto& entry : {a, b, c}) pool->Register(entry, false);
    pool->Release(count);
    EXPECT_EQ(Released(), released);
    EXPECT_EQ(pool->Count(), 3 - count);
  }
}

TEST_F(Pools, ExpiredEntriesGoWhateverTheCapacity) {
  auto pool = manager->CreateMultiSpawnObjectPool<ArrowEntry>({.name = "Arrows", .expireTime = 60});
  // No interval was given, so the pool takes over the expire time.
  EXPECT_FLOAT_EQ(pool->AutoReleaseInterval(), 60);
  pool->Register(ArrowEntry::Make("old"), false);
  Clock().Advance(30);
  pool->Register(ArrowEntry::Make("recent"), false);
  Clock().Advance(30);
  // At 60 s "old" has been unused for 60 s and "recent" for 30 s. Reaching the limit exactly is
  // enough to expire.
  pool->Release();
  EXPECT_EQ(Released(), std::vector<std::string>{"release old"});  // last used exactly 60 s ago
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(Pools, ThePoolsTimerRunsOnUnscaledTime) {
  auto pool = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.expireTime = 0.5f});
  pool->Register(ArrowEntry::Make("A"), false);
  World().Time().SetTimeScale(0);
  RunSeconds(0.4);
  EXPECT_EQ(pool->Count(), 1);
  // Brings the total to 0.6 s, past the 0.5 s that serve as both expire time and release interval.
  // With scaled time nothing would have elapsed.
  RunSeconds(0.2);
  EXPECT_EQ(Released(), std::vector<std::string>{"release A"});
}

// One case: exactly one of the three reasons to keep an entry applies, so each is tested on its
// own.
struct KeptCase {
  std::string name;
  bool locked;
  bool spawned;
  bool releasable;
};

TEST_F(Pools, LockedUsedOrUnwillingEntriesAreReleasedOnlyAtShutdown) {
  for (const KeptCase& c : std::vector<KeptCase>{
           {"locked", true, false, true}, {"in use", false, true, true}, {"unwilling", false, false, false}}) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    SetUp();
    // No room and nothing lasts: every pass would take what it may.
    auto pool = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.capacity = 0, .expireTime = 0});
    auto entry = ArrowEntry::Make("A");
    entry->SetLocked(c.locked);
    entry->releasable = c.releasable;
    pool->Register(entry, c.spawned);
    // Three ways to release are tried: the ordinary pass, the pass over all unused entries and a
    // direct request, which answers false instead of throwing.
    pool->Release();
    pool->ReleaseAllUnused();
    EXPECT_FALSE(pool->ReleaseObject(entry));
    EXPECT_EQ(pool->CanReleaseCount(), 0);
    EXPECT_TRUE(Released().empty());
    // Destroying the pool overrides all three reasons, and the hook is told that this is a
    // shutdown.
    EXPECT_TRUE(manager->DestroyObjectPool(pool));
    EXPECT_EQ(Released(), std::vector<std::string>{"shutdown A"});
    EXPECT_EQ(entry->Target(), nullptr);  // back in the reference pool, cleared
  }
}

TEST_F(Pools, LockingAndPriorityAreSetThroughThePool) {
  auto pool = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.capacity = 0});
  auto entry = ArrowEntry::Make("A");
  // Registered as in use, so it stays although the capacity is 0.
  pool->Register(entry, true);
  pool->SetLocked(entry, true);
  // The pool's calls take either the entry or its target; this test uses both forms.
  pool->SetPriority(entry->TargetAs<Shaft>(), 7);
  pool->UnSpawn(entry);  // over the capacity, but locked
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(pool->GetAllObjectInfos()[0].Priority(), 7);
  // Unlocking starts no release by itself: the entry is still there for the request on the next
  // line, which returns true.
  pool->SetLocked(entry->TargetAs<Shaft>(), false);
  EXPECT_TRUE(pool->ReleaseObject(entry->TargetAs<Shaft>()));
  EXPECT_EQ(Released(), std::vector<std::string>{"release A"});
}

TEST_F(Pools, ASingleSpawnEntryServesOneUserAndAMultiSpawnOneCountsItsUsers) {
  auto single = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.name = "single"});
  single->Register(ArrowEntry::Make("S"), false);
  auto first = single->Spawn("arrow");
  ASSERT_TRUE(first);
  EXPECT_FALSE(single->CanSpawn("arrow"));
  // With its one entry in use the pool returns null; it neither shares the entry nor throws.
  EXPECT_FALSE(single->Spawn("arrow"));
  EXPECT_FALSE(single->CanSpawn());  // nothing under the empty name
  single->UnSpawn(first);
  EXPECT_EQ(single->Spawn("arrow"), first);

  auto multi = manager->CreateMultiSpawnObjectPool<ArrowEntry>({.name = "multi"});
  auto shared = ArrowEntry::Make("M");
  // Registering as spawned counts as a use and runs OnSpawn, so two more spawns make a count of 3
  // and three trace entries.
  multi->Register(shared, true);
  EXPECT_EQ(multi->Spawn("arrow"), shared);
  EXPECT_EQ(multi->Spawn("arrow"), shared);
  const std::vector<ObjectInfo> infos = multi->GetAllObjectInfos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].SpawnCount(), 3);
  EXPECT_TRUE(infos[0].IsInUse());
  EXPECT_EQ(PoolTrace(),
            (std::vector<std::string>{"spawn S", "unspawn S", "spawn S", "spawn M", "spawn M", "spawn M"}));
}

TEST_F(Pools, UnspawningOnceTooOftenIsRefusedAfterTheHookRan) {
  auto pool = manager->CreateSingleSpawnObjectPool<ArrowEntry>();
  auto entry = ArrowEntry::Make("A", "quick arrow");
  pool->Register(entry, true);
  pool->UnSpawn(entry);
  // The hook runs and the count drops from 0 to -1 before the exception is thrown, and neither is
  // undone. Code that catches it is left with that count.
  EXPECT_EQ(Failure([&] { pool->UnSpawn(entry); }), "Object 'quick arrow' spawn count is less than 0.");
  EXPECT_EQ(PoolTrace().back(), "unspawn A");
  EXPECT_EQ(pool->GetAllObjectInfos()[0].SpawnCount(), -1);
}

TEST_F(Pools, ANewCapacityReleasesTheSurplusButTheSameOneRunsNoPass) {
  auto pool = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.capacity = 3, .expireTime = 2.5f});
  // Last used at 0, 1 and 2 s, with the clock ending at 3 s: A has been idle for 3 s, B for 2 s
  // and C for 1 s.
  for (const char* id : {"A", "B", "C"}) {
    pool->Register(ArrowEntry::Make(id), false);
    Clock().Advance(1);
  }
  // A is expired now, but only a release pass would let it go.
  pool->SetExpireTime(2.500001f);
  pool->SetCapacity(3);
  EXPECT_TRUE(Released().empty());
  // Two of three must go: A, which is past its time, and then B, the less recently used of the
  // other two.
  pool->SetCapacity(1);
  EXPECT_EQ(Released(), (std::vector<std::string>{"release A", "release B"}));
  EXPECT_EQ(Failure([&] { pool->SetCapacity(-1); }), "Capacity is invalid.");
  EXPECT_EQ(Failure([&] { pool->SetExpireTime(-1); }), "ExpireTime is invalid.");
}

TEST_F(Pools, RegisteringOverTheCapacityReleasesAtOnce) {
  auto pool = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.capacity = 1});
  pool->Register(ArrowEntry::Make("A"), false);
  Clock().Advance(1);
  // Makes two entries where one is allowed, so the pool runs a pass inside Register. A has been
  // unused longer and goes.
  pool->Register(ArrowEntry::Make("B"), false);
  EXPECT_EQ(Released(), std::vector<std::string>{"release A"});
  auto entry = ArrowEntry::Make("C");
  pool->Register(entry, true);
  // An entry may be registered once per pool. The message shows the type name alone, since this
  // pool was given no name.
  EXPECT_EQ(Failure([&] { pool->Register(entry, false); }),
            "Target 'arrow' is already in object pool 'Game::ArrowEntry'.");
}

// One case: act must throw with exactly this message, which Failure() hands back as text.
struct MisuseCase {
  std::string name;
  std::function<void(Pools&)> act;
  std::string message;
};

TEST_F(Pools, MisuseIsRefusedWithItsMessage) {
  for (const MisuseCase& c : std::vector<MisuseCase>{
           {"a second pool of a name",
            [](Pools& t) {
              t.manager->CreateSingleSpawnObjectPool<ArrowEntry>({.name = "Arrows"});
              // Single and multi spawn pools share one registry, so the name is taken whichever
              // kind asks second.
              t.manager->CreateMultiSpawnObjectPool<ArrowEntry>({.name = "Arrows"});
            },
            "Already exist object pool 'Game::ArrowEntry.Arrows'."},
           {"a type that is no entry",
            [](Pools& t) { t.manager->GetObjectPool(Engine::TypeCatalogue::Get().Find<Shaft>()); },
            "Object type 'Game::Shaft' is invalid."},
           {"no type", [](Pools& t) { t.manager->HasObjectPool(static_cast<const Engine::TypeInfo*>(nullptr)); },
            "Object type is invalid."},
           {"no condition", [](Pools& t) { t.manager->GetObjectPools(ObjectPoolManager::Condition()); },
            "Condition is invalid."},
           {"no result list", [](Pools& t) { t.manager->GetAllObjectPools(true, nullptr); }, "Results is invalid."},
           {"no pool", [](Pools& t) { t.manager->DestroyObjectPool(std::shared_ptr<ObjectPoolBase>()); },
            "Object pool is invalid."},
           {"no entry",
            [](Pools& t) { t.manager->CreateSingleSpawnObjectPool<ArrowEntry>()->Register(nullptr, false); },
            "Object is invalid."},
           {"no filter", [](Pools& t) { t.manager->CreateSingleSpawnObjectPool<ArrowEntry>()->Release(1, {}); },
            "Release object filter callback is invalid."},
           {"a stranger",
            [](Pools& t) {
              Shaft stranger{"X"};
              // A valid Shaft that no entry in the pool has as its target, so the lookup fails and
              // the message describes the target.
              t.manager->CreateSingleSpawnObjectPool<ArrowEntry>({.name = "Arrows"})->UnSpawn(&stranger);
            },
            "Can not find target in object pool 'Game::ArrowEntry.Arrows', target type is 'Game::Shaft', target value "
            "is "
            "'Game::Shaft'."},
           {"no target", [](Pools&) { BlankEntry().InitializeWithoutTarget(); }, "Target 'empty' is invalid."},
       }) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    SetUp();
    EXPECT_EQ(Failure([&] { c.act(*this); }), c.message);
  }
}

TEST_F(Pools, PoolsMadeFromATypeValueAndTheManagersPassesByPriority) {
  // Looked up by its registered name, so this pool is made without naming the entry class in a
  // template argument.
  const Engine::TypeInfo* coins = Engine::TypeCatalogue::Get().FindByName("Game::CoinEntry");
  auto coinPool = manager->CreateMultiSpawnObjectPool(coins, {.name = "Coins", .priority = 5});
  auto arrows = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.name = "Arrows", .priority = 1});
  auto more = manager->CreateSingleSpawnObjectPool<ArrowEntry>({.name = "More", .priority = 3});
  EXPECT_EQ(coinPool->FullName(), "Game::CoinEntry.Coins");
  EXPECT_TRUE(coinPool->AllowMultiSpawn());
  EXPECT_EQ(manager->GetObjectPool(coins, "Coins"), coinPool);
  EXPECT_EQ(manager->GetObjectPool<ArrowEntry>("More"), more);
  // Sorted by ascending priority: Arrows 1, More 3, Coins 5, although Coins was created first.
  EXPECT_EQ(manager->GetAllObjectPools(true), (std::vector<std::shared_ptr<ObjectPoolBase>>{arrows, more, coinPool}));
  // No sorting here: Coins with 5 comes before More with 3, which is the order they were created
  // in.
  EXPECT_EQ(manager->GetObjectPools([](const ObjectPoolBase& pool) { return pool.Priority() > 2; }),
            (std::vector<std::shared_ptr<ObjectPoolBase>>{coinPool, more}));

  arrows->Register(ArrowEntry::Make("A"), false);
  more->Register(ArrowEntry::Make("M"), false);
  // Raises Arrows from 1 to 4, above More's 3. The pass uses the priorities of the moment, so M is
  // released before A.
  arrows->SetPriority(4);
  manager->ReleaseAllUnused();
  EXPECT_EQ(Released(), (std::vector<std::string>{"release M", "release A"}));

  // N is in use, so it can go only through a shutdown, which makes it the mark of the manager's
  // end.
  more->Register(ArrowEntry::Make("N"), true);
  EXPECT_TRUE(manager->DestroyObjectPool(coins, "Coins"));
  EXPECT_FALSE(manager->HasObjectPool(coins, "Coins"));
  World().FindFirst<ObjectPoolManager>()->Destroy();
  // The frame carries out the destruction: the manager shuts down its remaining pools and can no
  // longer be found.
  RunFrames(1);
  EXPECT_EQ(Released().back(), "shutdown N");
  EXPECT_FALSE(World().FindFirst<ObjectPoolManager>());
}

}  // namespace
