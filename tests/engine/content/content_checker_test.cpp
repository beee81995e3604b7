/*
 * Runs the content checker over whole folders, either the shared fixtures or small sets of files
 * written for one test, and compares its complete error list. The checker loads each file and also
 * writes the data back and compares the two, so it can report a file that parses well but does not
 * keep its values. The last test takes that round trip by hand, from entity to YAML text to
 * template to a second entity, and inspects the copy field by field.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/content/content_checker.h"
#include "engine/content/content_writer.h"
#include "engine/content/yaml_document.h"
#include "tests/engine/content/content_fixture.h"

namespace ContentTests {
namespace {

class ContentCheckerTest : public ContentFixture {
 protected:
  // Writes the given files below a temporary folder and returns its path. The process id in the
  // name keeps test programs running side by side apart, and the path is remembered so that
  // TearDown can remove it.
  std::filesystem::path MakeFolder(const std::vector<std::pair<std::string, std::string>>& files) {
    _folder = std::filesystem::temp_directory_path() / ("moxia-check-" + std::to_string(::getpid()));
    for (const auto& [name, text] : files) {
      std::filesystem::create_directories((_folder / name).parent_path());
      // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
      // file before the checker reads it.
      std::ofstream(_folder / name) << text;
    }
    return _folder;
  }
  void TearDown() override {
    // The path stays empty in tests that make no folder, and then there is nothing to remove.
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
    ContentFixture::TearDown();
  }

 private:
  std::filesystem::path _folder;
};

TEST_F(ContentCheckerTest, TheFixturesLoadAndWriteBackTheSame) {
  const auto report = Engine::ContentChecker::Check(FixtureRoot());
  EXPECT_EQ(report.errors, std::vector<std::string>{});
  // The counts prove that files were visited, as an empty error list alone would also come from an
  // empty folder.
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.templates, 4);
  EXPECT_EQ(report.tables, 2);
}

TEST_F(ContentCheckerTest, EveryErrorOfEveryFileIsReportedWithFileAndLine) {
  const auto root = MakeFolder({
      {"Assets/A.prefab.yaml", "name: A\ncomponents:\n  Actor: {mood: Mad}\n"},
      {"Assets/B.scene.yaml", "name: B\nchildren:\n  - from: Assets/A\n  - components: {Nope: {}}\n"},
      {"Assets/C.table.yaml", "row: EnemyRow\nrows:\n  - {id: 1}\n  - {id: 1, name: again}\n"},
      {"Assets/D.table.yaml", "row: Mystery\nrows: []\n"},
      // Refused at their own file and line, not found later in the written-back copy.
      {"Assets/E.prefab.yaml", "name: E\nposition: [0, 1e39]\n"},
      {"Assets/F.table.yaml", "row: EnemyRow\nrows:\n  - {id: 1, drops: {gold: 1e39}}\n"},
      {"Assets/G.prefab.yaml", "# 墨侠\nname: \"\xE5\xA2\"\n"},
  });
  const auto report = Engine::ContentChecker::Check(root);
  EXPECT_EQ(report.errors,
            (std::vector<std::string>{
                "Assets/A.prefab.yaml:3: Actor.mood: expected one of Calm, Angry, Sleepy, found \"Mad\"",
                "Assets/B.scene.yaml:3: from: expected an existing template that loads, found \"Assets/A.prefab\" "
                "(it did not load)",
                "Assets/B.scene.yaml:4: components: expected a registered component, found \"Nope\"",
                "Assets/C.table.yaml:4: rows[1].id: expected an id used once in the table, found \"1\" again",
                "Assets/D.table.yaml:1: row: expected the name of a registered row type, found \"Mystery\"",
                "Assets/E.prefab.yaml:2: position[1]: expected a number within a float's range (-3.4e38 to 3.4e38), "
                "found \"1e39\"",
                "Assets/F.table.yaml:3: rows[0].drops.gold: expected a number within a float's range (-3.4e38 to "
                "3.4e38), found \"1e39\"",
                "Assets/G.prefab.yaml:2: text: expected UTF-8, found the byte 0xE5",
            }));
}

TEST_F(ContentCheckerTest, DataThatDoesNotSurviveWritingBackIsReported) {
  const auto root =
      MakeFolder({{"Assets/Twice.prefab.yaml", "name: Twice\nchildren:\n  - components: {Doubler: {value: 3}}\n"}});
  const auto report = Engine::ContentChecker::Check(root);
  EXPECT_EQ(report.errors, (std::vector<std::string>{"Assets/Twice.prefab.yaml:1: written back: expected the same "
                                                     "data, found a difference at children[0]: components: Doubler: "
                                                     "value: \"6\" against \"12\""}));
}

TEST_F(ContentCheckerTest, WritingBackKeepsEveryKindOfField) {
  Engine::Entity& pack = Catalogue().InstantiateNow("Assets/Characters/Pack.prefab");
  const Engine::DataNode written = Engine::ContentWriter::WriteTemplate(pack);
  const std::string text = Engine::EmitYaml(written);
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(text, "written.prefab.yaml", errors);
  ASSERT_TRUE(document) << text;
  auto again = Engine::Template::Build(document, "Assets/Written.prefab", Catalogue(), errors);
  // The streamed text is only evaluated when the assertion fails, so front is not called on an
  // empty error list after a successful build.
  ASSERT_TRUE(again) << text << errors.Messages().front();
  Engine::Entity& copy = again->Instantiate(World());
  auto& beta = On<Actor>(*copy.Find("Beta"));
  auto& alpha = On<Actor>(*copy.Find("Alpha"));
  // References between entities must be resolved inside the copy. Pointing back at the Alpha of
  // the original pack would fail here.
  EXPECT_EQ(beta.buddy.TryGet(), &alpha);
  EXPECT_EQ(alpha.target.TryGet(), copy.Find("Alpha/Eye"));
  // The green channel is a whole step of 255, so it can pass through an eight-bit colour notation
  // and compare equal exactly.
  EXPECT_EQ(alpha.tint, (Engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  EXPECT_EQ(alpha.weights.begin()->first, Mood::Sleepy);
  EXPECT_EQ(alpha.icon.Address(), "Assets/Characters/Beast.prefab");
  EXPECT_EQ(copy.Find("Alpha")->LocalPosition(), glm::vec3(2, 0, 0));
  EXPECT_NE(copy.Find("Alpha/Tail")->GetComponent<Plain>(), nullptr);
}

}  // namespace
}  // namespace ContentTests
