/*
 * Feeds malformed templates to the content loader and checks the exact text of what it reports.
 * The table-driven half parses YAML from memory and builds a template from it, with both steps
 * adding to one error list that is compared whole with the expected messages. The other half
 * writes files into a temporary folder and goes through an asset catalogue, so that a failed load,
 * a cycle of templates and a custom loader are seen as a game would see them. The messages quote
 * the field names and enum names declared in the fixture header, so a change there shows up here.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/content/yaml_document.h"
#include "tests/engine/content/content_fixture.h"

namespace ContentTests {
namespace {

// One row of the table. The first member becomes part of the test's name, so it must be unique in
// its suite and hold letters, digits or underscores, as GoogleTest demands. The messages are the
// complete expected list, in order.
struct BadInput {
  const char* what;
  const char* text;
  std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.what; }

// A label for the messages: the parser is handed the text itself, so no file of this name has to
// exist.
const std::string kFile = "Assets/Bad.prefab.yaml";

class ContentErrorsTest : public ContentFixture, public ::testing::WithParamInterface<BadInput> {};

// A text can fail in either step. If parsing yields no document, the build is skipped and the
// pointer keeps its initial null, so the same two checks serve syntax errors and content errors.
TEST_P(ContentErrorsTest, EachProblemIsNamedWithFileLineFieldExpectedAndFound) {
  const BadInput& input = GetParam();
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(input.text, kFile, errors);
  std::shared_ptr<const Engine::Template> made;
  if (document) made = Engine::Template::Build(document, "Assets/Bad.prefab", Catalogue(), errors);
  EXPECT_EQ(made, nullptr);
  // Comparing the whole vector also catches an extra, a missing or a reordered message, which a
  // search for one text would let through.
  EXPECT_EQ(errors.Messages(), input.messages);
}

// Follows the order of the Add calls in Actor::Describe, so a field added, renamed or moved there
// must change here too. The counters afterLoads and hitsTaken are not described and so do not
// appear.
const std::string kCharacterFields =
    "one of name, level, mood, speed, brave, home, offset, tint, tags, weights, stats, target, buddy, icon";

// Lines count from 1 and list items from 0: in BadListItem the item [b] stands on the fifth line
// and is tags[1]. A fault does not stop the build, so EveryErrorOfAFile expects four messages from
// one text, in file order. The UTF-8 cases differ in the byte they name: E5 A2 A8 is a complete
// character, so the FF after it is reported, while E5 A2 followed by a line break is cut short, so
// its lead byte E5 is reported.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, ContentErrorsTest,
    ::testing::Values(
        BadInput{"UnknownComponent",
                 "name: A\ncomponents:\n  Charactr: {level: 1}\n",
                 {kFile + ":3: components: expected a registered component, found \"Charactr\""}},
        BadInput{"UnknownField",
                 "name: A\ncomponents:\n  Actor:\n    lvl: 3\n",
                 {kFile + ":4: Actor: expected " + kCharacterFields + ", found \"lvl\""}},
        BadInput{"WrongType",
                 "components:\n  Actor: {level: high}\n",
                 {kFile + ":2: Actor.level: expected a whole number from -2147483648 to 2147483647, found "
                          "\"high\""}},
        BadInput{"BadEnum",
                 "components:\n  Actor: {mood: Furious}\n",
                 {kFile + ":2: Actor.mood: expected one of Calm, Angry, Sleepy, found \"Furious\""}},
        BadInput{"BadEnumKey",
                 "components:\n  Actor:\n    weights: {Calm: 1, Mad: 2}\n",
                 {kFile + ":3: Actor.weights.Mad: expected one of Calm, Angry, Sleepy, found \"Mad\""}},
        BadInput{"BadListItem",
                 "components:\n  Actor:\n    tags:\n      - a\n      - [b]\n",
                 {kFile + ":5: Actor.tags[1]: expected a text, found a list"}},
        BadInput{"BadNestedRecord",
                 "components:\n  Actor:\n    stats: {health: 1, armour: 2}\n",
                 {kFile + ":3: Actor.stats: expected one of health, speed, found \"armour\""}},
        BadInput{"BadColour",
                 "components:\n  Actor: {tint: \"#12345\"}\n",
                 {kFile + ":2: Actor.tint: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), "
                          "found \"#12345\""}},
        BadInput{"ShortVector",
                 "components:\n  Actor: {home: [1]}\n",
                 {kFile + ":2: Actor.home: expected a list of 2 numbers, found a list"}},
        BadInput{"DanglingReference",
                 "components:\n  Actor: {target: nobody}\n",
                 {kFile + ":2: Actor.target: expected the id of an entity in this file, found \"nobody\""}},
        BadInput{"ReferenceToTheWrongComponent",
                 "components:\n  Actor: {buddy: tail}\nchildren:\n  - name: Tail\n    id: tail\n",
                 {kFile + ":2: Actor.buddy: expected the id of an entity with a Actor in this file, found "
                          "\"tail\""}},
        BadInput{"MissingAsset",
                 "components:\n  Actor: {icon: Assets/Nope}\n",
                 {kFile + ":2: Actor.icon: expected an existing template, found \"Assets/Nope.prefab\""}},
        BadInput{"MissingTemplate",
                 "from: Assets/Missing\n",
                 {kFile + ":1: from: expected an existing template that loads, found \"Assets/Missing.prefab\" (no "
                          "such file)"}},
        BadInput{
            "AddressOutsideTheAssets",
            "from: Assets/../../etc/passwd\ncomponents:\n  Actor: {icon: /etc/hosts}\n",
            {kFile + ":1: from: expected an existing template that loads, found \"Assets/../../etc/passwd.prefab\" "
                     "(not an address under Assets/)",
             kFile + ":3: Actor.icon: expected an existing template, found \"/etc/hosts.prefab\""}},
        BadInput{"UnknownEntityKey",
                 "name: A\ncolour: red\n",
                 {kFile + ":2: entity: expected one of name, id, from, tag, layer, active, keepAcrossLoads, "
                          "position, rotation, scale, components, children, overrides, found \"colour\""}},
        BadInput{"RepeatedId",
                 "id: a\nchildren:\n  - id: a\n",
                 {kFile + ":3: id: expected an id used once in its file, found \"a\" again"}},
        BadInput{"OverrideOfNothing",
                 "from: Assets/Characters/Wolf\noverrides:\n  Nose: {active: false}\n",
                 {kFile + ":3: overrides: expected the path of an entity inside the instance, found \"Nose\""}},
        BadInput{"BadLayer", "layer: 40\n", {kFile + ":1: layer: expected a layer from 0 to 31, found \"40\""}},
        BadInput{"NumberBeyondAFloat",
                 "position: [1e39, 0]\ncomponents:\n  Actor: {speed: -4e38}\n",
                 {kFile + ":1: position[0]: expected a number within a float's range (-3.4e38 to 3.4e38), found "
                          "\"1e39\"",
                  kFile + ":3: Actor.speed: expected a number within a float's range (-3.4e38 to 3.4e38), "
                          "found \"-4e38\""}},
        BadInput{"ColourBeyondAFloat",
                 "components:\n  Actor: {tint: [1e39, 0, 0]}\n",
                 {kFile + ":2: Actor.tint: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), "
                          "found a list"}},
        BadInput{"TextThatIsNotUtf8",
                 "name: A\ncomponents:\n  Actor: {name: \"\xE5\xA2\xA8\xFF\"}\n",
                 {kFile + ":3: text: expected UTF-8, found the byte 0xFF"}},
        BadInput{"CutOffCharacter", "# \xE5\xA2\nname: A\n", {kFile + ":1: text: expected UTF-8, found the byte 0xE5"}},
        BadInput{"TaggedScalarDocument",
                 "!Actor bar\n",
                 {kFile + ":1: entity: expected a map of name, id, from, tag, layer, active, keepAcrossLoads, "
                          "position, rotation, scale, components, children, overrides, found \"bar\""}},
        BadInput{"ListDocument",
                 "- name: A\n",
                 {kFile + ":1: entity: expected a map of name, id, from, tag, layer, active, keepAcrossLoads, "
                          "position, rotation, scale, components, children, overrides, found a list"}},
        BadInput{"EmptyDocument",
                 "# nothing but a comment\n",
                 {kFile + ":1: entity: expected a map of name, id, from, tag, layer, active, keepAcrossLoads, "
                          "position, rotation, scale, components, children, overrides, found nothing"}},
        BadInput{"Syntax",
                 "name: A\ncomponents: [\n",
                 {kFile + ":3: YAML: expected well-formed YAML, found end of sequence flow not found"}},
        BadInput{"EveryErrorOfAFile",
                 "name: A\ncomponents:\n  Actor: {level: x, mood: Mad}\n  Ghost: {}\nchildren:\n  - nose: 1\n",
                 {kFile + ":3: Actor.level: expected a whole number from -2147483648 to 2147483647, found "
                          "\"x\"",
                  kFile + ":3: Actor.mood: expected one of Calm, Angry, Sleepy, found \"Mad\"",
                  kFile + ":4: components: expected a registered component, found \"Ghost\"",
                  kFile + ":6: entity: expected one of name, id, from, tag, layer, active, keepAcrossLoads, "
                          "position, rotation, scale, components, children, overrides, found \"nose\""}}),
    [](const auto& info) { return std::string(info.param.what); });

// Separate from the suite above because that one takes a parameter, which tests declared with
// TEST_F do not supply.
class ContentFailures : public ContentFixture {};

// The valid child Club stands before the bad component in the file, so a loader that made entities
// while still reading would leave something behind for the counts at the end to catch.
TEST_F(ContentFailures, ABadTemplateFailsItsLoadNamingTheAddressAndMakesNothing) {
  // A folder of its own, so that nothing else that reads the fixtures sees the broken file.
  const auto root = std::filesystem::temp_directory_path() / ("moxia-content-" + std::to_string(::getpid()));
  // The folders have to exist first, because an ofstream creates a file but not its directories.
  std::filesystem::create_directories(root / "Assets" / "Broken");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the catalogue reads the file.
  std::ofstream(root / "Assets" / "Broken" / "Ogre.prefab.yaml")
      << "name: Ogre\nchildren:\n  - name: Club\ncomponents:\n  Actor: {level: big}\n";
  // A second catalogue beside the fixture's, over a folder of the test's own.
  auto& catalogue = World().AddSystem<Engine::AssetCatalogue>(World(), root);
  // Taken before the load, so that the later comparison does not depend on how many roots the
  // world starts with.
  const std::size_t before = World().ActiveScene().Roots().size();
  auto load = catalogue.Instantiate("Assets/Broken/Ogre");
  // The load is asked for above and its outcome is looked at after one frame has run.
  RunFrames(1);
  // Removed before the assertions, because a failing ASSERT returns from the test at once and
  // would leave the folder on disk.
  std::filesystem::remove_all(root);
  ASSERT_TRUE(load.Failed());
  EXPECT_EQ(load.ErrorMessage(),
            "Assets/Broken/Ogre.prefab did not load\n  Assets/Broken/Ogre.prefab.yaml:5: Actor.level: expected a "
            "whole number from -2147483648 to 2147483647, found \"big\"");
  EXPECT_EQ(World().ActiveScene().Roots().size(), before);
  EXPECT_EQ(World().ComponentCount(), 0u);
}

// A has a child made from B, and B is itself made from A, so neither can be finished first. The
// request has to end in an error and not in endless recursion.
TEST_F(ContentFailures, ATemplateThatInstantiatesItselfIsRefused) {
  const auto root = std::filesystem::temp_directory_path() / ("moxia-cycle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Assets");
  std::ofstream(root / "Assets" / "A.prefab.yaml") << "name: A\nchildren:\n  - from: Assets/B\n";
  std::ofstream(root / "Assets" / "B.prefab.yaml") << "from: Assets/A\n";
  // A second catalogue beside the fixture's, over a folder of the test's own.
  auto& catalogue = World().AddSystem<Engine::AssetCatalogue>(World(), root);
  // GetTemplate reports by throwing, unlike the load handle in the test above, which carries its
  // failure as a state.
  try {
    catalogue.GetTemplate("Assets/A");
    // Records a failure without leaving the test, so the folder is still removed below. The check
    // in the handler is an EXPECT for the same reason.
    ADD_FAILURE() << "a cycle loaded";
  } catch (const Engine::ContentError& e) {
    // The cycle surfaces at the link where A asks for B, on the third line of A's file. A's list
    // holds just this one message, saying that B did not load.
    EXPECT_EQ(e.Messages(), (std::vector<std::string>{"Assets/A.prefab.yaml:3: from: expected an existing template "
                                                      "that loads, found \"Assets/B.prefab\" (it did not load)"}));
  }
  std::filesystem::remove_all(root);
}

TEST_F(ContentFailures, AnotherKindOfAssetLoadsThroughItsLoaderOnce) {
  int loads = 0;
  // The asset type given here selects the loader. It returns the address and file name it was
  // handed, which lets the test check both, and it counts its calls through the captured
  // reference.
  Catalogue().AddLoader<std::string>([&](const std::filesystem::path& file, std::string_view address) {
    ++loads;
    return std::make_shared<const std::string>(std::string(address) + " from " + file.filename().string());
  });
  auto first = Catalogue().LoadAsset<std::string>("Assets/Configs/Enemies.table");
  // Asked for before any frame has run, so the two requests must share one load even when the
  // first has not been looked at yet.
  auto second = Catalogue().LoadAsset<std::string>("Assets/Configs/Enemies.table");
  RunFrames(1);
  ASSERT_TRUE(first.Succeeded());
  // The address arrives as it was asked for, while the file has .yaml added: Enemies.table is read
  // from Enemies.table.yaml.
  EXPECT_EQ(*first.Result(), "Assets/Configs/Enemies.table from Enemies.table.yaml");
  // Compares the results themselves and not the texts they point to, so two equal strings loaded
  // separately would fail.
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace ContentTests
