#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

/// Thrown when an empty or dead Ref is used.
class DeadReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Base of everything a Ref can point at (entities and components): it carries the shared liveness flag.
class Object {
 public:
  Object() : _life(std::make_shared<bool>(true)) {}
  // A copy is a new object with a life of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { *_life = false; }

  const std::shared_ptr<bool>& Life() const { return _life; }

 private:
  std::shared_ptr<bool> _life;
};

/// A weak, checked handle to an entity or component: it tests false once its target is destroyed, and
/// using an empty or dead one throws DeadReference.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target) {
    if (!target) return;
    // An interface reaches the object it is part of through the dynamic type.
    if constexpr (std::is_base_of_v<Object, T>) {
      _life = static_cast<const Object*>(target)->Life();
    } else if (auto* object = dynamic_cast<const Object*>(target)) {
      _life = object->Life();
    } else {
      _target = nullptr;
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : _target(other.Raw()), _life(other.LifeToken()) {}

  /// True while the target lives.
  explicit operator bool() const { return _life && *_life; }
  bool Alive() const { return static_cast<bool>(*this); }

  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
  T& Get() const {
    if (!*this)
      throw DeadReference(_life ? "a reference to a destroyed object was used" : "an empty reference was used");
    return *_target;
  }
  /// The target, or nullptr when it is dead; for immediate use, never to keep.
  T* TryGet() const { return *this ? _target : nullptr; }

  /// Down- or cross-cast; empty when the target is not a U.
  template <typename U>
  Ref<U> As() const {
    if (!*this) return {};
    return Ref<U>(dynamic_cast<U*>(_target));
  }

  void Reset() {
    _target = nullptr;
    _life.reset();
  }

  // Identity: two Refs are equal when they name the same object, dead or alive.
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Raw()) == static_cast<const void*>(other.Raw());
  }
  bool operator==(std::nullptr_t) const { return !*this; }

  T* Raw() const { return _target; }
  const std::shared_ptr<bool>& LifeToken() const { return _life; }

 private:
  T* _target = nullptr;
  std::shared_ptr<bool> _life;
};

}  // namespace Engine

template <typename T>
struct std::hash<Engine::Ref<T>> {
  std::size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.Raw()); }
};
