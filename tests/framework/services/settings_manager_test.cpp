// The settings store: how each kind of value is kept in the preference store, read back in a later run,
// and what happens to a stored value that cannot be read.
#include "framework/services/settings_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/preference_store.h"
#include "tests/framework/services/services_fixture.h"

namespace ServicesTests {

// Alone, a Part is stored as its number, but as a map key by its name: Glove gives int 3 in one
// case below and the key "Glove" in another.
enum class Part : std::uint8_t { Weapon = 0, Armor = 1, Shield = 2, Glove = 3 };
constexpr std::array<Zorvek::Runtime::Core::EnumName<Part>, 4> DescribeEnum(Part) {
  return {{{Part::Weapon, "Weapon"}, {Part::Armor, "Armor"}, {Part::Shield, "Shield"}, {Part::Glove, "Glove"}}};
}

/// A shop's saved rotation, as the shops keep it.
struct ShopCache {
  // The order of the Add calls is the order of the fields in the JSON text that a case below
  // compares exactly, so periodStart must come first.
  static void Describe(Zorvek::Runtime::Core::JsonFields<ShopCache>& fields) {
    fields.Add("periodStart", &ShopCache::periodStart);
    fields.Add("sold", &ShopCache::sold);
  }
  std::int64_t periodStart = 0;
  // JSON object keys are texts, so the entry {7, 2} is stored as "7":2 and its key is turned back
  // into an integer on reading.
  std::map<int, int> sold;
  bool operator==(const ShopCache&) const = default;
};

namespace {

using Engine::LogType;
using Engine::PreferenceStore;
using Zorvek::Runtime::Core::DateTime;
using Zorvek::Runtime::Managers::SettingsManager;

/// "absent", "int 1", "float 0.25" or "string [text]": what the store holds under the key.
std::string Stored(const PreferenceStore& store, const std::string& key) {
  // Asked first, because the probes below could not tell an absent key from a text.
  if (!store.HasKey(key)) return "absent";
  // The type is found by asking twice with different defaults. A stored integer ignores both: 1
  // gives 1 and 1, so the first comparison fails and "int 1" is returned. A text gives back 0 and
  // then 1, which means there is no integer here. One question would not do, since a stored 0
  // looks the same as the default 0.
  if (!(store.GetInt(key, 0) == 0 && store.GetInt(key, 1) == 1)) return fmt::format("int {}", store.GetInt(key));
  // The same probe for a float: 0.25 comes back for both defaults and is reported. A stored NaN
  // equals neither default, so it counts as a float as well.
  if (!(store.GetFloat(key, 0) == 0 && store.GetFloat(key, 1) == 1))
    return fmt::format("float {}", store.GetFloat(key));
  return "string [" + store.GetString(key) + "]";
}

// One row of the table with its type hidden behind functions, so that a bool, a map and a record
// can sit in one vector.
struct Encoding {
  std::string what;
  std::function<void(SettingsManager&, const std::string&)> set;
  std::string stored;
  std::function<bool(SettingsManager&, const std::string&)> readsBack;
};

/// Set as a T, read back as a U (usually the same) with `fallback` as the caller's default.
template <typename T, typename U = T>
Encoding Case(std::string what, T value, std::string stored, U expected, U fallback = U{}) {
  // The lambdas copy what they need, since they run long after the arguments of Case are gone. The
  // key is given at the call because it depends on the row's place in the table.
  return {std::move(what), [value](SettingsManager& settings, const std::string& key) { settings.Set(key, value); },
          std::move(stored),
          [expected, fallback](SettingsManager& settings, const std::string& key) {
            // Where the value is stored, the fallback differs from the expected one, so a key that
            // was lost fails the check. Where the value deletes its key, the two are equal.
            return settings.Get<U>(key, fallback) == expected;
          }};
}

// False, 0, -0.0f, a null pointer, an empty optional and the empty date-time delete the key, and a
// later read gives the caller's default even if that is not zero: 0 set and then read with default
// 5 gives 5. An empty text and an empty list are written out, so they read back as empty and not
// as the default. Unsigned 32-bit and 64-bit integers, doubles and decimals go in as text.
std::vector<Encoding> Encodings() {
  const DateTime tip{2024, 5, 1, 12, 30, 0, false};
  return {
      Case("true", true, "int 1", true),
      Case("false deletes the key", false, "absent", true, true),
      Case("a character as its code", 'A', "int 65", 'A'),
      Case("a 16-bit character", u'铜', "int 38108", u'铜'),
      Case("signed 8-bit", std::int8_t{-5}, "int -5", std::int8_t{-5}),
      Case("unsigned 8-bit", std::uint8_t{200}, "int 200", std::uint8_t{200}),
      Case("signed 16-bit", std::int16_t{-30000}, "int -30000", std::int16_t{-30000}),
      Case("unsigned 16-bit", std::uint16_t{60000}, "int 60000", std::uint16_t{60000}),
      Case("a 32-bit integer", -1250, "int -1250", -1250),
      Case("zero deletes the key", 0, "absent", 5, 5),
      Case("an enumeration by its number", Part::Glove, "int 3", Part::Glove),
      Case("unsigned 32-bit as text", std::uint32_t{4000000000u}, "string [4000000000]", std::uint32_t{4000000000u}),
      Case("a negative 64-bit time stamp as text", std::int64_t{-9007199254740993}, "string [-9007199254740993]",
           std::int64_t{-9007199254740993}),
      Case("unsigned 64-bit as text", std::numeric_limits<std::uint64_t>::max(), "string [18446744073709551615]",
           std::numeric_limits<std::uint64_t>::max()),
      Case("a double as its shortest text", 0.1, "string [0.1]", 0.1),
      Case("a decimal as its digits", Zorvek::Runtime::Core::Decimal(-1250, 2), "string [-12.50]",
           Zorvek::Runtime::Core::Decimal(-1250, 2)),
      Case("a float", 0.25f, "float 0.25", 0.25f),
      Case("a volume of zero deletes the key", 0.0f, "absent", 0.8f, 0.8f),
      Case("negative zero deletes the key", -0.0f, "absent", 0.8f, 0.8f),
      Case("a nickname", std::string("墨侠·小七"), "string [墨侠·小七]", std::string("墨侠·小七")),
      Case("an empty text is written", std::string(), "string []", std::string(), std::string("unset")),
      Case("no text deletes the key", std::optional<std::string>(), "absent", std::string("unset"),
           std::string("unset")),
      Case("an empty list is an empty array", std::vector<int>{}, "string [[]]", std::vector<int>{},
           std::vector<int>{9}),
      Case<std::set<int>, std::vector<int>>("a set reads back as a list", std::set<int>{3, 1, 2}, "string [[1,2,3]]",
                                            std::vector<int>{1, 2, 3}),
      Case("the empty date-time deletes the key", DateTime{}, "absent", tip, tip),
      Case("a date-time as JSON text", tip, "string [\"2024-05-01T12:30:00Z\"]", tip),
      Case("a record as JSON", ShopCache{1714521600, {{7, 2}}},
           "string [{\"periodStart\":1714521600,\"sold\":{\"7\":2}}]", ShopCache{1714521600, {{7, 2}}}),
      Case("a map keyed by part names", std::map<Part, int>{{Part::Weapon, 12}, {Part::Glove, 40}},
           "string [{\"Weapon\":12,\"Glove\":40}]", std::map<Part, int>{{Part::Weapon, 12}, {Part::Glove, 40}}),
      Case("no record deletes the key", std::shared_ptr<ShopCache>(), "absent", std::shared_ptr<ShopCache>()),
  };
}

class SettingsStore : public ServicesFixture {
 protected:
  // Not part of SetUp, because Restart leaves a new world without managers and a test has to call
  // this again after it.
  void Boot() {
    MakeManagers();
    RunFrames(1);
  }
  PreferenceStore& Preferences() { return World().GetDevice().Preferences(); }
  // A second store read from the same folder, which shows what has been saved and not what the
  // running world still holds in memory.
  std::unique_ptr<PreferenceStore> OpenFileAgain() { return PreferenceStore::OpenIn(folder / "data"); }
};

TEST_F(SettingsStore, EachValueIsKeptInItsOwnEncodingAndReadsBackInTheNextRun) {
  const auto cases = Encodings();
  Boot();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each key first holds something, so that a deleting Set shows.
    Preferences().SetString("key" + std::to_string(i), "old");
    cases[i].set(Settings(), "key" + std::to_string(i));
  }
  // The values must be saved before Restart drops this world, and the save comes with the frame
  // after a Set.
  RunFrames(1);

  Restart();
  Boot();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string key = "key" + std::to_string(i);
    EXPECT_EQ(Stored(Preferences(), key), cases[i].stored);
    EXPECT_TRUE(cases[i].readsBack(Settings(), key));
  }
}

TEST_F(SettingsStore, ABooleanHoldingAnotherIntegerReadsAsTheDefault) {
  Boot();
  Preferences().SetInt("VIBRATE_MUTED", 2);
  // Each Get logs for itself, so two reads need two expected errors.
  for (int read = 0; read < 2; ++read) {
    ExpectLog(LogType::Error, "The setting VIBRATE_MUTED cannot be read (the stored integer is neither 0 nor 1)");
  }
  // Asking with both defaults shows that the default is what comes back and that 2 is not taken
  // for true.
  EXPECT_TRUE(Settings().Get<bool>("VIBRATE_MUTED", true));
  EXPECT_FALSE(Settings().Get<bool>("VIBRATE_MUTED", false));
}

TEST_F(SettingsStore, ASetReachesTheDiskWithTheNextFrameAndEveryFrameAfterSaves) {
  Boot();
  Settings().Set("KEY_COINS", 300);
  // No frame has run since the Set, so the file does not have the value yet.
  EXPECT_EQ(Stored(*OpenFileAgain(), "KEY_COINS"), "absent");
  RunFrames(1);
  EXPECT_EQ(Stored(*OpenFileAgain(), "KEY_COINS"), "int 300");

  // A removal after that goes out with the next frame's save as well.
  Settings().Remove("KEY_COINS");
  RunFrames(1);
  EXPECT_EQ(Stored(*OpenFileAgain(), "KEY_COINS"), "absent");
}

TEST_F(SettingsStore, ARemovalBeforeAnySetWaitsForAnExplicitSave) {
  Boot();
  // Written past the manager, so it does not count as a Set and does not start the saving on each
  // frame.
  Preferences().SetInt("Agreement", 1);
  Preferences().Save();
  Settings().Remove("Agreement");
  // Two frames pass without a save: a Remove on its own does not start the saving that a first Set
  // starts, so the file still holds the 1.
  RunFrames(2);
  EXPECT_EQ(Stored(*OpenFileAgain(), "Agreement"), "int 1");
  Settings().Save();
  EXPECT_EQ(Stored(*OpenFileAgain(), "Agreement"), "absent");
}

TEST_F(SettingsStore, ClearingDeletesEverySavedValueOnDiskAtOnce) {
  Boot();
  Settings().Set("KEY_COINS", 300);
  Settings().Set("KEY_NICKNAME", std::string("小七"));
  // Puts both values in the file first; without it an empty file would prove nothing about Clear.
  RunFrames(1);
  Settings().Clear();
  // Opened with no frame in between, so the count of 0 shows that Clear saves by itself.
  auto onDisk = OpenFileAgain();
  EXPECT_EQ(onDisk->Count(), 0u);
  EXPECT_FALSE(Settings().Contains("KEY_COINS"));
}

struct UnreadableCase {
  std::string what;
  std::function<void(PreferenceStore&, const std::string&)> store;
  std::function<bool(SettingsManager&, const std::string&)> readsDefault;
  std::string kept;
};

TEST_F(SettingsStore, AValueThatCannotBeReadIsLoggedKeptAsideAndReadAsTheDefault) {
  // The rows cover text that does not parse, JSON of the wrong shape, a value of another stored
  // type, a number out of range (300 does not fit in eight unsigned bits, which end at 255) and
  // numbers that are not finite. A bool accepts neither 2 nor -1, nor the text "true" or the float
  // 1.
  const std::vector<UnreadableCase> cases = {
      {"a time stamp that is not a number",
       [](PreferenceStore& s, const std::string& k) { s.SetString(k, "yesterday"); },
       [](SettingsManager& m, const std::string& k) { return m.Get<std::int64_t>(k, 42) == 42; }, "yesterday"},
      {"cut-off JSON", [](PreferenceStore& s, const std::string& k) { s.SetString(k, "[{\"id\":1,"); },
       [](SettingsManager& m, const std::string& k) { return m.Get<std::vector<int>>(k, {7}) == std::vector<int>{7}; },
       "[{\"id\":1,"},
      {"JSON of another shape", [](PreferenceStore& s, const std::string& k) { s.SetString(k, "[\"sword\"]"); },
       [](SettingsManager& m, const std::string& k) { return m.Get<std::vector<int>>(k).empty(); }, "[\"sword\"]"},
      {"an integer where a text belongs", [](PreferenceStore& s, const std::string& k) { s.SetInt(k, 5); },
       [](SettingsManager& m, const std::string& k) { return m.Get<std::string>(k, "guest") == "guest"; }, "5"},
      {"a text where an integer belongs", [](PreferenceStore& s, const std::string& k) { s.SetString(k, "12"); },
       [](SettingsManager& m, const std::string& k) { return m.Get<int>(k, 3) == 3; }, "12"},
      {"an integer too large for its type", [](PreferenceStore& s, const std::string& k) { s.SetInt(k, 300); },
       [](SettingsManager& m, const std::string& k) { return m.Get<std::uint8_t>(k, 1) == 1; }, "300"},
      {"an agreement stored as 2", [](PreferenceStore& s, const std::string& k) { s.SetInt(k, 2); },
       [](SettingsManager& m, const std::string& k) { return m.Get<bool>(k, false) == false; }, "2"},
      {"an agreement stored as -1", [](PreferenceStore& s, const std::string& k) { s.SetInt(k, -1); },
       [](SettingsManager& m, const std::string& k) { return m.Get<bool>(k, false) == false; }, "-1"},
      {"an agreement stored as a text", [](PreferenceStore& s, const std::string& k) { s.SetString(k, "true"); },
       [](SettingsManager& m, const std::string& k) { return m.Get<bool>(k, false) == false; }, "true"},
      {"an agreement stored as a float", [](PreferenceStore& s, const std::string& k) { s.SetFloat(k, 1.0f); },
       [](SettingsManager& m, const std::string& k) { return m.Get<bool>(k, false) == false; }, "1"},
      {"a float that is not a number", [](PreferenceStore& s, const std::string& k) { s.SetFloat(k, std::nanf("")); },
       [](SettingsManager& m, const std::string& k) { return m.Get<float>(k, 0.5f) == 0.5f; }, "nan"},
      {"a wide number that is infinite", [](PreferenceStore& s, const std::string& k) { s.SetString(k, "inf"); },
       [](SettingsManager& m, const std::string& k) { return m.Get<double>(k, 2.0) == 2.0; }, "inf"},
  };
  Boot();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string key = "bad" + std::to_string(i);
    cases[i].store(Preferences(), key);
    ExpectLog(LogType::Error, "The setting " + key + " cannot be read");
    EXPECT_TRUE(cases[i].readsDefault(Settings(), key));
    // The copy is a text whatever the type of the original: the integer 300 is kept as "300" and
    // the float 1.0 as "1".
    EXPECT_EQ(Stored(Preferences(), key + ".unreadable"), "string [" + cases[i].kept + "]");
    // The bad value itself stays, so that nothing of the player's is lost.
    EXPECT_TRUE(Preferences().HasKey(key));
  }
  // No Set has been made in this test, so finding the copy in the file after one frame shows that
  // keeping a value aside gets it saved too.
  RunFrames(1);
  EXPECT_EQ(Stored(*OpenFileAgain(), "bad0.unreadable"), "string [yesterday]");
}

TEST_F(SettingsStore, TheRawTextIsKeptAsideOnlyOnce) {
  Boot();
  Preferences().SetString("KEY_ITEMS", "[{");
  ExpectLog(LogType::Error, "The setting KEY_ITEMS cannot be read");
  ExpectLog(LogType::Error, "The setting KEY_ITEMS cannot be read");
  Settings().Get<std::vector<int>>("KEY_ITEMS");
  Preferences().SetString("KEY_ITEMS", "[{{");
  Settings().Get<std::vector<int>>("KEY_ITEMS");
  // The first text stays: the second read logs its error as well, but "[{{" does not replace the
  // copy already kept.
  EXPECT_EQ(Preferences().GetString("KEY_ITEMS.unreadable"), "[{");
}

TEST_F(SettingsStore, InitializeGathersTheDeviceFactsAndAppliesTheDisplaySettings) {
  Boot();
  SettingsManager& settings = Settings();
  EXPECT_TRUE(settings.DeviceID().empty());
  // The four display values are set on the manager first, since Initialize is what hands them to
  // the device; the checks at the end read them back from there.
  settings.vSyncCount = 1;
  settings.targetFrameRate = 30;
  settings.orientation = Engine::ScreenOrientation::LandscapeLeft;
  settings.sleepTimeout = Engine::kSleepSystemSetting;
  settings.Initialize();

  EXPECT_EQ(settings.Version(), "2.3.1");
  EXPECT_EQ(settings.SystemVersion(), "Android OS 13 / API-33");
  EXPECT_EQ(settings.DeviceModel(), "Handheld Pixel 7 Tester's phone");
  EXPECT_EQ(settings.Resolution(), "1080 x 1920 @ 60Hz");
  EXPECT_EQ(settings.DeviceID(), "5f0c2a9e7d");
  const Engine::Device& device = World().GetDevice();
  EXPECT_EQ(device.VSyncCount(), 1);
  EXPECT_EQ(device.TargetFrameRate(), 30);
  EXPECT_EQ(device.Orientation(), Engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(device.SleepTimeout(), Engine::kSleepSystemSetting);
}

TEST_F(SettingsStore, ThePlatformIsNamedForTheGame) {
  const std::vector<std::pair<Engine::RuntimePlatform, std::string>> cases = {
      {Engine::RuntimePlatform::Android, "Android"},
      {Engine::RuntimePlatform::IPhonePlayer, "iOS"},
      {Engine::RuntimePlatform::Desktop, "Other"},
  };
  for (const auto& [running, name] : cases) {
    // Set before Restart, because ConfigureWorld reads the platform when it makes the device; a
    // change after that would not reach the running world.
    platform = running;
    Restart();
    Boot();
    EXPECT_EQ(Settings().Platform(), name);
  }
}

}  // namespace
}  // namespace ServicesTests
