/*
 * Converts C++ values to JSON and back, choosing the form of each type at compile time. WriteJson
 * and ReadJson call themselves for nested values, and for a record they go through its JsonFields
 * table, which JsonBinding builds from the record's Describe on first use. Each table entry holds
 * a pair of functions that call back into WriteJson and ReadJson for one member. Reading passes a
 * JsonPath down through members and elements, so that an error can tell where in the text it
 * arose.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/json_value.h"
#include "framework/core/time_helper.h"

namespace Zorvek::Runtime::Core {

// Declared ahead because the JsonRecord concept names it before the class is defined.
template <typename T>
class JsonFields;

/// One named member of an enumeration, for enum-keyed maps. An enumeration states its names once, in a
/// function found by argument-dependent lookup:
///   constexpr std::array<Core::EnumName<Part>, 2> DescribeEnum(Part) { return {{{Part::Weapon, "Weapon"}, ...}}; }
template <typename E>
struct EnumName {
  E value;
  std::string_view name;
};

/// Whether a member that holds nothing is written as null or left out.
enum class JsonNulls { Write, Omit };

/// A record states its members once, in declaration order:
///   static void Describe(Core::JsonFields<Item>& fields) {
///     fields.Add("id", &Item::id);
///     fields.Add("name", &Item::name, Core::JsonNulls::Omit);
///   }
template <typename T>
concept JsonRecord = requires(JsonFields<T>& fields) { T::Describe(fields); };

// An enumeration without a DescribeEnum fails this test and still works as a map key, but only in
// decimal.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { DescribeEnum(e); };

// Asks for clear but not push_back, so sets qualify as well as vectors, while a fixed-size
// std::array does not. Maps are kept out by their mapped_type, and std::string by its conversion
// to string_view.
template <typename T>
concept JsonSequence = requires(T& c, const T& cc) {
  typename T::value_type;
  cc.begin();
  cc.end();
  c.clear();
} && !requires { typename T::mapped_type; } && !std::is_convertible_v<T, std::string_view>;

template <typename T>
concept JsonMap = requires(T& c) {
  typename T::key_type;
  typename T::mapped_type;
  c.begin();
  c.clear();
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

// Both are declared here because the member table below calls them before their definitions. For a
// plain type such as int, argument-dependent lookup would not find WriteJson later.
template <typename T>
Json WriteJson(const T& value);
template <typename T>
void ReadJson(const Json& json, T& value, const JsonPath& path);

/// The member table of a record, built once per type (JsonBinding<T>()).
template <typename T>
class JsonFields {
 public:
  // C is deduced apart from T because a pointer to an inherited member has the base class in its
  // type: &Derived::id is an int Base::* when id is an int declared in Base.
  template <typename M, typename C>
    requires std::is_base_of_v<C, T>
  void Add(std::string name, M C::* member, JsonNulls nulls = JsonNulls::Write) {
    Member entry;
    entry.name = std::move(name);
    const std::string& key = entry.name;
    // Capturing key copies the string, although key is a reference, so the function keeps its own
    // name after the entry is moved into the table.
    entry.write = [member, nulls, key](const T& record, Json& object) {
      Json value = WriteJson(record.*member);
      // This tests the written JSON, not the member's type, so an empty optional or a null shared
      // pointer is left out, while 0 or an empty list is still written.
      if (nulls == JsonNulls::Omit && value.is_null()) return;
      object[key] = std::move(value);
    };
    entry.read = [member](const Json& json, T& record, const JsonPath& path) { ReadJson(json, record.*member, path); };
    _members.push_back(std::move(entry));
  }

  /// A member read and written through accessors, for records whose setter keeps a rule (an item's amount):
  ///   fields.AddProperty("amount", &Item::Amount, &Item::SetAmount);
  template <typename Get, typename Set>
  void AddProperty(std::string name, Get get, Set set, JsonNulls nulls = JsonNulls::Write) {
    using M = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    Member entry;
    entry.name = std::move(name);
    const std::string& key = entry.name;
    entry.write = [get, nulls, key](const T& record, Json& object) {
      // M is the getter's result without const or reference, so a getter may return a value or a
      // const reference.
      Json value = WriteJson<M>(std::invoke(get, record));
      if (nulls == JsonNulls::Omit && value.is_null()) return;
      object[key] = std::move(value);
    };
    entry.read = [set](const Json& json, T& record, const JsonPath& path) {
      // The value is read in full before the setter runs, so text that does not fit throws without
      // calling the setter. M must be default-constructible.
      M value{};
      ReadJson(json, value, path);
      std::invoke(set, record, std::move(value));
    };
    _members.push_back(std::move(entry));
  }

  /// Adds the members of a base record, in its order, where this call stands.
  template <typename B>
    requires(std::is_base_of_v<B, T> && JsonRecord<B>)
  void Include();

  void Write(const T& record, Json& object) const {
    for (const Member& member : _members) member.write(record, object);
  }
  // Members the text lacks keep their value; members the record does not know are ignored.
  void Read(const Json& object, T& record, const JsonPath& path) const {
    // The table sets the order, not the text: members are read as Describe listed them, so a
    // setter may rely on a member listed before it.
    for (const Member& member : _members) {
      auto found = object.find(member.name);
      if (found != object.end()) member.read(*found, record, path.Member(member.name));
    }
  }

 private:
  // JsonFields<T> and JsonFields<B> are unrelated classes to the compiler; without this, Include
  // could not read the private table of the base.
  template <typename>
  friend class JsonFields;
  // Hides the member's own type behind two functions, so that members of different types fit in
  // one vector.
  struct Member {
    std::string name;
    std::function<void(const T&, Json&)> write;
    std::function<void(const Json&, T&, const JsonPath&)> read;
  };
  std::vector<Member> _members;
};

// The table is made on the first call and shared by all later ones; initialization of a local
// static is thread-safe.
template <typename T>
const JsonFields<T>& JsonBinding() {
  static const JsonFields<T> fields = [] {
    JsonFields<T> built;
    T::Describe(built);
    return built;
  }();
  return fields;
}

template <typename T>
template <typename B>
  requires(std::is_base_of_v<B, T> && JsonRecord<B>)
void JsonFields<T>::Include() {
  for (const auto& base : JsonBinding<B>()._members) {
    Member entry;
    entry.name = base.name;
    // The base's function is copied into the new one and given the record as a B, so the table of
    // T does not refer back to the table of B.
    entry.write = [write = base.write](const T& record, Json& object) { write(static_cast<const B&>(record), object); };
    entry.read = [read = base.read](const Json& json, T& record, const JsonPath& path) {
      read(json, static_cast<B&>(record), path);
    };
    _members.push_back(std::move(entry));
  }
}

// Map keys: text as it is, integers in decimal, enumerations by member name (a value with no name in
// decimal).
template <typename K>
std::string WriteJsonKey(const K& key) {
  if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return std::string(std::string_view(key));
  } else if constexpr (std::is_enum_v<K>) {
    if constexpr (NamedEnum<K>) {
      // The first entry with this value gives the name; K{} serves to select the DescribeEnum
      // overload. With only Part::Weapon described, that value writes "Weapon", and a value of 7
      // writes "7".
      for (const auto& entry : DescribeEnum(K{})) {
        if (entry.value == key) return std::string(entry.name);
      }
    }
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys are text, integers or enumerations");
    return std::to_string(key);
  }
}

// Accepts the text only if all of it is a number that fits I. "12a" stops early and fails although
// out already holds 12; "+5", an empty text and a number too large fail too.
template <typename I>
bool ParseDecimal(std::string_view text, I& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end;
}

template <typename K>
K ReadJsonKey(const std::string& text, const JsonPath& path) {
  if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return K(text);
  } else if constexpr (std::is_enum_v<K>) {
    if constexpr (NamedEnum<K>) {
      // Names are tried before decimal, the reverse of WriteJsonKey, so a key written either way
      // reads back to the same value.
      for (const auto& entry : DescribeEnum(K{})) {
        if (entry.name == text) return entry.value;
      }
    }
    std::underlying_type_t<K> number{};
    if (!ParseDecimal(text, number)) {
      std::string names;
      if constexpr (NamedEnum<K>) {
        // The names are gathered only for the error message, as in "Weapon, Armor".
        for (const auto& entry : DescribeEnum(K{})) names += (names.empty() ? "" : ", ") + std::string(entry.name);
      }
      ThrowJsonError(path, "the key \"" + text + "\" names no member" + (names.empty() ? "" : " of " + names));
    }
    return static_cast<K>(number);
  } else {
    K number{};
    if (!ParseDecimal(text, number)) ThrowJsonError(path, "the key \"" + text + "\" is not a whole number");
    return number;
  }
}

// A date-time is the text "yyyy-MM-ddTHH:mm:ss", with "Z" after a UTC one.
std::string WriteJsonDate(const DateTime& date);
void ReadJsonDate(const Json& json, DateTime& date, const JsonPath& path);

template <typename T>
Json WriteJson(const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return Json(WriteJsonDate(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    // As a value an enumeration is written as its number; only as a map key is it written by name.
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    // Kept apart from the other integers because a cast to int64_t would turn values above
    // 9223372036854775807 negative.
    return Json(value);
  } else if constexpr (std::is_integral_v<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    static_assert(std::is_same_v<T, float>, "saved records hold single floats");
    return Json(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Json(std::string(std::string_view(value)));
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    // Nothing held becomes null, which is what JsonNulls::Omit looks for.
    return value ? WriteJson(*value) : Json(nullptr);
  } else if constexpr (JsonRecord<T>) {
    // The record test comes before the map and sequence tests, so a container type with its own
    // Describe is written by its members.
    Json object = Json::object();
    JsonBinding<T>().Write(value, object);
    return object;
  } else if constexpr (JsonMap<T>) {
    Json object = Json::object();
    for (const auto& [key, item] : value) object[WriteJsonKey(key)] = WriteJson(item);
    return object;
  } else if constexpr (JsonSequence<T>) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(WriteJson<typename T::value_type>(item));
    return array;
  } else {
    static_assert(sizeof(T) == 0, "this type has no JSON form: give it a static Describe(JsonFields<T>&)");
  }
}

template <typename I>
I ReadJsonInteger(const Json& json, const JsonPath& path) {
  // Unsigned numbers are tested first because is_number_integer is true for them as well, and
  // reading a large one as int64_t would lose its value. The range check then refuses 300 for a
  // uint8_t, and below it -1 for an unsigned type. A number with a fraction part, even 3.0, is a
  // mismatch.
  if (json.is_number_unsigned()) {
    const auto number = json.get<std::uint64_t>();
    if (!std::in_range<I>(number)) ThrowJsonError(path, "the number " + json.dump() + " is out of range");
    return static_cast<I>(number);
  }
  if (json.is_number_integer()) {
    const auto number = json.get<std::int64_t>();
    if (!std::in_range<I>(number)) ThrowJsonError(path, "the number " + json.dump() + " is out of range");
    return static_cast<I>(number);
  }
  ThrowJsonMismatch(path, "a whole number", json);
}

template <typename T>
void ReadJson(const Json& json, T& value, const JsonPath& path) {
  if constexpr (std::is_same_v<T, Json>) {
    value = json;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    ReadJsonDate(json, value, path);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) ThrowJsonMismatch(path, "true or false", json);
    value = json.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    // Only the range of the underlying type is checked, so a number that no enumerator has is
    // accepted.
    value = static_cast<T>(ReadJsonInteger<std::underlying_type_t<T>>(json, path));
  } else if constexpr (std::is_integral_v<T>) {
    value = ReadJsonInteger<T>(json, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    static_assert(std::is_same_v<T, float>, "saved records hold single floats");
    if (!json.is_number()) ThrowJsonMismatch(path, "a number", json);
    value = json.get<float>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) ThrowJsonMismatch(path, "a text", json);
    value = json.get<std::string>();
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
    } else {
      // The optional is given a fresh value before the read, so a failed read does not bring back
      // the old one.
      ReadJson(json, value.emplace(), path);
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    if (json.is_null()) {
      value.reset();
    } else {
      // A new object is filled and assigned only once the read succeeds. Others who share the old
      // object see no change, and a throw leaves the pointer as it was.
      auto made = std::make_shared<typename T::element_type>();
      ReadJson(json, *made, path);
      value = std::move(made);
    }
  } else if constexpr (JsonRecord<T>) {
    if (!json.is_object()) ThrowJsonMismatch(path, "an object", json);
    JsonBinding<T>().Read(json, value, path);
  } else if constexpr (JsonMap<T>) {
    if (!json.is_object()) ThrowJsonMismatch(path, "an object", json);
    // The old entries go first, so the text replaces the map instead of merging with it; a throw
    // further on leaves the entries read so far.
    value.clear();
    for (const auto& [key, item] : json.items()) {
      const JsonPath at = path.Member(key);
      typename T::mapped_type read{};
      ReadJson(item, read, at);
      // Different texts can mean one key: with integer keys "7" and "07" both give 7, and the
      // later one replaces the earlier.
      value.insert_or_assign(ReadJsonKey<typename T::key_type>(key, at), std::move(read));
    }
  } else if constexpr (JsonSequence<T>) {
    if (!json.is_array()) ThrowJsonMismatch(path, "an array", json);
    value.clear();
    std::size_t index = 0;
    for (const Json& item : json) {
      typename T::value_type read{};
      ReadJson(item, read, path.Index(index++));
      // Containers with push_back keep the order and the duplicates of the text. Others, such as
      // sets, take insert, so [1, 1] leaves one element in a std::set.
      if constexpr (requires { value.push_back(std::move(read)); }) {
        value.push_back(std::move(read));
      } else {
        value.insert(std::move(read));
      }
    }
  } else {
    static_assert(sizeof(T) == 0, "this type has no JSON form: give it a static Describe(JsonFields<T>&)");
  }
}

}  // namespace Zorvek::Runtime::Core
