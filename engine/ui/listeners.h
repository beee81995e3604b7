#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace Engine {

/// A list of listeners of one UI event (a click, a toggle's change). A listener added with its subscriber
/// is dropped once the subscriber is destroyed; the list may be changed by the listeners it is calling.
template <typename... Args>
class Listeners {
 public:
  /// A listener that lives as long as the list.
  void AddListener(std::function<void(Args...)> listener) { _entries.push_back({std::move(listener), {}, false}); }
  /// A listener that ends with `subscriber`.
  void AddListener(const Object& subscriber, std::function<void(Args...)> listener) {
    _entries.push_back({std::move(listener), subscriber.Life(), true});
  }
  void RemoveAllListeners() { _entries.clear(); }
  /// Live listeners.
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : _entries) n += Alive(e) ? 1 : 0;
    return n;
  }

  /// Calls a snapshot of the live listeners: one added meanwhile waits for the next call, one whose
  /// subscriber died meanwhile is skipped, and one that throws is logged without stopping the others.
  void Invoke(Args... args) {
    std::erase_if(_entries, [](const Entry& e) { return !Alive(e); });
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& entry : snapshot) {
      if (!Alive(entry) || !entry.call) continue;
      try {
        entry.call(args...);
      } catch (const std::exception& e) {
        Log::Write(LogType::Exception, std::string("a UI listener: ") + e.what());
      }
    }
  }

 private:
  struct Entry {
    std::function<void(Args...)> call;
    std::weak_ptr<bool> life;
    bool owned = false;
  };
  static bool Alive(const Entry& e) {
    if (!e.owned) return true;
    auto life = e.life.lock();
    return life && *life;
  }
  std::vector<Entry> _entries;
};

}  // namespace Engine
