#include "game/progression/progression_types.h"

#include "engine/content/type_catalogue.h"
#include "framework/core/zorvek_manager.h"
#include "game/progression/progression_managers.h"

namespace Game {

void RegisterProgressionTypes() {
  using Zorvek::Runtime::Core::ZorvekManager;
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<Managers::PlayerManager, ZorvekManager>("Managers::PlayerManager");
  catalogue.Register<Managers::DialogueManager, ZorvekManager>("Managers::DialogueManager");
  catalogue.Register<Managers::QuestManager, ZorvekManager>("Managers::QuestManager");
  catalogue.Register<Managers::PositionManager, ZorvekManager>("Managers::PositionManager");
}

}  // namespace Game
