// Fields that a file must give, records whose `type:` picks one of their registered kinds, and the
// component names and registrations that content cannot load through.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/content/content_checker.h"
#include "engine/content/table.h"
#include "engine/content/yaml_document.h"
#include "tests/engine/content/content_fixture.h"

namespace ContentTests {

/// What a guard does next: a record of one of several kinds.
struct Order {
  // The counter below is left out of the description, so a file cannot set it.
  static void Describe(Engine::Fields<Order>& fields) { fields.Add("priority", &Order::priority); }
  // Needed because the fields hold kinds as unique_ptr<Order>, which deletes them through the
  // base. It also makes the type polymorphic, which the dynamic_casts in the tests rely on.
  virtual ~Order() = default;
  // Counts runs of the hook on this object. The tests expect 1 on a loaded record and 1 on its
  // clone; a clone that took over the count and then ran the hook would show 2.
  void OnAfterLoad() { ++afterLoads; }
  int priority = 0;
  int afterLoads = 0;
};

struct Wait final : Order {
  static void Describe(Engine::Fields<Wait>& fields) {
    // The base's fields are taken in first, so messages list priority before seconds. Leaving
    // Include out would make the registration throw, as it does for Forgetful.
    fields.Include<Order>().Add("seconds", &Wait::seconds, Engine::Required);
  }
  float seconds = 0;
};

struct Patrol final : Order {
  static void Describe(Engine::Fields<Patrol>& fields) {
    fields.Include<Order>().Add("route", &Patrol::route).Add("lookout", &Patrol::lookout);
  }
  std::vector<glm::vec2> route;
  // A reference inside a record that is itself held by pointer: loading must resolve it and
  // cloning must redirect it at that depth too.
  Engine::Ref<Engine::Entity> lookout;
};

/// No fields of its own: its base's.
struct Rest final : Order {};

/// Forgets to take in its base's fields.
struct Forgetful final : Order {
  static void Describe(Engine::Fields<Forgetful>& fields) { fields.Add("mood", &Forgetful::mood); }
  Mood mood = Mood::Calm;
};

/// Has a field whose name the kind's own `type:` takes.
struct Typed final : Order {
  // Takes in the base's fields properly, so that the clash over the name type is what gets it
  // refused.
  static void Describe(Engine::Fields<Typed>& fields) { fields.Include<Order>().Add("type", &Typed::type); }
  std::string type;
};

// Holds a required reference, a single record of some kind and a list of such records. The
// unique_ptr members leave it without a copy constructor, so a clone has to be made by copying its
// described fields.
class Guard final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Guard>& fields) {
    fields.Add("post", &Guard::post, Engine::Required).Add("order", &Guard::order).Add("plan", &Guard::plan);
  }
  Engine::Ref<Engine::Entity> post;
  std::unique_ptr<Order> order;
  std::vector<std::unique_ptr<Order>> plan;
};

namespace Town {
// Shares its short name with the class in the next namespace, which makes a bare Lamp in a file
// ambiguous.
class Lamp final : public Engine::Component {};
}  // namespace Town
namespace Cave {
class Lamp final : public Engine::Component {};
}  // namespace Cave

// The same kinds in a table row in place of a component. A required text must also be non-empty:
// name: "" is reported like a missing one.
struct PostRow {
  static void Describe(Engine::Fields<PostRow>& fields) {
    fields.Add("id", &PostRow::id).Add("name", &PostRow::name, Engine::Required).Add("order", &PostRow::order);
  }
  int id = 0;
  std::string name;
  std::unique_ptr<Order> order;
};

/// A watcher with fields, and a sentry that derives from it.
class Watcher : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Watcher>& fields) { fields.Add("range", &Watcher::range); }
  float range = 0;
};
// Has no Describe of its own and inherits one that fills Fields<Watcher>, so its base's fields are
// at stake when it is registered straight under Component.
class Sentry final : public Watcher {};
// Derives from Actor, which the base fixture has already registered, so a wrong base can be
// noticed at once.
class Lookout final : public Actor {};

namespace {

// Called from SetUp for each test, so repeating the same registration has to be accepted. The
// order of the three kinds is the order in which messages list them. Lookout, Sentry and Watcher
// are left out on purpose for the test of refused registrations.
void RegisterGuards() {
  Engine::Subtypes<Order>::Register<Wait>("Wait");
  Engine::Subtypes<Order>::Register<Patrol>("Patrol");
  Engine::Subtypes<Order>::Register<Rest>("Rest");
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<Guard, Engine::Component>("ContentTests::Guard");
  catalogue.Register<Town::Lamp, Engine::Component>("ContentTests::Town::Lamp");
  catalogue.Register<Cave::Lamp, Engine::Component>("ContentTests::Cave::Lamp");
  Engine::RowTypes::Register<PostRow>("PostRow");
}

class KindsAndRequired : public ContentFixture {
 protected:
  void SetUp() override {
    // Goes first because it registers Component, the base that the registrations below name, and
    // sets up the world.
    ContentFixture::SetUp();
    RegisterGuards();
  }
  void TearDown() override {
    // Cleaning up here also covers a test that an ASSERT ended early. The path is empty when the
    // test made no folder, and then there is nothing to remove.
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
    ContentFixture::TearDown();
  }
  std::filesystem::path MakeFolder(const std::vector<std::pair<std::string, std::string>>& files) {
    // The process id keeps test processes running side by side out of each other's folders. Within
    // one process the path is the same each time, so a test gets a clean folder because TearDown
    // removed the last one.
    _folder = std::filesystem::temp_directory_path() / ("moxia-kinds-" + std::to_string(::getpid()));
    for (const auto& [name, text] : files) {
      // The names carry folders, such as Assets/Guards/Gate.prefab.yaml, and the stream on the
      // next line does not create them.
      std::filesystem::create_directories((_folder / name).parent_path());
      std::ofstream(_folder / name) << text;
    }
    return _folder;
  }

 private:
  std::filesystem::path _folder;
};

struct BadFile {
  const char* what;
  const char* text;
  std::vector<std::string> messages;
};

void PrintTo(const BadFile& input, std::ostream* out) { *out << input.what; }

// Inherits the kinds' registrations through the fixture, so the names in the messages exist before
// a case runs.
class BadGuardFiles : public KindsAndRequired, public ::testing::WithParamInterface<BadFile> {};

const std::string kPrefab = "Assets/Bad.prefab.yaml";
const std::string kTable = "Assets/Posts.table.yaml";
// Must match the order of registration in RegisterGuards.
const std::string kOrders = "one of Wait, Patrol, Rest";

TEST_P(BadGuardFiles, TemplatesNameFileLineFieldAndWhatWasExpected) {
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(GetParam().text, kPrefab, errors);
  // These texts are well-formed YAML, so a parse failure would be a mistake in the case itself.
  // Stopping here also keeps the build from getting a null document.
  ASSERT_TRUE(document);
  EXPECT_EQ(Engine::Template::Build(document, "Assets/Bad.prefab", Catalogue(), errors), nullptr);
  EXPECT_EQ(errors.Messages(), GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadGuardFiles,
    ::testing::Values(
        BadFile{"RequiredFieldLeftOut",
                "name: A\ncomponents:\n  Guard: {order: ~}\n",
                {kPrefab + ":3: Guard.post: expected a value (the field is required), found nothing"}},
        BadFile{"RequiredFieldWrittenEmpty",
                "name: A\ncomponents:\n  Guard:\n    post: ~\n",
                {kPrefab + ":4: Guard.post: expected a value (the field is required), found nothing"}},
        BadFile{"RequiredFieldOfAKind",
                "id: me\ncomponents:\n  Guard:\n    post: me\n    plan:\n      - {type: Rest}\n      - {type: Wait}\n",
                {kPrefab + ":7: Guard.plan[1].seconds: expected a value (the field is required), found nothing"}},
        BadFile{"UnknownKind",
                "id: me\ncomponents:\n  Guard:\n    post: me\n    order: {type: Sleep}\n",
                {kPrefab + ":5: Guard.order.type: expected " + kOrders + ", found \"Sleep\""}},
        BadFile{"KindNotNamed",
                "id: me\ncomponents:\n  Guard:\n    post: me\n    order:\n      priority: 1\n",
                {kPrefab + ":6: Guard.order.type: expected " + kOrders + ", found nothing"}},
        BadFile{"KindNotAMap",
                "id: me\ncomponents:\n  Guard: {post: me, order: Wait}\n",
                {kPrefab + ":3: Guard.order: expected a map whose type is " + kOrders + ", found \"Wait\""}},
        BadFile{"FieldOfAnotherKind",
                "id: me\ncomponents:\n  Guard:\n    post: me\n    order: {type: Wait, seconds: 1, route: []}\n",
                {kPrefab + ":5: Guard.order: expected one of priority, seconds, found \"route\""}},
        BadFile{"BadValueInAKind",
                "id: me\ncomponents:\n  Guard:\n    post: me\n    order:\n      type: Patrol\n      lookout: nobody\n",
                {kPrefab + ":7: Guard.order.lookout: expected the id of an entity in this file, found \"nobody\""}},
        BadFile{"AmbiguousComponentName",
                "name: A\ncomponents:\n  Lamp: {}\n",
                {kPrefab + ":3: components: expected the full name of one component (Lamp names "
                           "ContentTests::Town::Lamp or ContentTests::Cave::Lamp), found \"Lamp\""}},
        BadFile{"RequiredFieldOfAnAddedEntity",
                "id: me\ncomponents:\n  Guard: {post: me}\nchildren:\n"
                "  - name: Second\n    components:\n      Guard: {}\n",
                {kPrefab + ":7: Guard.post: expected a value (the field is required), found nothing"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Kept apart from the template suite because a table is read by a different call and names its
// rows in the path.
class BadPostTables : public KindsAndRequired, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadPostTables, TablesNameFileLineRowAndField) {
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(GetParam().text, kTable, errors);
  ASSERT_TRUE(document);
  // The row type is fixed by the template argument, and the row key in the texts names the same
  // type. One bad row is enough for the whole table to come back null.
  EXPECT_EQ(Engine::Table<PostRow>::Read(*document, "Assets/Posts.table", errors), nullptr);
  EXPECT_EQ(errors.Messages(), GetParam().messages);
}

// Rows are named by position from 0 and not by their id: the row with id 2 is rows[1]. The path
// then goes on into the record, as in rows[0].order.seconds.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPostTables,
    ::testing::Values(BadFile{"RequiredFieldLeftOut",
                              "row: PostRow\nrows:\n  - {id: 1, name: Gate}\n  - {id: 2}\n",
                              {kTable + ":4: rows[1].name: expected a value (the field is required), found nothing"}},
                      BadFile{"RequiredFieldWrittenEmpty",
                              "row: PostRow\nrows:\n  - id: 1\n    name: \"\"\n",
                              {kTable + ":4: rows[0].name: expected a value (the field is required), found \"\""}},
                      BadFile{"UnknownKind",
                              "row: PostRow\nrows:\n  - id: 1\n    name: Gate\n    order: {type: Fly}\n",
                              {kTable + ":5: rows[0].order.type: expected " + kOrders + ", found \"Fly\""}},
                      BadFile{"RequiredFieldOfAKind",
                              "row: PostRow\nrows:\n  - id: 1\n    name: Gate\n    order: {type: Wait}\n",
                              {kTable +
                               ":5: rows[0].order.seconds: expected a value (the field is required), found nothing"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The id tower is used twice before the child that carries it appears, so references must be
// resolved after the whole file is read. The ~ at the end of plan is an entry in its own right and
// loads as a null pointer.
const char* kGate = R"(name: Gate
id: gate
components:
  Guard:
    post: tower
    order: {type: Patrol, priority: 2, route: [[0, 0], [3, 1]], lookout: tower}
    plan:
      - {type: Wait, seconds: 1.5}
      - {type: Rest, priority: 4}
      - ~
children:
  - name: Tower
    id: tower
)";

// Follows the same records through loading, cloning, a table and the checker, so a kind that one
// of these paths handles differently shows up here.
TEST_F(KindsAndRequired, KindsLoadCloneAndWriteBackAsTheyWereWritten) {
  const auto root = MakeFolder({
      {"Assets/Guards/Gate.prefab.yaml", kGate},
      // The instance's post comes from its template: it need not be written again.
      {"Assets/Guards/Wall.prefab.yaml", "name: Wall\nchildren:\n  - from: Assets/Guards/Gate\n"},
      {"Assets/Configs/Posts.table.yaml",
       "row: PostRow\nrows:\n  - {id: 1, name: Gate, order: {type: Wait, seconds: 3}}\n  - {id: 2, name: Wall}\n"},
  });
  auto& catalogue = World().AddSystem<Engine::AssetCatalogue>(World(), root);
  Engine::Entity& gate = catalogue.InstantiateNow("Assets/Guards/Gate");
  Engine::Entity& tower = *gate.Find("Tower");
  const Guard& guard = On<Guard>(gate);
  EXPECT_EQ(guard.post.TryGet(), &tower);
  // Casting to the derived type proves that the type key chose the class; a plain Order would give
  // null. The ASSERT after it guards the reads through the pointer.
  const auto* patrol = dynamic_cast<const Patrol*>(guard.order.get());
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(patrol->priority, 2);
  EXPECT_EQ(patrol->route, (std::vector<glm::vec2>{{0, 0}, {3, 1}}));
  EXPECT_EQ(patrol->lookout.TryGet(), &tower);
  EXPECT_EQ(patrol->afterLoads, 1);
  // The null entry counts, so the list has three places and the indexes below match the file.
  ASSERT_EQ(guard.plan.size(), 3u);
  const auto* wait = dynamic_cast<const Wait*>(guard.plan[0].get());
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->seconds, 1.5f);
  ASSERT_NE(dynamic_cast<const Rest*>(guard.plan[1].get()), nullptr);
  EXPECT_EQ(guard.plan[1]->priority, 4);
  EXPECT_EQ(guard.plan[2], nullptr);

  Engine::Entity& copy = gate.Clone();
  const Guard& copied = On<Guard>(copy);
  const auto* copiedPatrol = dynamic_cast<const Patrol*>(copied.order.get());
  ASSERT_NE(copiedPatrol, nullptr);
  // The clone must own a record of its own. Two owners of one record would also delete it twice.
  EXPECT_NE(copiedPatrol, patrol);
  EXPECT_EQ(copiedPatrol->route, patrol->route);
  EXPECT_EQ(copiedPatrol->lookout.TryGet(), copy.Find("Tower"));  // into the clone, not the original
  EXPECT_EQ(copiedPatrol->afterLoads, 1);
  ASSERT_EQ(copied.plan.size(), 3u);
  // A cast to a reference throws std::bad_cast when the kind is wrong, which fails the test
  // without a separate null check.
  EXPECT_EQ(dynamic_cast<const Wait&>(*copied.plan[0]).seconds, 1.5f);
  EXPECT_EQ(copied.plan[2], nullptr);

  const auto& posts = catalogue.GetTable<PostRow>("Assets/Configs/Posts.table");
  EXPECT_EQ(dynamic_cast<const Wait&>(*posts.Get(1).order).seconds, 3.0f);
  // The second row leaves order out, which is allowed and gives null.
  EXPECT_EQ(posts.Get(2).order, nullptr);

  // Reads the same folder again from disk. The counts prove that the files were really visited:
  // Gate and Wall are the two templates and Posts is the table.
  const auto report = Engine::ContentChecker::Check(root);
  // Compared with an empty list, not asked whether it is empty, so that a failure prints the
  // messages.
  EXPECT_EQ(report.errors, std::vector<std::string>{});
  EXPECT_EQ(report.templates, 2);
  EXPECT_EQ(report.tables, 1);
}

TEST_F(KindsAndRequired, AComponentIsFoundByItsFullNameWhenItsShortNameIsShared) {
  Engine::ContentErrors errors;
  // In YAML a colon ends a plain key just when a space or line end follows, so the double colons
  // belong to the key and it needs no quotes.
  auto document = Engine::ParseYaml("name: A\ncomponents:\n  ContentTests::Cave::Lamp: {}\n", kPrefab, errors);
  ASSERT_TRUE(document);
  auto made = Engine::Template::Build(document, "Assets/Bad.prefab", Catalogue(), errors);
  // GoogleTest evaluates what is streamed here only on failure, so taking the first message does
  // not touch an empty list when the build succeeds.
  ASSERT_NE(made, nullptr) << errors.Messages().front();
  EXPECT_EQ(made->Root().components.at(0).type, Engine::TypeCatalogue::Get().Find<Cave::Lamp>());
}

/// The message of what `register` throws as a logic error, or "" when it throws nothing.
template <typename F>
std::string Refusal(F&& registration) {
  try {
    // An exception of another type passes through and fails the test. The text is copied into the
    // returned string, as the exception ends with its handler.
    registration();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

// The calls run while the list of cases is built, from top to bottom, and the texts are compared
// afterwards. Typed is tried under two names: under its own it is refused for its field, under
// Wait for the name already taken by another class.
TEST_F(KindsAndRequired, RegistrationsThatWouldLoseFieldsOrNamesAreRefused) {
  auto& catalogue = Engine::TypeCatalogue::Get();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Refusal([] { Engine::Subtypes<Order>::Register<Forgetful>("Forgetful"); }),
       "the kind Forgetful lacks its base's field priority (its Describe takes in the base with fields.Include)"},
      {Refusal([] { Engine::Subtypes<Order>::Register<Typed>("Typed"); }),
       "the kind Typed has a field named type, which names the kind"},
      {Refusal([] { Engine::Subtypes<Order>::Register<Typed>("Wait"); }), "two kinds are registered as Wait"},
      // A derived component registered without its base, whose fields its clones would drop.
      {Refusal([&] { catalogue.Register<Lookout, Engine::Component>("ContentTests::Lookout"); }),
       "register ContentTests::Lookout with its base ContentTests::Actor: it derives from it, and its clones "
       "would drop the base's fields"},
      // The same found when the base comes second.
      {Refusal([&] {
         catalogue.Register<Sentry, Engine::Component>("ContentTests::Sentry");
         catalogue.Register<Watcher, Engine::Component>("ContentTests::Watcher");
       }),
       "register ContentTests::Sentry with its base ContentTests::Watcher: it derives from it, and its clones would "
       "drop the base's fields"},
  };
  for (const auto& [thrown, expected] : cases) EXPECT_EQ(thrown, expected);
  // A refused kind must leave no trace, since this list goes into the messages that the other
  // tests compare.
  EXPECT_EQ(Engine::Subtypes<Order>::Names(), "Wait, Patrol, Rest");
  // Has to come before the last check, which registers this very class successfully in the
  // catalogue shared by the process.
  EXPECT_EQ(catalogue.Find<Lookout>(), nullptr);
  EXPECT_EQ(catalogue.Find<Watcher>(), nullptr);
  // Registered with its base, the derived component is taken.
  EXPECT_EQ(Refusal([&] { catalogue.Register<Lookout, Actor>("ContentTests::Lookout"); }), "");
}

}  // namespace
}  // namespace ContentTests
