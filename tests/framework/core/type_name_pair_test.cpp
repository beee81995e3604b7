// The type-and-name key: equality, hash and text form, and the keys it refuses.
#include "framework/core/type_name_pair.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "framework/core/register_types.h"
#include "framework/core/zorvek_manager.h"

namespace Game {
// Left out of the type catalogue on purpose for the text test. It lies outside the unnamed
// namespace because that would become part of its C++ name, which must read "Game::Unlisted".
struct Unlisted {};
}  // namespace Game

namespace {

using Zorvek::Runtime::Core::TypeNamePair;
using Zorvek::Runtime::Core::ZorvekManager;

TEST(TypeNamePair, KeysAreEqualExactlyWhenTypeAndNameAre) {
  struct Case {
    const char* name;
    TypeNamePair a;
    TypeNamePair b;
    bool equal;
  };
  // A typed null pointer, so that the constructor taking a C string is the one called.
  const char* absent = nullptr;
  const std::vector<Case> cases = {
      {"no name and the empty name", TypeNamePair(typeid(int)), TypeNamePair(typeid(int), ""), true},
      {"an absent name is the empty name", TypeNamePair(typeid(int), absent), TypeNamePair(typeid(int)), true},
      {"the same name", TypeNamePair(typeid(int), "Boss"), TypeNamePair::Of<int>("Boss"), true},
      {"names differing in case", TypeNamePair(typeid(int), "Boss"), TypeNamePair(typeid(int), "boss"), false},
      {"different names", TypeNamePair(typeid(int), "a"), TypeNamePair(typeid(int), "b"), false},
      {"different types", TypeNamePair(typeid(int), "a"), TypeNamePair(typeid(float), "a"), false},
      {"two keys made without a constructor", TypeNamePair(), TypeNamePair(), true},
      {"an empty key and a made one", TypeNamePair(), TypeNamePair(typeid(int)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same answer is wanted from the operator, from Equals in both directions, and from Equals
    // on a key boxed in std::any.
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a.Equals(c.b), c.equal);
    EXPECT_EQ(c.b.Equals(c.a), c.equal);
    EXPECT_EQ(c.a.Equals(std::any(c.b)), c.equal);
    // Equal keys must have equal hashes or a hash map would not find them. Unequal keys may share
    // a hash, so nothing is checked for them, and a key without a type is skipped because its
    // GetHashCode throws.
    if (c.equal && c.a.Type()) EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
  }
  // A box that holds something other than a key is not equal, and neither is an empty box, even
  // against an empty key.
  EXPECT_FALSE(TypeNamePair(typeid(int)).Equals(std::any(std::string(""))));
  EXPECT_FALSE(TypeNamePair().Equals(std::any()));
}

// The dot is written only when there is a name: the bare type ends at "ZorvekManager", the named
// one at "ZorvekManager.Audio".
TEST(TypeNamePair, TheTextIsTheFullTypeNameAndTheName) {
  Zorvek::Runtime::Core::RegisterTypes();
  struct Case {
    TypeNamePair key;
    std::string text;
  };
  const std::vector<Case> cases = {
      {TypeNamePair(typeid(ZorvekManager)), "Zorvek::Runtime::Core::ZorvekManager"},
      {TypeNamePair(typeid(ZorvekManager), "Audio"), "Zorvek::Runtime::Core::ZorvekManager.Audio"},
      // A type the catalogue does not list still has its full C++ name.
      {TypeNamePair(typeid(Game::Unlisted), "Wolf"), "Game::Unlisted.Wolf"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key.ToString(), c.text);
  EXPECT_EQ(TypeNamePair(typeid(int), "x").Name(), "x");
  EXPECT_EQ(*TypeNamePair(typeid(int), "x").Type(), typeid(int));
}

// A null type is refused as soon as the key is built. A default key may exist and be compared, but
// asking for its text or hash throws.
TEST(TypeNamePair, KeysWithoutATypeAreRefused) {
  const std::type_info* none = nullptr;
  for (auto attempt : std::vector<std::function<void()>>{
           [&] { TypeNamePair key(none, "x"); },
           [] { (void)TypeNamePair().ToString(); },
           [] { (void)TypeNamePair().GetHashCode(); },
       }) {
    try {
      attempt();
      // Records the failure without leaving the loop, so the remaining attempts still run.
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), "Type is invalid.");
    }
  }
}

// Four writes make three entries, because the empty name is the same key as no name and 4 replaces
// 1. The last check uses count, since at would throw for the missing lower-case key.
TEST(TypeNamePair, KeysAMapByTypeAndName) {
  std::unordered_map<TypeNamePair, int> pools;
  pools[TypeNamePair(typeid(int))] = 1;
  pools[TypeNamePair(typeid(int), "Arrow")] = 2;
  pools[TypeNamePair(typeid(float), "Arrow")] = 3;
  pools[TypeNamePair(typeid(int), "")] = 4;  // the same key as the first
  EXPECT_EQ(pools.size(), 3u);
  EXPECT_EQ(pools.at(TypeNamePair::Of<int>()), 4);
  EXPECT_EQ(pools.at(TypeNamePair::Of<int>("Arrow")), 2);
  EXPECT_EQ(pools.count(TypeNamePair::Of<int>("arrow")), 0u);
}

}  // namespace
