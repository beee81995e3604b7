#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace Characters {

/// A list of listeners, each held for as long as its subscriber lives, called in the order they were
/// added; a listener may add or remove listeners while the notification runs.
template <typename... Args>
class Notification final {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(const Engine::Object& subscriber, Listener listener) {
    _listeners.push_back({subscriber.Life(), &subscriber, std::move(listener)});
  }
  /// Every listener of the subscriber.
  void Remove(const Engine::Object& subscriber) {
    std::erase_if(_listeners, [&](const Entry& entry) { return entry.subscriber == &subscriber; });
  }
  bool HasSubscribers() const {
    return std::any_of(_listeners.begin(), _listeners.end(), [](const Entry& entry) { return Alive(entry); });
  }
  void Raise(Args... args) {
    const std::vector<Entry> snapshot = _listeners;
    for (const Entry& entry : snapshot) {
      if (Alive(entry)) entry.call(args...);
    }
    std::erase_if(_listeners, [](const Entry& entry) { return !Alive(entry); });
  }

 private:
  struct Entry {
    std::weak_ptr<bool> life;
    const void* subscriber;
    Listener call;
  };
  static bool Alive(const Entry& entry) {
    const auto life = entry.life.lock();
    return life && *life;
  }

  std::vector<Entry> _listeners;
};

}  // namespace Characters
