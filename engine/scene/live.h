#pragma once

#include "engine/core/ref.h"

namespace Engine {

/// The target of `ref` while it lives and has not been destroyed (a destroyed entity or component lives
/// until the end of the frame); otherwise nullptr. For immediate use, never to keep.
template <typename T>
T* Live(const Ref<T>& ref) {
  return ref && !ref->IsDestroyed() ? ref.Raw() : nullptr;
}

template <typename T>
bool IsLive(const Ref<T>& ref) {
  return Live(ref) != nullptr;
}

}  // namespace Engine
