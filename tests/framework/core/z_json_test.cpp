// Saved records as JSON text: the exact text of each record shape, reading it back, and the errors of
// text that cannot be read.
#include "framework/core/z_json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Game {

// The values leave a gap between 1 and 7, so a cast such as static_cast<EquipmentPart>(9) gives a
// key without a name, which is written as its number.
enum class EquipmentPart { Weapon = 0, Helmet = 1, AttackBasic = 7 };
// The parameter is unnamed because its type alone picks the table. The order of the entries shows
// in the error for an unknown key, which lists "Weapon, Helmet, AttackBasic".
constexpr std::array<Zorvek::Runtime::Core::EnumName<EquipmentPart>, 3> DescribeEnum(EquipmentPart) {
  return {{{EquipmentPart::Weapon, "Weapon"},
           {EquipmentPart::Helmet, "Helmet"},
           {EquipmentPart::AttackBasic, "AttackBasic"}}};
}
// It has no DescribeEnum table, and its values are written as numbers: Grade::Rare becomes 1.
enum class Grade : std::int32_t { Common = 0, Rare = 1, Epic = 2 };

using Zorvek::Runtime::Core::JsonFields;
using Zorvek::Runtime::Core::JsonNulls;

// The text lists the members in the order of the Add calls, so moving a call changes the saved
// text even though reading accepts another order.
struct Reward {
  std::int32_t id = 0;
  std::optional<std::string> note;
  std::optional<std::int32_t> count;
  Grade grade = Grade::Common;
  static void Describe(JsonFields<Reward>& fields) {
    fields.Add("id", &Reward::id);
    // With Omit an empty note leaves no trace in the text. The count below lacks the option, so
    // when empty it is still written, as "count":null.
    fields.Add("note", &Reward::note, JsonNulls::Omit);
    fields.Add("count", &Reward::count);
    fields.Add("grade", &Reward::grade);
  }
  // Shape compares the value read back with the one written, so each record used there needs an
  // equality operator.
  bool operator==(const Reward&) const = default;
};

struct WornEquipment {
  // The map sorts by the enumeration's value and not by insertion or name, so Weapon (0) is
  // written before AttackBasic (7) even when it is given second.
  std::map<EquipmentPart, std::int64_t> worn;
  static void Describe(JsonFields<WornEquipment>& fields) { fields.Add("worn", &WornEquipment::worn); }
  bool operator==(const WornEquipment&) const = default;
};

struct ShopSales {
  // Keys sort as numbers before they become text: -1, 3, 12. Sorted as strings, "12" would come
  // before "3".
  std::map<std::int32_t, std::int32_t> sales;
  static void Describe(JsonFields<ShopSales>& fields) { fields.Add("sales", &ShopSales::sales); }
  bool operator==(const ShopSales&) const = default;
};

struct Tuning {
  std::vector<float> factors;
  // The set sorts its strings, so {"well", "camp"} is written as ["camp","well"].
  std::set<std::string> visited;
  static void Describe(JsonFields<Tuning>& fields) {
    fields.Add("factors", &Tuning::factors);
    fields.Add("visited", &Tuning::visited);
  }
  bool operator==(const Tuning&) const = default;
};

struct QuestProgress {
  std::int64_t finishedAt = 0;
  std::vector<Reward> rewards;
  // A null pointer stands for no bonus and is left out of the text by the Omit below.
  std::shared_ptr<Reward> bonus;
  static void Describe(JsonFields<QuestProgress>& fields) {
    fields.Add("finishedAt", &QuestProgress::finishedAt);
    fields.Add("rewards", &QuestProgress::rewards);
    fields.Add("bonus", &QuestProgress::bonus, JsonNulls::Omit);
  }
  // Written by hand because a defaulted comparison would compare the addresses in bonus, and a
  // record read back holds its own Reward object. Two null pointers or the same object pass at
  // once; otherwise both must be set before they are dereferenced and compared by value.
  bool operator==(const QuestProgress& other) const {
    return finishedAt == other.finishedAt && rewards == other.rewards &&
           (bonus == other.bonus || (bonus && other.bonus && *bonus == *other.bonus));
  }
};

/// A record that extends another: its base's members come first.
struct EquipmentRecord : Reward {
  float attack = 0;
  static void Describe(JsonFields<EquipmentRecord>& fields) {
    // Include stands before Add because the calls set the order of the text: id, count and grade
    // come ahead of attack.
    fields.Include<Reward>();
    fields.Add("attack", &EquipmentRecord::attack);
  }
  // The defaulted comparison takes in the Reward base as well as attack, so a lost base member
  // fails the round trip.
  bool operator==(const EquipmentRecord&) const = default;
};

}  // namespace Game

namespace {

using namespace Game;
using Zorvek::Runtime::Core::DateTime;
using Zorvek::Runtime::Core::FromJson;
using Zorvek::Runtime::Core::JsonError;
using Zorvek::Runtime::Core::ToJson;
using Zorvek::Runtime::Core::ZJson;

// The std::function members hide the value's type, which lets records, numbers, dates and lists
// share one vector of cases.
struct TextCase {
  const char* shape;
  std::function<std::string()> write;
  std::string text;
  // Reads the text into the value's type and tells whether it equals the value written.
  std::function<bool(const std::string&)> readsBack;
};

// T is deduced from the value and also names the type to read, so one argument fixes both
// directions. It must be copyable, for the captures, and comparable with ==.
template <typename T>
TextCase Shape(const char* shape, T value, std::string text) {
  // Each lambda captures its own copy of the value, since they run long after this function's
  // parameter is gone.
  return {shape, [value] { return ZJson::Serialize(value); }, std::move(text),
          [value](const std::string& json) { return ZJson::Deserialize<T>(json) == value; }};
}

std::vector<TextCase> Shapes() {
  QuestProgress quest;
  // The stamp is far above the 32-bit limit of 2147483647, so a narrowing anywhere on the way
  // would change its digits.
  quest.finishedAt = 1767225600123;
  quest.rewards = {{1, "first", 2, Grade::Rare}, {2, std::nullopt, std::nullopt, Grade::Epic}};
  // The copy is taken before the changes below, so quest keeps its two rewards and its null bonus.
  QuestProgress withBonus = quest;
  // An empty list is still written, as "rewards":[], unlike a null bonus, which disappears.
  withBonus.rewards.clear();
  withBonus.bonus = std::make_shared<Reward>(Reward{9, std::nullopt, 1, Grade::Common});
  // Some texts pin down formatting details. Floats are written in their short form, so 0.05f gives
  // 0.05 and not the digits of its widened double, and 1.0f keeps its ".0". The last DateTime
  // field decides the suffix: true gives a local time without a letter, false ends in Z. A null
  // note inside the shared bonus is omitted too, just as in a record that stands alone.
  return {
      Shape("a record whose omitted member is null", Reward{3, std::nullopt, std::nullopt, Grade::Rare},
            R"({"id":3,"count":null,"grade":1})"),
      Shape("a record with every member set", Reward{3, "闪避 \"quoted\"", 5, Grade::Epic},
            R"({"id":3,"note":"闪避 \"quoted\"","count":5,"grade":2})"),
      Shape("an enum-keyed map", WornEquipment{{{EquipmentPart::AttackBasic, 1002}, {EquipmentPart::Weapon, 1001}}},
            R"({"worn":{"Weapon":1001,"AttackBasic":1002}})"),
      Shape("an enum key that names no member", WornEquipment{{{static_cast<EquipmentPart>(9), 5}}},
            R"({"worn":{"9":5}})"),
      Shape("an int-keyed map", ShopSales{{{12, 2}, {3, 1}, {-1, 0}}}, R"({"sales":{"-1":0,"3":1,"12":2}})"),
      Shape("single floats and a set", Tuning{{0.05f, 1.0f, -3.25f, 0.1f, 100.0f}, {"well", "camp"}},
            R"({"factors":[0.05,1.0,-3.25,0.1,100.0],"visited":["camp","well"]})"),
      Shape("a 64-bit stamp and a list of records", quest,
            R"({"finishedAt":1767225600123,"rewards":[{"id":1,"note":"first","count":2,"grade":1},)"
            R"({"id":2,"count":null,"grade":2}]})"),
      Shape("a shared record", withBonus,
            R"({"finishedAt":1767225600123,"rewards":[],"bonus":{"id":9,"count":1,"grade":0}})"),
      Shape("the largest 64-bit number", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"),
      Shape("an enumeration alone", Grade::Epic, "2"),
      Shape("a local date-time", DateTime{2026, 3, 16, 9, 5, 0, true}, R"("2026-03-16T09:05:00")"),
      Shape("a UTC date-time", DateTime{2026, 3, 15, 23, 30, 59, false}, R"("2026-03-15T23:30:59Z")"),
      Shape("the empty date-time", DateTime{}, R"("0001-01-01T00:00:00Z")"),
      Shape("a list of flags", std::vector<bool>{true, false}, "[true,false]"),
      Shape("a derived record", EquipmentRecord{{4, std::nullopt, 1, Grade::Rare}, 12.5f},
            R"({"id":4,"count":1,"grade":1,"attack":12.5})"),
  };
}

TEST(SavedText, EachRecordShapeHasItsExactTextAndReadsBack) {
  for (const TextCase& c : Shapes()) {
    SCOPED_TRACE(c.shape);
    EXPECT_EQ(c.write(), c.text);
    // Reading starts from the expected text and not from what was just written, so a writer and a
    // reader that share the same mistake cannot pass together.
    EXPECT_TRUE(c.readsBack(c.text));
  }
}

TEST(SavedText, MembersTheTextLacksKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  // The members come in another order than Describe gives, and the array under the unknown name
  // has to be skipped whole for id after it to be found.
  const Reward read = ZJson::Deserialize<Reward>(R"({"count":4,"legacy":[1,2],"id":8})");
  EXPECT_EQ(read, (Reward{8, std::nullopt, 4, Grade::Common}));
}

TEST(SavedText, TheExtensionFormsAreTheFacadesOwn) {
  const Reward reward{3, "n", 1, Grade::Rare};
  EXPECT_EQ(ToJson(reward), ZJson::Serialize(reward));
  EXPECT_EQ(FromJson<Reward>(ToJson(reward)), ZJson::Deserialize<Reward>(ZJson::Serialize(reward)));
}

struct BadText {
  const char* problem;
  // The result of the read is dropped, as the case is about the exception alone.
  std::function<void()> read;
  std::string message;
};

// Messages open with the path to the bad value, such as rewards[1].count with a zero-based index,
// or "the text" for the root. Parse errors give a line and column instead: {"id":3 has seven
// characters, so the missing brace is reported at column 8. The number 3000000000 is whole but
// above the std::int32_t limit of 2147483647, hence a range error and not a type error.
TEST(SavedText, TextThatCannotBeReadRaisesAJsonErrorNamingThePlace) {
  const std::vector<BadText> cases = {
      {"cut short", [] { ZJson::Deserialize<Reward>(R"({"id":3)"); },
       "JSON text cannot be read: parse error at line 1, column 8"},
      {"empty", [] { ZJson::Deserialize<Reward>(""); }, "JSON text cannot be read: parse error at line 1, column 1"},
      {"a text where a number belongs", [] { ZJson::Deserialize<Reward>(R"({"id":"3"})"); },
       "id: expected a whole number, found string"},
      {"a fraction where a whole number belongs", [] { ZJson::Deserialize<Reward>(R"({"id":3.5})"); },
       "id: expected a whole number, found number"},
      {"a number out of range", [] { ZJson::Deserialize<Reward>(R"({"id":3000000000})"); },
       "id: the number 3000000000 is out of range"},
      {"an array for a record", [] { ZJson::Deserialize<Reward>("[1,2]"); },
       "the text: expected an object, found array"},
      {"an unknown enum key", [] { ZJson::Deserialize<WornEquipment>(R"({"worn":{"Shield":1}})"); },
       R"(worn.Shield: the key "Shield" names no member of Weapon, Helmet, AttackBasic)"},
      {"a key that is no number", [] { ZJson::Deserialize<ShopSales>(R"({"sales":{"x":1}})"); },
       R"(sales.x: the key "x" is not a whole number)"},
      {"a bad item deep in a list",
       [] { ZJson::Deserialize<QuestProgress>(R"({"rewards":[{"id":1},{"id":2,"count":"many"}]})"); },
       "rewards[1].count: expected a whole number, found string"},
      {"a date-time with a short month", [] { ZJson::Deserialize<DateTime>(R"("2026-3-16T09:05:00")"); },
       R"(the text: "2026-3-16T09:05:00" is no date-time (yyyy-MM-ddTHH:mm:ss))"},
      {"a date-time in month 13", [] { ZJson::Deserialize<DateTime>(R"("2026-13-01T00:00:00")"); },
       R"(the text: "2026-13-01T00:00:00" is no date-time)"},
      {"a null float", [] { ZJson::Deserialize<Tuning>(R"({"factors":[0.5,null]})"); },
       "factors[1]: expected a number, found null"},
      {"nesting deeper than any record", [] { ZJson::Deserialize<Reward>(std::string(100000, '[')); },
       "JSON text cannot be read: nested deeper than 256 levels"},
  };
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.problem);
    try {
      c.read();
      // This records a failure without leaving the loop, so the remaining cases still run. An
      // exception of another type is not caught here and ends the test.
      ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
      // Just the beginning is compared, so a message may go on with further detail. The month 13
      // case uses this by leaving out the format hint that the short month case spells out. The
      // full text is printed on a mismatch.
      EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message) << error.what();
    }
  }
}

/// A helper that counts its calls and hands them to the default one.
class CountingHelper final : public Zorvek::Runtime::Core::IJsonHelper {
 public:
  int reads = 0;
  int writes = 0;
  Zorvek::Runtime::Core::Json Deserialize(std::string_view json) override {
    // Counting comes before the forwarding, so a text that fails to parse is counted as well.
    ++reads;
    return inner.Deserialize(json);
  }
  std::string Serialize(const Zorvek::Runtime::Core::Json& value) override {
    ++writes;
    return inner.Serialize(value);
  }
  // The real parsing and writing is done here, so results stay the same as without the counter.
  Zorvek::Runtime::Core::DefaultJsonHelper inner;
};

TEST(SavedText, AnInstalledHelperTakesBothDirections) {
  // The test keeps its own shared pointer, so the counters can still be read after the helper has
  // been taken out.
  auto helper = std::make_shared<CountingHelper>();
  ZJson::SetJsonHelper(helper);
  const std::string text = ToJson(ShopSales{{{1, 2}}});
  EXPECT_EQ(FromJson<ShopSales>(text), (ShopSales{{{1, 2}}}));
  EXPECT_EQ(helper->writes, 1);
  EXPECT_EQ(helper->reads, 1);
  // The helper is set on ZJson as a whole and would outlast this test. Null brings the default
  // back, which the next call proves: writes stays at 1.
  ZJson::SetJsonHelper(nullptr);
  ToJson(1);
  EXPECT_EQ(helper->writes, 1);
}

}  // namespace
