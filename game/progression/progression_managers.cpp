#include "game/progression/progression_managers.h"

#include <stdexcept>

#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/settings_manager.h"

namespace Managers {
namespace {

Zorvek::Runtime::Managers::SettingsManager& Settings(const char* who) {
  auto settings = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<Zorvek::Runtime::Managers::SettingsManager>();
  if (!settings) throw std::runtime_error(std::string(who) + " depends on SettingsManager");
  return *settings;
}

}  // namespace

void QuestManager::Initialize() {
  _saved = Settings("QuestManager").Get<std::string>(kSaveKey, "");
  ++_initializeCount;
}

}  // namespace Managers
