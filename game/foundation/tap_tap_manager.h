#pragma once

#include <functional>
#include <string>

#include "engine/content/fields.h"
#include "framework/core/zorvek_manager.h"

namespace Engine {
class StorePlatform;
}

namespace Managers {

/// The game's only contact with the store platform's SDK: it sets up the bootstrap and the minors'
/// play-time compliance kit, starts the kit's check for a user, and turns the kit's passing answer (500)
/// into the call that enters the game.
class TapTapManager final : public Zorvek::Runtime::Core::ZorvekManager {
 public:
  static void Describe(Engine::Fields<TapTapManager>& fields) {
    fields.Add("clientId", &TapTapManager::clientId)
        .Add("clientToken", &TapTapManager::clientToken)
        .Add("serverUrl", &TapTapManager::serverUrl);
  }

  // What the publisher is given by the store platform; shipped empty, never logged.
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;

  /// Keeps the success callback, then initialises the SDK's bootstrap and the compliance kit.
  void Initialize(std::function<void()> onAntiAddictionSuccess);
  /// Asks the kit to check the user `objectId`; it answers later, on the frame loop.
  void StartupWithTapTap(const std::string& objectId);
  /// A check was started and the kit has not answered it yet.
  bool IsChecking() const { return _checking; }

 private:
  void InitBootstrap();
  void InitAntiAddiction();
  void AntiAddictionCallback(int code, const std::string& msg);
  Engine::StorePlatform& Platform() const;

  std::function<void()> _onAntiAddictionSuccess;
  bool _checking = false;
};

}  // namespace Managers
