/*
 * Exercises the field kinds one at a time, without a component or template around them. A short
 * YAML text is parsed and read through the kind of a C++ type, and some values are also written
 * back to check that the text is the one an author would expect. Problems gather in an error list
 * that the tests inspect after reading. The last test covers the spelling of asset addresses.
 */
#include <gtest/gtest.h>

#include "engine/content/yaml_document.h"
#include "tests/engine/content/content_fixture.h"

namespace ContentTests {
namespace {

/// Reads one YAML value into a value of type V through its field kind.
template <typename V>
V ReadValue(const std::string& yaml, Engine::ContentErrors& errors) {
  // The text is wrapped in a one-key map, so it has to be valid after "value: " on the first line.
  // Messages therefore begin with Assets/V.yaml:1: value.
  auto document = Engine::ParseYaml("value: " + yaml, "Assets/V.yaml", errors);
  // Value-initialised, so a text that does not parse gives back zero or empty and the caller must
  // look at the error list to tell.
  V value{};
  if (!document) return value;
  const Engine::ReadContext context{&errors};
  Engine::KindOf<V>().Read(*document->root.Find("value"), &value, context, Engine::FieldPath{nullptr, "value"});
  return value;
}

TEST(AuthoredMaps, KeepTheirOrderAndARepeatedKeyKeepsItsFirstPlaceWithItsLastValue) {
  Engine::ContentErrors errors;
  using Weights = tsl::ordered_map<Mood, int>;
  // Sleepy is given twice. It keeps the first place and takes the later value, so the map holds
  // Sleepy 3, then Calm 2.
  const auto weights = ReadValue<Weights>("{Sleepy: 1, Calm: 2, Sleepy: 3}", errors);
  ASSERT_TRUE(errors.Empty()) << errors.Messages().front();
  ASSERT_EQ(weights.size(), 2u);
  EXPECT_EQ(weights.begin()->first, Mood::Sleepy);
  EXPECT_EQ(weights.begin()->second, 3);
  EXPECT_EQ(std::next(weights.begin())->first, Mood::Calm);
  EXPECT_TRUE(ReadValue<Weights>("{}", errors).empty());
  using Names = tsl::ordered_map<int, std::string>;
  // A map sorted by key would begin with 1; this one must begin with 3, as written.
  const auto names = ReadValue<Names>("{3: c, 1: a}", errors);
  EXPECT_EQ(names.begin()->first, 3);
  EXPECT_TRUE(errors.Empty());
}

TEST(AuthoredColours, ReadAsHexOrChannelsAndWriteBackExactly) {
  Engine::ContentErrors errors;
  // The last pair of digits is alpha: hex 80 is 128, hence 128/255. The six-digit form and the
  // three-channel list leave alpha out and get 1.
  EXPECT_EQ(ReadValue<Engine::Color>("\"#FF000080\"", errors), (Engine::Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_EQ(ReadValue<Engine::Color>("\"#00ff00\"", errors), (Engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(ReadValue<Engine::Color>("[0.5, 0.25, 0]", errors), (Engine::Color{0.5f, 0.25f, 0, 1}));
  EXPECT_TRUE(errors.Empty());
  const Engine::Color hex{1, 0, 0, 128.0f / 255.0f};
  EXPECT_EQ(Engine::KindOf<Engine::Color>().Write(&hex, {}).text, "#FF000080");
  // 0.5 times 255 is 127.5, which no pair of hex digits can hold, so the colour is written as a
  // list of channels to lose nothing.
  const Engine::Color inBetween{0.5f, 0.25f, 0, 1};
  const auto written = Engine::KindOf<Engine::Color>().Write(&inBetween, {});
  ASSERT_TRUE(written.IsList());
  EXPECT_EQ(written.items[0].text, "0.5");
  // A channel of 2 is refused. The list was empty until here, so the count of one belongs to this
  // read.
  ReadValue<Engine::Color>("[2, 0, 0]", errors);
  EXPECT_EQ(errors.Size(), 1u);
}

TEST(AuthoredNumbers, KeepToTheirTypesRange) {
  Engine::ContentErrors errors;
  EXPECT_EQ(ReadValue<std::uint8_t>("255", errors), 255);
  EXPECT_EQ(ReadValue<std::int64_t>("-9000000000", errors), -9000000000LL);
  EXPECT_EQ(ReadValue<float>("0.05", errors), 0.05f);
  EXPECT_TRUE(errors.Empty());
  // One step past each end of the type's range, then a fraction for a whole number and a value
  // that is not a number. Each adds one error.
  ReadValue<std::uint8_t>("256", errors);
  ReadValue<std::uint8_t>("-1", errors);
  ReadValue<int>("1.5", errors);
  ReadValue<float>(".nan", errors);
  ASSERT_EQ(errors.Size(), 4u);
  EXPECT_EQ(errors.Messages()[0], "Assets/V.yaml:1: value: expected a whole number from 0 to 255, found \"256\"");
  // As a double this float is slightly more than 0.05, so the writer has to pick the short text
  // that reads back to the same float.
  const float written = 0.05f;
  EXPECT_EQ(Engine::KindOf<float>().Write(&written, {}).text, "0.05");
}

TEST(AuthoredTexts, ComeBackAsTheyWereWrittenOut) {
  // Written plainly, many of these would come back as something else: null, a boolean, a number, a
  // comment or a list. Others would lose their outer spaces or line break.
  const std::vector<std::string> texts = {"",           "~",        "null",     "Null",          "true",
                                          "123",        " padded ", "a: b",     "# no comment",  "- dash",
                                          "多行\n文本", "quote\"s", "'single'", "[not, a, list]"};
  Engine::DataNode list = Engine::KindOf<std::vector<std::string>>().Write(&texts, {});
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(Engine::EmitYaml(list), "Assets/T.yaml", errors);
  ASSERT_TRUE(document) << Engine::EmitYaml(list);
  std::vector<std::string> read;
  Engine::KindOf<std::vector<std::string>>().Read(document->root, &read, Engine::ReadContext{&errors},
                                                  Engine::FieldPath{nullptr, "texts"});
  EXPECT_TRUE(errors.Empty());
  EXPECT_EQ(read, texts);
}

struct AddressCase {
  const char* text;
  const char* suffix;
  const char* address;
};

// The suffix is added just when the text has none of its own: Main.scene stays a scene although
// .prefab is offered. A trailing .yaml is dropped, so the three spellings of StartView give one
// address.
TEST(Addresses, AlwaysCarryTheirSuffixTheSameWay) {
  const AddressCase cases[] = {
      {"Assets/Arts/Loading/StartView", ".prefab", "Assets/Arts/Loading/StartView.prefab"},
      {"Assets/Arts/Loading/StartView.prefab", ".prefab", "Assets/Arts/Loading/StartView.prefab"},
      {"Assets/Arts/Loading/StartView.prefab.yaml", ".prefab", "Assets/Arts/Loading/StartView.prefab"},
      {"Assets/Scenes/Part1/Main", ".scene", "Assets/Scenes/Part1/Main.scene"},
      {"Assets/Scenes/Part1/Main.scene", ".prefab", "Assets/Scenes/Part1/Main.scene"},
      {"Assets/Configs/Enemies.table", ".prefab", "Assets/Configs/Enemies.table"},
      {"Assets/Arts/Icons/Coin.png", "", "Assets/Arts/Icons/Coin.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(Engine::NormaliseAddress(c.text, c.suffix), c.address) << c.text;
  // Covers parent and current-folder segments, an absolute path, an empty segment, a different top
  // folder, a trailing slash and backslashes.
  for (const char* outside :
       {"Assets/../secret", "/etc/passwd", "Assets//x", "Assets/./x", "Other/x", "Assets/x/", "Assets\\..\\x"}) {
    EXPECT_FALSE(Engine::IsAssetAddress(outside)) << outside;
  }
  EXPECT_TRUE(Engine::IsAssetAddress("Assets/Arts/UI/Dialog.prefab"));
  // No suffix is passed here: the asset type of the reference supplies .scene.
  EXPECT_EQ(Engine::AssetRef<Engine::SceneAsset>("Assets/Scenes/Part1/Main").Address(),
            "Assets/Scenes/Part1/Main.scene");
}

}  // namespace
}  // namespace ContentTests
