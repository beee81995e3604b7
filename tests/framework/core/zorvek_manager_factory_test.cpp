// Managers entering the registry as they wake, and being found by type.
#include "framework/core/zorvek_manager_factory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "framework/core/register_types.h"
#include "tests/support/world_fixture.h"

namespace ManagerRegistryTests {
namespace {

using Engine::LogType;
using Engine::Ref;
using Zorvek::Runtime::Core::ZorvekManager;
using Zorvek::Runtime::Core::ZorvekManagerFactory;

// An empty body is enough to take part: the base's wake hook does the registering.
class EventManager : public ZorvekManager {};
class ResourceManager : public ZorvekManager {};
/// A resource manager that also patches content: registered under its base's lookups.
class PatchingResourceManager : public ResourceManager {};
/// A manager that overrides the wake hook and calls the base first, as the form stack does.
class UIManager : public ZorvekManager {
 public:
  // Written during the wake and read after AddComponent returns. It stays false if the lookup in
  // the hook gives nothing or another manager.
  bool sawItselfRegistered = false;

 protected:
  void OnWake() override {
    // The base call has to come first, since it enters the manager in the registry; before it, the
    // lookup on the next line could not give this object.
    ZorvekManager::OnWake();
    sawItselfRegistered = ZorvekManagerFactory::GetManager<UIManager>().Raw() == this;
  }
};

class ManagerRegistry : public Testing::WorldFixture {
 protected:
  // The types are put in the catalogue before a test wakes a manager or dereferences the result of
  // a catalogue Find.
  void SetUp() override {
    WorldFixture::SetUp();
    Zorvek::Runtime::Core::RegisterTypes();
    auto& catalogue = Engine::TypeCatalogue::Get();
    catalogue.Register<EventManager, ZorvekManager>("Zorvek::Runtime::Managers::EventManager");
    catalogue.Register<ResourceManager, ZorvekManager>("Zorvek::Runtime::Managers::ResourceManager");
    // The base given is the direct one, ResourceManager, unlike the other three. The derived cases
    // of Registrations look this type up both as itself and as its base.
    catalogue.Register<PatchingResourceManager, ResourceManager>("Tests::PatchingResourceManager");
    catalogue.Register<UIManager, ZorvekManager>("Zorvek::Runtime::Managers::UIManager");
  }

  template <typename T>
  T& Wake(const char* name) {
    return World().CreateEntity(name).AddComponent<T>();
  }

  // Copies the text of the warnings in log order and leaves out the other log types. The
  // const_cast is there to call Logs() from a const method; the lines are just read.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> lines;
    for (const auto& line : const_cast<ManagerRegistry*>(this)->Logs().Lines()) {
      if (line.type == LogType::Warning) lines.push_back(line.text);
    }
    return lines;
  }
};

TEST_F(ManagerRegistry, ASecondLiveManagerOfATypeIsRefusedWithTheWarningLine) {
  auto& first = Wake<EventManager>("EventManager");
  auto& second = Wake<EventManager>("EventManager (2)");
  // Comparing the whole list checks the text and also that the refusal warned once and nothing
  // else did.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Zorvek.Runtime: The type EventManager already registered."});
  EXPECT_EQ(ZorvekManagerFactory::GetManager<EventManager>().Raw(), &first);
  // The refused manager takes no entry, so the count stays at 1 after two wakes.
  EXPECT_EQ(ZorvekManagerFactory::Managers().Count(), 1);
  // The refused manager lives on as a component.
  RunFrames(1);
  EXPECT_FALSE(second.IsDestroyed());
}

TEST_F(ManagerRegistry, AMissingTypeGivesAnEmptyReference) {
  Wake<EventManager>("Event");
  EXPECT_FALSE(ZorvekManagerFactory::GetManager<ResourceManager>());
  // This lookup takes a catalogue entry instead of a template argument. The entry exists because
  // SetUp registered the type, although no manager of it has woken.
  EXPECT_FALSE(ZorvekManagerFactory::GetManager(*Engine::TypeCatalogue::Get().Find<ResourceManager>()));
}

TEST_F(ManagerRegistry, ADestroyedManagerIsNeverHandedOutAndMayBeReplaced) {
  auto& first = Wake<ResourceManager>("Resources");
  first.Destroy();
  // Gone for lookups at once, before the end of the frame takes the object.
  EXPECT_FALSE(ZorvekManagerFactory::GetManager<ResourceManager>());
  RunFrames(1);
  EXPECT_FALSE(ZorvekManagerFactory::GetManager<ResourceManager>());

  auto& second = Wake<ResourceManager>("Resources (new)");
  // The entry of the destroyed manager does not make the type count as taken, so the second one is
  // accepted without a warning.
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(ZorvekManagerFactory::GetManager<ResourceManager>().Raw(), &second);
  EXPECT_EQ(ZorvekManagerFactory::Managers().Count(), 2);  // nothing is ever removed
}

TEST_F(ManagerRegistry, AManagerIsAServiceOfItsOwnWorldAndGoesWithIt) {
  auto& events = Wake<EventManager>("Events");
  EXPECT_EQ(World().GetServices().Find<EventManager>(), &events);
  ResourceManager* resources = nullptr;
  {
    // The registry spans worlds while services belong to one: the lookup by type finds the manager
    // of the second world, whose services know it, and the first world's services do not.
    Engine::World other(Engine::WorldOptions::FixedStep());
    resources = &other.CreateEntity("Resources").AddComponent<ResourceManager>();
    EXPECT_EQ(ZorvekManagerFactory::GetManager<ResourceManager>().Raw(), resources);
    EXPECT_EQ(other.GetServices().Find<ResourceManager>(), resources);
    EXPECT_EQ(World().GetServices().Find<ResourceManager>(), nullptr);
  }
  // Leaving the block destroyed the second world and its manager. The lookup turns empty, the
  // first world's manager is still found, and the count stays 2 because the dead entry is kept.
  EXPECT_FALSE(ZorvekManagerFactory::GetManager<ResourceManager>());
  EXPECT_EQ(ZorvekManagerFactory::GetManager<EventManager>().Raw(), &events);
  EXPECT_EQ(ZorvekManagerFactory::Managers().Count(), 2);
}

// A program that plays one world after another (a benchmark does) may get the new world where the old one
// stood; the new world's managers must still be found.
TEST_F(ManagerRegistry, AWorldMadeWhereADestroyedOneStoodHasItsManagersFound) {
  // The optional holds the world inside its own storage, so reset followed by emplace builds the
  // next world at the same address.
  std::optional<Engine::World> other;
  other.emplace(Engine::WorldOptions::FixedStep());
  other->CreateEntity("Resources").AddComponent<ResourceManager>();
  Engine::Services* first = &other->GetServices();
  other.reset();
  other.emplace(Engine::WorldOptions::FixedStep());
  // Fixes the precondition of the test: without the same address the lookup below would not
  // exercise the reuse. The old pointer is compared and not dereferenced, as what it pointed to is
  // gone.
  ASSERT_EQ(&other->GetServices(), first) << "the second world stands where the first did";
  auto& resources = other->CreateEntity("Resources").AddComponent<ResourceManager>();
  EXPECT_EQ(ZorvekManagerFactory::GetManager<ResourceManager>().Raw(), &resources);
}

TEST_F(ManagerRegistry, AManagerOverridingTheWakeHookIsRegisteredBeforeItsOwnWakeGoesOn) {
  auto& ui = Wake<UIManager>("UI");
  // No frame has run: waking happens within AddComponent, so the flag is already set.
  EXPECT_TRUE(ui.sawItselfRegistered);
}

TEST_F(ManagerRegistry, ManagersInTheBootSceneSurviveItsUnloadWhenKeptAcrossLoads) {
  Ref<EventManager> events;
  // The reference is declared outside and filled in by the callback, so that the manager can be
  // compared after its scene has gone.
  Engine::Scene& boot = World().LoadScene("Boot", [&](Engine::Scene& scene) {
    Engine::Entity& managers = scene.CreateEntity("Managers");
    events = Ref<EventManager>(managers.AddComponent<EventManager>());
    managers.KeepAcrossLoads();
  });
  // Additive loading leaves Boot in place, so it is the explicit unload on the next line that
  // takes it away.
  World().LoadScene("Town", [](Engine::Scene&) {}, Engine::LoadMode::Additive);
  World().UnloadScene(boot);
  RunFrames(2);
  // Two empty references could compare equal too, so the next line also checks that the reference
  // still holds a live manager.
  EXPECT_EQ(ZorvekManagerFactory::GetManager<EventManager>(), events);
  EXPECT_TRUE(events);
}

/// Which manager wakes first and second, and what the lookups then give.
enum class Kind { Resource, Patching, Event };

// One row of the table: two wakes in order, whether the second is refused, and the expected
// lookups.
struct RegistrationCase {
  const char* name;
  Kind first;
  Kind second;
  bool secondRefused;
  // Null when the second manager is accepted, in which case the test expects no warnings at all.
  const char* warning;
  // What GetManager<ResourceManager>() gives: 0 none, 1 the first, 2 the second.
  int resourceLookup;
  // What GetManager<PatchingResourceManager>() gives, numbered like resourceLookup.
  int patchingLookup;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RegistrationCase.
void PrintTo(const RegistrationCase& c, std::ostream* os) { *os << c.name; }

class Registrations : public ManagerRegistry, public ::testing::WithParamInterface<RegistrationCase> {
 protected:
  // Returns the common base, so that managers of different types fit in one array and compare with
  // whatever a lookup gives.
  ZorvekManager& WakeKind(Kind kind) {
    switch (kind) {
      case Kind::Resource:
        return Wake<ResourceManager>("Resource");
      case Kind::Patching:
        return Wake<PatchingResourceManager>("Patching");
      case Kind::Event:
        return Wake<EventManager>("Event");
    }
    // Reached for a value outside the enum; it also keeps the function from running off its end
    // without a return.
    throw std::logic_error("unknown kind");
  }
};

TEST_P(Registrations, LookupsFollowTheRegistrationOrder) {
  const RegistrationCase& c = GetParam();
  // Slot 0 is null, so an expected index of 0 compares against an empty lookup. A braced list is
  // evaluated from left to right, which guarantees that c.first wakes before c.second.
  ZorvekManager* woken[3] = {nullptr, &WakeKind(c.first), &WakeKind(c.second)};

  EXPECT_EQ(ZorvekManagerFactory::Managers().Count(), c.secondRefused ? 1 : 2);
  if (c.warning) {
    EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
  } else {
    EXPECT_TRUE(Warnings().empty());
  }
  auto& catalogue = Engine::TypeCatalogue::Get();
  // Both forms of lookup, by template argument and by catalogue entry, must agree on the same
  // manager for the base and for the derived type.
  EXPECT_EQ(ZorvekManagerFactory::GetManager<ResourceManager>().Raw(), woken[c.resourceLookup]);
  EXPECT_EQ(ZorvekManagerFactory::GetManager(*catalogue.Find<ResourceManager>()).Raw(), woken[c.resourceLookup]);
  EXPECT_EQ(ZorvekManagerFactory::GetManager<PatchingResourceManager>().Raw(), woken[c.patchingLookup]);
  EXPECT_EQ(ZorvekManagerFactory::GetManager(*catalogue.Find<PatchingResourceManager>()).Raw(),
            woken[c.patchingLookup]);
}

// A type is refused when a lookup for it already finds a manager. In BaseThenDerived the lookup
// for the derived type finds nothing, so both are entered; the base lookup then gives the earlier
// entry, 1, and the derived lookup gives 2. The row names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BaseAndDerived, Registrations,
    ::testing::Values(RegistrationCase{"SameTypeTwice", Kind::Resource, Kind::Resource, true,
                                       "Zorvek.Runtime: The type ResourceManager already registered.", 1, 0},
                      // The lookup for the base finds the derived manager, so the base is refused.
                      RegistrationCase{"DerivedThenBase", Kind::Patching, Kind::Resource, true,
                                       "Zorvek.Runtime: The type ResourceManager already registered.", 1, 1},
                      RegistrationCase{"BaseThenDerived", Kind::Resource, Kind::Patching, false, nullptr, 1, 2},
                      RegistrationCase{"DerivedTwice", Kind::Patching, Kind::Patching, true,
                                       "Zorvek.Runtime: The type PatchingResourceManager already registered.", 1, 1},
                      RegistrationCase{"UnrelatedTypes", Kind::Event, Kind::Resource, false, nullptr, 2, 0}),
    [](const ::testing::TestParamInfo<RegistrationCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ManagerRegistryTests
