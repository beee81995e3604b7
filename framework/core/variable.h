#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/graphics/rect.h"
#include "framework/core/decimal.h"
#include "framework/core/reference_pool.h"
#include "framework/core/time_helper.h"

namespace Engine {
class Component;
class Entity;
}  // namespace Engine

namespace Zorvek::Runtime::Core {

/// Thrown when a typed variable is handed a value that is not of its type (or nothing, where its type
/// cannot be empty); the variable keeps its old value.
class InvalidConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T = void>
class Variable;

/// A small pooled box holding one value of a known type behind a type-erased face, so that a container
/// can keep values of many types by name and hand them back typed. `Variable<>` is that face.
template <>
class Variable<void> : public IReference {
 public:
  /// The held type itself, not the run-time type of the held value.
  virtual const std::type_info& Type() const = 0;
  /// The value as a general object; empty for an empty reference.
  virtual std::any GetValue() const = 0;
  /// Stores a value of exactly the held type; anything else throws InvalidConversionError. Nothing
  /// (an empty std::any) empties a reference and is refused by a value type.
  virtual void SetValue(const std::any& value) = 0;
  /// Back to the type's default: false, 0, the zero vector, an empty reference.
  void Clear() override = 0;
  /// "<Null>" for an empty reference, otherwise the value's own text.
  virtual std::string ToString() const = 0;
};

namespace VariableDetail {

/// How a held type stores "nothing": the reference-like types (optional texts and arrays, Refs, shared
/// pointers, std::any) are empty when they hold no object; value types never are.
template <typename T>
struct Held {
  static constexpr bool nullable = false;
  using Element = T;
  static bool IsNull(const T&) { return false; }
  static std::any ToAny(const T& value) { return value; }
  static bool FromAny(const std::any& any, T& value) {
    if (auto* held = std::any_cast<T>(&any)) {
      value = *held;
      return true;
    }
    return false;
  }
};

template <typename U>
struct Held<std::optional<U>> {
  static constexpr bool nullable = true;
  using Element = U;
  static bool IsNull(const std::optional<U>& value) { return !value; }
  static std::any ToAny(const std::optional<U>& value) { return value ? std::any(*value) : std::any(); }
  static bool FromAny(const std::any& any, std::optional<U>& value) {
    if (auto* held = std::any_cast<U>(&any)) {
      value = *held;
      return true;
    }
    if (auto* held = std::any_cast<std::optional<U>>(&any)) {
      value = *held;
      return true;
    }
    return false;
  }
};

template <typename U>
struct Held<Engine::Ref<U>> {
  static constexpr bool nullable = true;
  using Element = Engine::Ref<U>;
  static bool IsNull(const Engine::Ref<U>& value) { return !value; }
  static std::any ToAny(const Engine::Ref<U>& value) { return value.Raw() ? std::any(value) : std::any(); }
  template <typename From>
  static bool Take(const std::any& any, Engine::Ref<U>& value) {
    if (auto* held = std::any_cast<Engine::Ref<From>>(&any)) {
      value = Engine::Ref<U>(*held);
      return true;
    }
    if (auto* held = std::any_cast<From*>(&any)) {
      value = Engine::Ref<U>(*held);
      return true;
    }
    return false;
  }
  static bool FromAny(const std::any& any, Engine::Ref<U>& value) {
    if constexpr (std::is_same_v<U, Engine::Object>) {
      // Any engine object converts to a reference to an engine object, as a derived class would.
      return Take<U>(any, value) || Take<Engine::Entity>(any, value) || Take<Engine::Component>(any, value);
    } else {
      return Take<U>(any, value);
    }
  }
};

template <typename U>
struct Held<std::shared_ptr<U>> {
  static constexpr bool nullable = true;
  using Element = std::shared_ptr<U>;
  static bool IsNull(const std::shared_ptr<U>& value) { return !value; }
  static std::any ToAny(const std::shared_ptr<U>& value) { return value ? std::any(value) : std::any(); }
  static bool FromAny(const std::any& any, std::shared_ptr<U>& value) {
    if (auto* held = std::any_cast<std::shared_ptr<U>>(&any)) {
      value = *held;
      return true;
    }
    if constexpr (std::is_const_v<U>) {
      if (auto* held = std::any_cast<std::shared_ptr<std::remove_const_t<U>>>(&any)) {
        value = *held;
        return true;
      }
    }
    return false;
  }
};

/// A reference to any object at all: whatever is handed in is kept as it is.
template <>
struct Held<std::any> {
  static constexpr bool nullable = true;
  using Element = std::any;
  static bool IsNull(const std::any& value) { return !value.has_value(); }
  static std::any ToAny(const std::any& value) { return value; }
  static bool FromAny(const std::any& any, std::any& value) {
    value = any;
    return true;
  }
};

/// The type's default: zero in every part (colours and rectangles too, whose own defaults are not zero).
template <typename T>
T Zero() {
  if constexpr (std::is_same_v<T, Engine::Color>) {
    return Engine::Color{0, 0, 0, 0};
  } else if constexpr (std::is_same_v<T, Engine::Color32>) {
    return Engine::Color32{0, 0, 0, 0};
  } else if constexpr (std::is_same_v<T, Engine::Rect>) {
    return Engine::Rect{0, 0, 0, 0};
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    return glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
    return T(0.0f);
  } else {
    return T{};
  }
}

// The held value's text: a value's own default text form.
std::string Text(bool value);
std::string Text(char16_t value);
std::string Text(std::int8_t value);
std::string Text(std::uint8_t value);
std::string Text(std::int16_t value);
std::string Text(std::uint16_t value);
std::string Text(std::int32_t value);
std::string Text(std::uint32_t value);
std::string Text(std::int64_t value);
std::string Text(std::uint64_t value);
std::string Text(float value);
std::string Text(double value);
std::string Text(const Decimal& value);
std::string Text(const std::string& value);
std::string Text(const std::vector<std::uint8_t>& value);
std::string Text(const std::u16string& value);
std::string Text(const DateTime& value);
std::string Text(const Engine::Color& value);
std::string Text(const Engine::Color32& value);
std::string Text(const glm::vec2& value);
std::string Text(const glm::vec3& value);
std::string Text(const glm::vec4& value);
std::string Text(const glm::quat& value);
std::string Text(const Engine::Rect& value);
std::string Text(const std::any& value);
/// The name of an entity, the log name of a component.
std::string ObjectText(const Engine::Object* object);
std::string TypeText(const std::type_info& type);
template <typename U>
std::string Text(const std::optional<U>& value) {
  return Text(*value);
}
template <typename U>
std::string Text(const Engine::Ref<U>& value) {
  if constexpr (std::is_base_of_v<Engine::Object, U>) {
    return ObjectText(value.TryGet());
  } else {
    return ObjectText(dynamic_cast<const Engine::Object*>(value.TryGet()));
  }
}
template <typename U>
std::string Text(const std::shared_ptr<U>& value) {
  if constexpr (requires {
                  typeid(U);
                  sizeof(U);
                }) {
    return TypeText(typeid(*value));
  } else {
    return "object";
  }
}
[[noreturn]] void Refuse(const std::any& value, const std::type_info& held);

}  // namespace VariableDetail

/// The generic box over one held type T.
template <typename T>
class Variable : public Variable<void> {
 public:
  Variable() : _value(VariableDetail::Zero<T>()) {}

  const T& Value() const { return _value; }
  T& Value() { return _value; }

  const std::type_info& Type() const override { return typeid(typename VariableDetail::Held<T>::Element); }
  std::any GetValue() const override { return VariableDetail::Held<T>::ToAny(_value); }
  void SetValue(const std::any& value) override {
    using Held = VariableDetail::Held<T>;
    if (!value.has_value() && Held::nullable) {
      _value = VariableDetail::Zero<T>();
      return;
    }
    T converted = VariableDetail::Zero<T>();
    if (!value.has_value() || !Held::FromAny(value, converted)) VariableDetail::Refuse(value, Type());
    _value = std::move(converted);
  }
  void Clear() override { _value = VariableDetail::Zero<T>(); }
  std::string ToString() const override {
    if constexpr (VariableDetail::Held<T>::nullable) {
      if (VariableDetail::Held<T>::IsNull(_value)) return "<Null>";
    }
    return VariableDetail::Text(_value);
  }

 private:
  T _value;
};

/// A box class of its own over T: a value converts to a pooled box and a box back to its value. Every
/// conversion acquires a box from the ReferencePool, which its holder releases.
template <typename Box, typename T>
class VariableBox : public Variable<T> {
 public:
  /// A pooled box holding `value`.
  static std::shared_ptr<Box> From(T value) {
    std::shared_ptr<Box> box = ReferencePool::Acquire<Box>();
    box->Value() = std::move(value);
    return box;
  }
  operator const T&() const { return this->Value(); }
};

}  // namespace Zorvek::Runtime::Core
