// The framework's small helpers: digests, colours, random picks from a seeded source, list helpers,
// type lookups by name and entity shorthands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "framework/core/assembly_helper.h"
#include "framework/core/collection_helper.h"
#include "framework/core/color_helper.h"
#include "framework/core/crypto_helper.h"
#include "framework/core/random_helper.h"
#include "framework/core/register_types.h"
#include "framework/core/scene_object_extensions.h"
#include "framework/core/zorvek_manager.h"
#include "tests/support/world_fixture.h"

namespace {

using Zorvek::Runtime::Core::AssemblyHelper;
using Zorvek::Runtime::Core::CollectionHelper;
using Zorvek::Runtime::Core::ColorHelper;
using Zorvek::Runtime::Core::CryptoHelper;
using Zorvek::Runtime::Core::RandomHelper;

// Digests are compared as exact strings, so lower-case hex is part of the contract. The row of
// eight joined "1234567890" pieces is 80 bytes, longer than MD5's 64-byte block, so it covers
// input spanning more than one block. The last row is hashed by its encoded bytes, so its digest
// depends on the encoding the compiler gives the literal.
TEST(CryptoHelpers, MD5MatchesTheReferenceVectors) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {std::string("1234567890") + "1234567890" + "1234567890" + "1234567890" + "1234567890" + "1234567890" +
           "1234567890" + "1234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"闪避", "f7381b01c387afe8d52c65fa710b5068"},
  };
  for (const auto& [text, digest] : vectors) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CryptoHelper::MD5(text), digest);
  }
}

TEST(ColorHelpers, APackedValueIsAlphaRedGreenBlue) {
  // Read from the top byte down, 0x80FF0000 is alpha 0x80, red 0xFF, green 0, blue 0. The vector
  // puts alpha last, hence (1, 0, 0, 128/255). The comparison is exact, so a channel has to come
  // out as the same float that byte / 255.0f gives.
  const glm::vec4 colour = ColorHelper::Parse(0x80FF0000u);
  EXPECT_EQ(colour, glm::vec4(1, 0, 0, 128.0f / 255.0f));
  EXPECT_EQ(ColorHelper::Parse(0xFF336699u), glm::vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
}

TEST(RandomPicks, ShufflesAreThePermutationsTheSeedGives) {
  std::vector<int> deck = {1, 2, 3, 4, 5, 6, 7, 8};
  // Two sources with one seed let the two entry points be compared: they agree only if both
  // consume the source's numbers in the same way.
  Engine::Random first(42);
  Engine::Random second(42);
  std::vector<int> a = deck;
  std::vector<int> b = deck;
  // Comparing addresses shows that the shuffle works in place and returns the caller's own list,
  // not a copy.
  EXPECT_EQ(&CollectionHelper::Shuffle(a, first), &a);
  RandomHelper::ShuffleList(b, second);
  EXPECT_EQ(a, b);
  // This relies on seed 42 not yielding the identity order. Sorting afterwards shows that no card
  // was lost or doubled.
  EXPECT_NE(a, deck);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, deck);
}

TEST(RandomPicks, ShortListsDrawNothing) {
  Engine::Random used(9);
  Engine::Random untouched(9);
  std::vector<int> empty;
  std::vector<int> one = {5};
  CollectionHelper::Shuffle(empty, used);
  RandomHelper::ShuffleList(one, used);
  EXPECT_EQ(one, std::vector<int>{5});
  // If either short shuffle had drawn a number, this source would be one step ahead and the values
  // would differ. Code that replays a seed depends on such calls leaving the sequence alone.
  EXPECT_EQ(used.Next(), untouched.Next());
}

TEST(RandomPicks, RandomCountDrawsDistinctItemsOrGivesTheShortListBack) {
  Engine::Random random(3);
  const std::vector<std::string> offers = {"Sword", "Bow", "Staff"};
  // Asking for 5 of 3 returns the list in its original order, unshuffled. Zero and negative counts
  // give an empty list.
  EXPECT_EQ(CollectionHelper::RandomCount(offers, 5, random), offers);
  EXPECT_TRUE(CollectionHelper::RandomCount(offers, 0, random).empty());
  EXPECT_TRUE(CollectionHelper::RandomCount(offers, -1, random).empty());

  std::vector<std::string> all = CollectionHelper::RandomCount(offers, 3, random);
  // A count equal to the length must still return the three items once each; their order is
  // random, so they are sorted before comparing.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"Bow", "Staff", "Sword"}));

  std::vector<std::string> two = CollectionHelper::RandomCount(offers, 2, random);
  ASSERT_EQ(two.size(), 2u);
  // Picks are distinct by position. Comparing values proves that here because the offers hold no
  // duplicates.
  EXPECT_NE(two[0], two[1]);

  // Every item can come first: the draw is not stuck on one place.
  std::map<std::string, int> firsts;
  for (int i = 0; i < 200; ++i) ++firsts[CollectionHelper::RandomCount(offers, 1, random)[0]];
  EXPECT_EQ(firsts.size(), 3u);
}

using SeededWorld = Testing::WorldFixture;

TEST_F(SeededWorld, TheWorldsSeedRepeatsItsPicks) {
  const std::vector<int> items = {10, 20, 30, 40, 50};
  // This pick comes from the world the fixture starts with, the next one from the world after the
  // reset. World() is asked again then, so no reference to the earlier random source is kept.
  const auto first = CollectionHelper::RandomCount(items, 3, World().GetRandom());
  ResetWorld(1);
  EXPECT_EQ(CollectionHelper::RandomCount(items, 3, World().GetRandom()), first);
}

TEST(RandomPicks, AroundPointsRingTheOffsetWithoutItsCentre) {
  Engine::Random random(5);
  // Distance 1 covers the 3x3 square around (10, 20), corners included, without the centre: 9 - 1
  // = 8 points.
  std::vector<glm::vec2> ring = RandomHelper::GenAroundPoints(1, {10, 20}, random);
  std::vector<std::pair<float, float>> points;
  // glm::vec2 has no ordering for std::sort, so the points become pairs, which sort by x and then
  // y as the expected list does.
  for (glm::vec2 p : ring) points.emplace_back(p.x, p.y);
  const std::vector<std::pair<float, float>> inOrder = {{9, 19},  {9, 20},  {9, 21},  {10, 19},
                                                        {10, 21}, {11, 19}, {11, 20}, {11, 21}};
  EXPECT_NE(points, inOrder);  // shuffled
  std::sort(points.begin(), points.end());
  EXPECT_EQ(points, inOrder);
  // The overload without an offset follows the same rule: distance 2 spans 5x5 points, and 25 - 1
  // = 24.
  EXPECT_EQ(RandomHelper::GenAroundPoints(2, random).size(), 24u);
  EXPECT_TRUE(RandomHelper::GenAroundPoints(0, random).empty());
  EXPECT_TRUE(RandomHelper::GenAroundPoints(-1, random).empty());
}

TEST(ListHelpers, CompareSortAndIndexWithoutThrowing) {
  EXPECT_FALSE(CollectionHelper::IsSameWith<int>({1, 2}, {2, 1}));
  EXPECT_TRUE(CollectionHelper::IsSameWith<int>({1, 2}, {1, 2}));
  EXPECT_FALSE(CollectionHelper::IsSameWith<int>({1, 2}, {1, 2, 3}));
  EXPECT_TRUE(CollectionHelper::IsSameWith<int>({}, {}));

  std::vector<int> numbers = {3, 1, 2};
  CollectionHelper::BubbleSort(numbers);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
  // The order looks at the grade alone, so the tags reveal what the sort does with equal elements.
  struct ByGrade {
    int grade;
    char tag;
    bool operator<(const ByGrade& other) const { return grade < other.grade; }
  };
  std::vector<ByGrade> items = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  CollectionHelper::BubbleSort(items);
  std::string tags;
  for (const ByGrade& item : items) tags += item.tag;
  // The sort must be stable: 2a 1b 2c 1d becomes 1b 1d 2a 2c. Swapping equal neighbours would
  // change this string.
  EXPECT_EQ(tags, "bdac");

  // Valid indices are 0 and 1, so -1 and 2 lie just outside at either end and give a
  // value-initialised int.
  EXPECT_EQ(CollectionHelper::GetOrDefault<int>({7, 8}, -1), 0);
  EXPECT_EQ(CollectionHelper::GetOrDefault<int>({7, 8}, 2), 0);
  EXPECT_EQ(CollectionHelper::GetOrDefault<int>({7, 8}, 1), 8);

  const std::map<int, std::string> names = {{1, "Wolf"}};
  EXPECT_EQ(CollectionHelper::Find(&names, 1), "Wolf");
  // A missing key and a null map both give a default-constructed value, so a caller cannot tell a
  // miss from a stored empty string.
  EXPECT_EQ(CollectionHelper::Find(&names, 2), "");
  EXPECT_EQ(CollectionHelper::Find(static_cast<const std::map<int, std::string>*>(nullptr), 1), "");
}

// Stays unregistered until halfway through the lookup test, so that the same name can first miss
// and then hit.
class QuestManager : public Zorvek::Runtime::Core::ZorvekManager {};
class Torch : public Engine::Component {};

TEST(TypeLookups, TypesAreFoundByFullNameInEitherNotationAndCached) {
  Zorvek::Runtime::Core::RegisterTypes();
  EXPECT_THROW(
      {
        try {
          AssemblyHelper::GetType("");
        } catch (const std::exception& error) {
          EXPECT_STREQ(error.what(), "Type name is invalid.");
          // Rethrown so that the surrounding EXPECT_THROW can check the type once the message has
          // been checked here.
          throw;
        }
      },
      std::invalid_argument);
  const Engine::TypeInfo* manager = Engine::TypeCatalogue::Get().Find<Zorvek::Runtime::Core::ZorvekManager>();
  EXPECT_EQ(AssemblyHelper::GetType("Zorvek::Runtime::Core::ZorvekManager"), manager);
  EXPECT_EQ(AssemblyHelper::GetType("Zorvek.Runtime.Core.ZorvekManager"), manager);
  // The part after the comma plays no role in the match.
  EXPECT_EQ(AssemblyHelper::GetType("Zorvek.Runtime.Core.ZorvekManager, Zorvek.Runtime"), manager);

  // A miss is not remembered: the type may be registered later.
  EXPECT_EQ(AssemblyHelper::GetType("Game.QuestManager"), nullptr);
  // The base is named explicitly as the second template argument, and the listing by base below
  // depends on it.
  Engine::TypeCatalogue::Get().Register<QuestManager, Zorvek::Runtime::Core::ZorvekManager>("Game::QuestManager");
  EXPECT_EQ(AssemblyHelper::GetType("Game.QuestManager"), Engine::TypeCatalogue::Get().Find<QuestManager>());

  EXPECT_EQ(AssemblyHelper::GetTypeNames<Zorvek::Runtime::Core::ZorvekManager>(),
            (std::vector<std::string>{"Game::QuestManager", "Zorvek::Runtime::Core::ZorvekManager"}));
  EXPECT_THROW(AssemblyHelper::GetTypes(nullptr), std::invalid_argument);
  // The null entry shows that GetTypes replaces the list's contents and does not append to them.
  std::vector<const Engine::TypeInfo*> types = {nullptr};
  AssemblyHelper::GetTypes(&types);
  EXPECT_EQ(types, Engine::TypeCatalogue::Get().All());
}

using Entities = Testing::WorldFixture;

TEST_F(Entities, GetOrAddComponentAddsOnlyWhenNoLiveOneIsThere) {
  using Zorvek::Runtime::Core::SceneObjectExtensions;
  Engine::Entity& wall = World().CreateEntity("Wall");
  Torch& torch = SceneObjectExtensions::GetOrAddComponent<Torch>(wall);
  EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Torch>(wall), &torch);
  torch.Destroy();
  // A destroyed component no longer counts as present, so a new one is added.
  EXPECT_NE(&SceneObjectExtensions::GetOrAddComponent<Torch>(wall), &torch);

  Engine::Entity& lamp = wall.CreateChild("Lamp");
  // The layer change has to reach inactive children too.
  lamp.SetActive(false);
  SceneObjectExtensions::SetLayerRecursively(wall, 5);
  EXPECT_EQ(lamp.Layer(), 5);
}

}  // namespace
