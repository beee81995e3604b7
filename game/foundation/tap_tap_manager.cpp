/*
 * Connects the game to the store platform's compliance check. Initialize stores the success
 * callback and sets up the platform, StartupWithTapTap starts a check, and the answer returns
 * through AntiAddictionCallback. It has to follow that order, since the answer handler is
 * registered during Initialize.
 */
#include "game/foundation/tap_tap_manager.h"

#include <stdexcept>

#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "engine/store/store_platform.h"
#include "framework/core/z_log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/game_entry.h"

namespace Managers {

void TapTapManager::Initialize(std::function<void()> onAntiAddictionSuccess) {
  // Stored before the kit is set up, so that an answer finds the callback in place.
  _onAntiAddictionSuccess = std::move(onAntiAddictionSuccess);
  InitBootstrap();
  InitAntiAddiction();
}

void TapTapManager::StartupWithTapTap(const std::string& objectId) {
  // Set before the call, so that an answer given during it would still end with the flag cleared.
  _checking = true;
  Platform().StartCompliance(objectId);
}

void TapTapManager::InitBootstrap() {
  Engine::StoreBootstrapConfig config;
  config.credentials = {clientId, clientToken, serverUrl};
  config.region = Engine::StoreRegion::China;
  config.complianceShowSwitchAccount = false;
  config.complianceUseStoreSignIn = true;
  Platform().InitBootstrap(config);
}

void TapTapManager::InitAntiAddiction() {
  Engine::ComplianceConfig config;
  config.gameId = clientId;
  config.useStoreSignIn = false;
  config.showSwitchAccount = false;
  config.region = Engine::StoreRegion::China;
  // The platform delivers answers on the frame loop; the manager may be gone by then.
  Engine::Ref<TapTapManager> self(this);
  Platform().InitCompliance(config, [self](int code, const std::string& msg) {
    if (auto* manager = Engine::Live(self)) manager->AntiAddictionCallback(code, msg);
  });
  auto settings =
      Zorvek::Runtime::Core::ZorvekManagerFactory::Require<Zorvek::Runtime::Managers::SettingsManager>("TapTapManager");
  Platform().SetComplianceTestEnvironment(settings->RuntimeEnv() == Zorvek::Runtime::Managers::RuntimeEnv::Development);
}

void TapTapManager::AntiAddictionCallback(int code, const std::string& msg) {
  // Any answer ends the check, also one that does not let the player in.
  _checking = false;
  if (code == Engine::ComplianceAnswer::kEnterGame) {
    Platform().NotifyEnteredGame();
    // An empty std::function would throw when called, so a missing callback is skipped. The
    // callback is kept, and a later passing answer runs it again.
    if (_onAntiAddictionSuccess) _onAntiAddictionSuccess();
  }
  Zorvek::Runtime::Core::ZLog::InfoFormat("AntiAddictionCallback: code={0}, msg={1}", code, msg);
}

// Looked up on each use, so no pointer to the platform is kept.
Engine::StorePlatform& TapTapManager::Platform() const {
  return Engine::DependOn(GetWorld().GetSystem<Engine::StorePlatform>(), "TapTapManager", "the store platform");
}

}  // namespace Managers
