/*
 * Reads the saved quest progress from the settings service, required under the caller's name; a
 * repeated Initialize replaces the stored text with a fresh read and raises the count.
 */
#include "game/progression/progression_managers.h"

#include <stdexcept>

#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/settings_manager.h"

namespace Managers {
namespace {

Zorvek::Runtime::Managers::SettingsManager& Settings(const char* who) {
  return *Zorvek::Runtime::Core::ZorvekManagerFactory::Require<Zorvek::Runtime::Managers::SettingsManager>(who);
}

}  // namespace

void QuestManager::Initialize() {
  _saved = Settings("QuestManager").Get<std::string>(kSaveKey, "");
  ++_initializeCount;
}

}  // namespace Managers
