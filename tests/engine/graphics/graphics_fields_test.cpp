// Drawing components as content: sprites by address, sorting layers and modes by name, and what a bad
// value says.
#include <gtest/gtest.h>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_writer.h"
#include "engine/content/template.h"
#include "engine/content/yaml_document.h"
#include "engine/graphics/graphics_fields.h"
#include "tests/support/drawing_fixture.h"

namespace {

struct Case {
  const char* what;
  const char* text;
  std::vector<std::string> messages;
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of its
// raw contents.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

const std::string kFile = "Assets/Lamp.prefab.yaml";

class DrawingContent : public Testing::DrawingFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    // Runs before each test, so registering the same types again has to be harmless.
    Engine::RegisterGraphicsTypes();
  }
  Engine::AssetCatalogue& Catalogue() {
    // The assets are set up on first use and once per test, as each test gets a fixture object of
    // its own.
    if (!_catalogue) {
      _catalogue = &UseAssets();
    }
    return *_catalogue;
  }
  // Null when the text does not parse or the template does not build; the caller then finds the
  // reasons in errors.
  std::shared_ptr<const Engine::Template> Build(const char* text, Engine::ContentErrors& errors) {
    auto document = Engine::ParseYaml(text, kFile, errors);
    return document ? Engine::Template::Build(document, "Assets/Lamp.prefab", Catalogue(), errors) : nullptr;
  }

 private:
  Engine::AssetCatalogue* _catalogue = nullptr;
};

TEST_P(DrawingContent, ABadValueNamesFileLineFieldExpectedAndFound) {
  Engine::ContentErrors errors;
  // No template may come out of a bad value, and the messages must match in number, order and
  // wording.
  EXPECT_EQ(Build(GetParam().text, errors), nullptr);
  EXPECT_EQ(errors.Messages(), GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, DrawingContent,
    ::testing::Values(
        Case{"UnknownLayer",
             "components:\n  SpriteRenderer: {sortingLayer: Sky}\n",
             {kFile + ":2: SpriteRenderer.sortingLayer: expected one of Bottom, Default, Objects, ObjectsFront, "
                      "Foreground, UI, found \"Sky\""}},
        Case{"MissingSprite",
             "components:\n  SpriteRenderer:\n    sprite: Assets/Arts/Demo/Dragon\n",
             {kFile + ":3: SpriteRenderer.sprite: expected an existing sprite (Assets/Arts/Demo/Dragon.svg), "
                      "found \"Assets/Arts/Demo/Dragon\""}},
        Case{"SpriteOutsideAssets",
             "components:\n  MeshRenderer: {sprite: ../secret}\n",
             {kFile + ":2: MeshRenderer.sprite: expected the address of a sprite (an SVG under Assets/, without "
                      ".svg), found \"../secret\""}},
        Case{"UnknownDrawMode",
             "components:\n  SpriteRenderer: {drawMode: Tiled}\n",
             {kFile + ":2: SpriteRenderer.drawMode: expected one of Simple, Sliced, found \"Tiled\""}},
        Case{"BadViewport",
             "components:\n  Camera:\n    viewportRect: {x: 0, w: 1}\n",
             {kFile + ":3: Camera.viewportRect: expected one of x, y, width, height, found \"w\""}}),
    [](const auto& info) { return std::string(info.param.what); });

// Shares the parameterised fixture but has no case of its own, so it must not call GetParam. The
// renderer is set up before Build, so that the address can become a sprite with a texture.
TEST_F(DrawingContent, AnAuthoredSpriteResolvesThroughTheRendererAndWritesBackItsAddress) {
  UseRenderer();
  Engine::ContentErrors errors;
  auto lamp = Build(
      "name: Lamp\ncomponents:\n  SpriteRenderer: {sprite: Assets/Arts/Demo/Lantern, sortingLayer: ObjectsFront, "
      "orderInLayer: 3, color: \"#C8372D\"}\n",
      errors);
  // The message is put together only when lamp is null, which matters because front() on an empty
  // list is undefined.
  ASSERT_NE(lamp, nullptr) << errors.Messages().front();
  Engine::Entity* made = nullptr;
  World().Build([&] { made = &lamp->Instantiate(World()); });
  auto* sprite = made->GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->sprite, nullptr);
  EXPECT_NE(sprite->sprite->texture, nullptr);
  EXPECT_EQ(sprite->sprite->address, "Assets/Arts/Demo/Lantern");
  EXPECT_EQ(sprite->sortingLayer.Name(), "ObjectsFront");
  EXPECT_EQ(sprite->orderInLayer, 3);

  // The nodes found below point into written, which has to outlive them. The sprite must come back
  // as the address it was authored with, and the layer as its name.
  const Engine::DataNode written = Engine::ContentWriter::WriteTemplate(*made);
  const Engine::DataNode* components = written.Find("components");
  ASSERT_NE(components, nullptr);
  const Engine::DataNode* fields = components->Find("SpriteRenderer");
  ASSERT_NE(fields, nullptr);
  ASSERT_NE(fields->Find("sprite"), nullptr);
  EXPECT_EQ(fields->Find("sprite")->text, "Assets/Arts/Demo/Lantern");
  EXPECT_EQ(fields->Find("sortingLayer")->text, "ObjectsFront");
}

}  // namespace
