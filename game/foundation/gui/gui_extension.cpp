/*
 * Gives screens a click sound on their listeners, a way to empty a list, and short number texts.
 * The audio and config managers are looked up at each click, not when the listener is added, so a
 * listener may be added before they exist.
 */
#include "game/foundation/gui/gui_extension.h"

#include <vector>

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "framework/services/audio_manager.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"

namespace Managers {
namespace {

void PlayClick() {
  auto* audio = GameEntry::Audio();
  auto* configs = GameEntry::Configs();
  // A screen shown without the game's services (a tool, the content checker) clicks silently.
  if (!audio || !configs) return;
  std::shared_ptr<const Engine::AudioClip> clip;
  const std::string& address = configs->systemBasicConfig.sfxClick.Address();
  // Without a catalogue or an address the clip stays null and is passed on that way.
  if (auto* catalogue = audio->GetWorld().GetSystem<Engine::AssetCatalogue>(); catalogue && !address.empty()) {
    clip = catalogue->Get<Engine::AudioClip>(address);
  }
  Tools::AudioExtensions::PlayUISound(*audio, std::move(clip));
}

void CollectActive(Engine::Entity& entity, std::vector<Engine::Entity*>& out) {
  for (Engine::Entity* child : entity.Children()) {
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    out.push_back(child);
    CollectActive(*child, out);
  }
}

// Integer division drops the rest: 1999 with threshold 1000 gives "1K", and 99999 with threshold
// 100000 stays as it is. Negative values lie below either threshold and stay plain.
std::string Formatted(int value, int threshold) {
  if (value < threshold) return std::to_string(value);
  return std::to_string(value / 1000) + "K";
}

}  // namespace

void GUIExtension::AddListenerWithSfx(Engine::Listeners<>& onClick, std::function<void()> action) {
  onClick.AddListener([action = std::move(action)] {
    PlayClick();
    // Calling an empty std::function throws, hence the test.
    if (action) action();
  });
}

void GUIExtension::RemoveAllChildren(Engine::Entity& transform) {
  // Nothing is removed while the entity itself or a parent of it is inactive.
  if (!transform.ActiveInHierarchy()) return;
  // The descendants are gathered first, so no child list is being walked while entities are
  // destroyed.
  std::vector<Engine::Entity*> collected;
  CollectActive(transform, collected);
  for (Engine::Entity* entity : collected) entity->Destroy();
}

std::string GUIExtension::FormattedValue(int value) { return Formatted(value, 100000); }
std::string GUIExtension::FormattedItemValue(int value) { return Formatted(value, 1000); }

}  // namespace Managers
