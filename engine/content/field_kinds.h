/*
 * Maps a C++ field type to the object that reads, writes and copies it. KindFor chooses the kind
 * at compile time and KindOf hands out one shared instance; lists, maps, optionals and records
 * call KindOf or a field table for their parts, so nested types work without further code. Values
 * travel as void pointers, so a kind must only be given the address of exactly the type it was
 * chosen for. Read returns nothing, and a caller that must know of a failure compares the error
 * count before and after.
 */
#pragma once

// The kinds of authored values: how each is read from a file, written back and copied into a clone.
// Included by fields.h.

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <tsl/ordered_map.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/asset_ref.h"
#include "engine/content/enum_names.h"
#include "engine/content/fields.h"
#include "engine/content/reference_kinds.h"
#include "engine/content/subtype_kind.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace Engine {

// Takes the two lower-case words only; "True", "yes" and "1" are refused and leave the field as it
// was.
class BoolKind final : public FieldKind {
 public:
  std::string Expected() const override { return "true or false"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override;
  DataNode Write(const void* value, const WriteContext&) const override;
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<bool*>(to) = *static_cast<const bool*>(from);
  }
};

// Any scalar is taken as its text, so an unquoted 12 becomes "12". An empty value clears the
// string, while a list or a map is an error.
class StringKind final : public FieldKind {
 public:
  std::string Expected() const override { return "a text"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override;
  DataNode Write(const void* value, const WriteContext&) const override;
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<std::string*>(to) = *static_cast<const std::string*>(from);
  }
};

/// Parses a scalar as a whole number in [low, high]; false when it is not one.
bool ParseInteger(const DataNode& node, long long low, unsigned long long high, long long& signedValue,
                  unsigned long long& unsignedValue);
// The whole text must be one finite number; use `value` only when the result is true.
bool ParseFloat(const DataNode& node, double& value);
/// A number read into a float: a number beyond the float's range is refused, not read as infinity.
enum class FloatRead { Read, NotANumber, OutOfRange };
// `value` is set only when the result is Read.
FloatRead ParseFloat(const DataNode& node, float& value);
// Shared by FloatKind and VectorKind, so that a number too large for a float is described alike in
// both.
inline constexpr const char* kFloatRange = "a number within a float's range (-3.4e38 to 3.4e38)";
std::string FormatFloat(float value);
std::string FormatFloat(double value);

// The limits of the type are the limits of the value: a std::uint8_t field takes 0 to 255, and
// "256" or "-1" is an error, not a wrapped number.
template <typename I>
class IntegerKind final : public FieldKind {
 public:
  std::string Expected() const override {
    return fmt::format("a whole number from {} to {}", std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
  }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    // The parser fills both, and the type's signedness picks one below. A single long long could
    // not hold the upper half of a 64-bit unsigned type.
    long long s = 0;
    unsigned long long u = 0;
    if (!ParseInteger(node, static_cast<long long>(std::numeric_limits<I>::min()),
                      static_cast<unsigned long long>(std::numeric_limits<I>::max()), s, u)) {
      context.Fail(node, path, Expected());
      return;
    }
    *static_cast<I*>(value) = std::is_signed_v<I> ? static_cast<I>(s) : static_cast<I>(u);
  }
  DataNode Write(const void* value, const WriteContext&) const override {
    return DataNode::Scalar(fmt::format("{}", *static_cast<const I*>(value)));
  }
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<I*>(to) = *static_cast<const I*>(from);
  }
};

template <typename F>
class FloatKind final : public FieldKind {
 public:
  std::string Expected() const override { return "a number"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    F parsed = 0;
    // The type of `parsed` selects the overload. The float one can tell a number that is too large
    // from a text that is no number; the double one only says yes or no.
    if constexpr (std::is_same_v<F, float>) {
      const FloatRead result = ParseFloat(node, parsed);
      if (result != FloatRead::Read) {
        context.Fail(node, path, result == FloatRead::OutOfRange ? kFloatRange : Expected());
        return;
      }
    } else {
      if (!ParseFloat(node, parsed)) {
        context.Fail(node, path, Expected());
        return;
      }
    }
    *static_cast<F*>(value) = parsed;
  }
  DataNode Write(const void* value, const WriteContext&) const override {
    return DataNode::Scalar(FormatFloat(*static_cast<const F*>(value)));
  }
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<F*>(to) = *static_cast<const F*>(from);
  }
};

// Names are matched exactly, case included. When two names share a value both can be read, but the
// one declared first is written.
template <NamedEnum E>
class EnumKind final : public FieldKind {
 public:
  std::string Expected() const override { return "one of " + EnumAllowedNames<E>(); }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    if (node.IsScalar()) {
      if (auto member = EnumFromName<E>(node.text)) {
        *static_cast<E*>(value) = *member;
        return;
      }
    }
    context.Fail(node, path, Expected());
  }
  DataNode Write(const void* value, const WriteContext&) const override {
    const E member = *static_cast<const E*>(value);
    const std::string_view name = EnumName(member);
    // A value without a name is written as its number, which does not read back: the checker reports it.
    return DataNode::Scalar(name.empty() ? fmt::format("{}", static_cast<std::underlying_type_t<E>>(member))
                                         : std::string(name));
  }
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<E*>(to) = *static_cast<const E*>(from);
  }
};

/// glm::vec2 and glm::vec3 as [x, y] or [x, y, z]; a 3-vector may be written with two (z is then 0).
template <int N>
class VectorKind final : public FieldKind {
 public:
  using Vec = std::conditional_t<N == 2, glm::vec2, glm::vec3>;
  // The shortest list allowed is 2 for either size, which is why only the 3-vector's text gives a
  // range.
  std::string Expected() const override { return N == 2 ? "a list of 2 numbers" : "a list of 2 or 3 numbers"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override;
  DataNode Write(const void* value, const WriteContext&) const override;
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<Vec*>(to) = *static_cast<const Vec*>(from);
  }
};

// Each channel of a list must lie in 0 to 1, both ends included; the error covers the whole
// colour, whichever channel was wrong.
class ColorKind final : public FieldKind {
 public:
  std::string Expected() const override { return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override;
  DataNode Write(const void* value, const WriteContext&) const override;
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<Color*>(to) = *static_cast<const Color*>(from);
  }
};

// Reads, writes and copies element by element through the kind of U. Elements are passed by
// address, which rules out std::vector<bool>, whose elements have none.
template <typename U>
class ListKind final : public FieldKind {
 public:
  std::string Expected() const override { return "a list"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    // An empty value means an empty list, so a file can clear a default that the field's owner
    // filled in.
    if (node.IsNull()) {
      static_cast<std::vector<U>*>(value)->clear();
      return;
    }
    if (!node.IsList()) {
      context.Fail(node, path, Expected() + " of " + KindOf<U>().Expected());
      return;
    }
    // The file's list replaces the field's old one and is not added to it. An element that is
    // refused keeps its default value and its place, and the elements after it are still read.
    std::vector<U> read(node.items.size());
    for (std::size_t i = 0; i < node.items.size(); ++i) {
      KindOf<U>().Read(node.items[i], &read[i], context, path.Item(static_cast<int>(i)));
    }
    *static_cast<std::vector<U>*>(value) = std::move(read);
  }
  DataNode Write(const void* value, const WriteContext& context) const override {
    DataNode list = DataNode::List();
    for (const U& item : *static_cast<const std::vector<U>*>(value)) list.Push(KindOf<U>().Write(&item, context));
    return list;
  }
  void Copy(const void* from, void* to, const CopyContext& context) const override {
    const auto& source = *static_cast<const std::vector<U>*>(from);
    auto& target = *static_cast<std::vector<U>*>(to);
    // Clearing first makes every target element start fresh, so nothing stays from an earlier
    // value that the element's Copy does not itself write. For this reason `from` and `to` must be
    // different objects.
    target.clear();
    target.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) KindOf<U>().Copy(&source[i], &target[i], context);
  }
};

/// An ordered map written as a YAML map; keys are texts, enum names or numbers, kept in the order written.
/// A key written twice keeps its first place and takes its last value.
template <typename K, typename V>
class MapKind final : public FieldKind {
 public:
  using Map = tsl::ordered_map<K, V>;
  std::string Expected() const override { return "a map"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    if (node.IsNull()) {
      static_cast<Map*>(value)->clear();
      return;
    }
    if (!node.IsMap()) {
      context.Fail(node, path, Expected() + " from " + KindOf<K>().Expected());
      return;
    }
    Map read;
    for (std::size_t i = 0; i < node.items.size(); ++i) {
      K key{};
      // The key's Read gives no result, so a grown error count is the sign that it failed. That
      // entry is then skipped, since its value would land under a default key, and the next
      // entries are still read. With no error list there is nothing to compare and the test is
      // passed over.
      const std::size_t before = context.errors ? context.errors->Size() : 0;
      KindOf<K>().Read(node.keys[i], &key, context, path.Child(node.keys[i].text));
      if (context.errors && context.errors->Size() != before) continue;
      KindOf<V>().Read(node.items[i], &read[key], context, path.Child(node.keys[i].text));
    }
    *static_cast<Map*>(value) = std::move(read);
  }
  DataNode Write(const void* value, const WriteContext& context) const override {
    DataNode map = DataNode::Map();
    for (const auto& [key, item] : *static_cast<const Map*>(value)) {
      // Keys go through their own kind, so an enum key is written by name. They are pushed
      // directly, side by side with their values, because the map already holds each key once and
      // Set would search for it again.
      map.keys.push_back(KindOf<K>().Write(&key, context));
      map.items.push_back(KindOf<V>().Write(&item, context));
    }
    return map;
  }
  void Copy(const void* from, void* to, const CopyContext& context) const override {
    auto& target = *static_cast<Map*>(to);
    // As with lists, the source and target must be different maps. Keys are copied plainly and
    // only the values go through their kind.
    target.clear();
    for (const auto& [key, item] : *static_cast<const Map*>(from)) KindOf<V>().Copy(&item, &target[key], context);
  }
};

/// A plain record with its own Describe, written as a map of its fields. Its OnAfterLoad, when it has one,
/// runs once its fields are read or copied.
template <Described V>
class RecordKind final : public FieldKind {
 public:
  std::string Expected() const override { return "a map of " + FieldTableOf<V>().Names(); }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    // An empty value leaves the record with what it already held, and OnAfterLoad does not run.
    // This differs from lists and maps, which an empty value clears.
    if (node.IsNull()) return;
    if (!node.IsMap()) {
      context.Fail(node, path, Expected());
      return;
    }
    // The table writes straight into the record, so fields read before a bad one are kept. The
    // call after it does not look at the errors, so OnAfterLoad may meet a record with refused
    // fields.
    FieldTableOf<V>().Read(node, value, context, path);
    AfterLoad(*static_cast<V*>(value));
  }
  DataNode Write(const void* value, const WriteContext& context) const override {
    return FieldTableOf<V>().Write(value, context);
  }
  void Copy(const void* from, void* to, const CopyContext& context) const override {
    FieldTableOf<V>().Copy(from, to, context);
    // A clone never passes through Read, so anything OnAfterLoad derives from the fields has to be
    // worked out again here.
    AfterLoad(*static_cast<V*>(to));
  }

 private:
  static void AfterLoad(V& record) {
    // The test is made at compile time and covers access as well: a private OnAfterLoad counts as
    // absent and is not called.
    if constexpr (requires { record.OnAfterLoad(); }) record.OnAfterLoad();
  }
};

/// A value that may be absent (an item's equipment block): a field left out or written `~` is none.
template <typename V>
class OptionalKind final : public FieldKind {
 public:
  std::string Expected() const override { return KindOf<V>().Expected() + " or nothing"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    auto& optional = *static_cast<std::optional<V>*>(value);
    // Tested before V's own kind sees the node, so for an optional text an empty value means none
    // and not an empty string.
    if (node.IsNull()) {
      optional.reset();
      return;
    }
    // Read into a separate value and moved over only if no error was added; a bad block leaves the
    // optional as it was, never half filled.
    V read{};
    const std::size_t before = context.errors ? context.errors->Size() : 0;
    KindOf<V>().Read(node, &read, context, path);
    if (context.errors && context.errors->Size() != before) return;
    optional = std::move(read);
  }
  DataNode Write(const void* value, const WriteContext& context) const override {
    const auto& optional = *static_cast<const std::optional<V>*>(value);
    // None is written as a Null node, which Read turns back into none.
    return optional ? KindOf<V>().Write(&*optional, context) : DataNode{};
  }
  void Copy(const void* from, void* to, const CopyContext& context) const override {
    const auto& source = *static_cast<const std::optional<V>*>(from);
    auto& target = *static_cast<std::optional<V>*>(to);
    if (!source) {
      target.reset();
      return;
    }
    // Copy needs an existing object to write into. The emplace makes one and drops any old value,
    // so the copy starts from V's defaults.
    target.emplace();
    KindOf<V>().Copy(&*source, &*target, context);
  }
};

// Reached only by a type that no specialisation below matches. The condition depends on V, so it
// fails when such a type is used and not when the header is merely included.
template <typename V>
struct KindFor {
  static_assert(sizeof(V) == 0,
                "no field kind for this type: use bool, an integer, float, std::string, a named enum, glm::vec2/3, "
                "Engine::Color, std::vector, tsl::ordered_map, Ref, AssetRef, a record with Describe or "
                "std::unique_ptr of a base of registered kinds");
};
template <>
struct KindFor<bool> {
  using Type = BoolKind;
};
// bool is an integral type in C++, so it is left out here and stays with BoolKind.
template <typename V>
  requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct KindFor<V> {
  using Type = IntegerKind<V>;
};
template <std::floating_point V>
struct KindFor<V> {
  using Type = FloatKind<V>;
};
template <>
struct KindFor<std::string> {
  using Type = StringKind;
};
// Needs EnumNames for the enum; one without it matches nothing here and stops at the assertion
// above.
template <NamedEnum V>
struct KindFor<V> {
  using Type = EnumKind<V>;
};
template <>
struct KindFor<glm::vec2> {
  using Type = VectorKind<2>;
};
template <>
struct KindFor<glm::vec3> {
  using Type = VectorKind<3>;
};
// A full specialisation wins over the constrained ones, so a Color is read as a colour even if it
// were to satisfy Described.
template <>
struct KindFor<Color> {
  using Type = ColorKind;
};
template <typename U>
struct KindFor<std::vector<U>> {
  using Type = ListKind<U>;
};
template <typename K, typename V>
struct KindFor<tsl::ordered_map<K, V>> {
  using Type = MapKind<K, V>;
};
template <typename V>
struct KindFor<std::optional<V>> {
  using Type = OptionalKind<V>;
};
template <typename T>
struct KindFor<Ref<T>> {
  using Type = RefKind<T>;
};
template <typename T>
struct KindFor<AssetRef<T>> {
  using Type = AssetRefKind<T>;
};
// A unique_ptr to a type without virtual functions is not matched, as its concrete type could not
// be told at run time.
template <typename V>
  requires std::is_polymorphic_v<V>
struct KindFor<std::unique_ptr<V>> {
  using Type = SubtypeKind<V>;
};
// Takes class types with a Describe, so a new record needs no entry of its own in this list.
template <typename V>
  requires(Described<V> && std::is_class_v<V>)
struct KindFor<V> {
  using Type = RecordKind<V>;
};

// One instance per type, made on first use and kept for the program, so the reference may be
// stored. The kinds defined here hold no data and can be shared freely. They ask for their parts'
// kinds only while working, not while being made, so a record that holds a list of itself does not
// loop here.
template <typename V>
const FieldKind& KindOf() {
  static const typename KindFor<V>::Type kind;
  return kind;
}

}  // namespace Engine
