/*
 * Runs a chest from the hero's approach to the payout. Waking finds the button and hides it, and
 * the trigger callbacks show and hide it as the hero comes and goes. A tap leads through
 * RequestOpen to the routine Open, which asks, takes the energy, turns the stored piles into items
 * for the player and destroys the chest. Set has to supply the piles before that, since a chest
 * without them has nothing to give.
 */
#include "game/views/items/boss_chest.h"

#include <any>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_catalogue.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "framework/core/reference_collector.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/items/item_factory.h"
#include "game/progression/player/player_manager.h"
#include "game/views/other_objects.h"
#include "game/views/toast.h"
#include "game/views/universal_dialog.h"

namespace Components {

void BossChest::OnWake() {
  auto* rc = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  // Without a collector _btn stays empty; the trigger callbacks test for that and do nothing.
  if (!rc) return;
  _btn = Engine::Ref<Engine::Button>(rc->GetComponent<Engine::Button>("Btn"));
  if (Engine::Button* btn = _btn.TryGet()) {
    btn->onClick.AddListener(*this, [this] { RequestOpen(); });
    btn->GetEntity().SetActive(false);
  }
}

void BossChest::Set(glm::vec3 pos, std::vector<BonusData> bonusDatas) {
  _bonusDatas = std::move(bonusDatas);
  GetEntity().SetPosition(pos);
}

void BossChest::OnTriggerEnter(Engine::Collider& other) {
  if (!other.GetEntity().CompareTag("Player")) return;
  if (Engine::Button* btn = _btn.TryGet()) btn->GetEntity().SetActive(true);
}

void BossChest::OnTriggerExit(Engine::Collider& other) {
  if (!other.GetEntity().CompareTag("Player")) return;
  if (Engine::Button* btn = _btn.TryGet()) btn->GetEntity().SetActive(false);
}

void BossChest::RequestOpen() {
  // One question at a time: a second tap while it is asked would spend the energy twice.
  if (_asking) return;
  StartRoutine(Open(Engine::Ref<BossChest>(this)));
}

Engine::Routine BossChest::Open(Engine::Ref<BossChest> self) {
  self->_asking = true;
  auto& forms = Engine::DependOn(Managers::GameEntry::UI(), "BossChest", "UIManager");
  auto answer = forms.OpenWaitForm(UniversalDialog::PrefabPath, UniversalDialogData("是否消耗20体力打开宝箱？"));
  co_await answer;
  // Cleared before the answer is looked at, so a refusal or a lack of energy leaves a chest that
  // can be asked again.
  self->_asking = false;
  const std::any result = answer.Result();
  // The pointer form of any_cast gives nullptr for an empty result or another type, so a dialog
  // that ends without a bool counts as a no.
  const bool* yes = std::any_cast<bool>(&result);
  if (!yes || !*yes) co_return;
  auto& player = Engine::DependOn(Managers::GameEntry::Player(), "BossChest", "PlayerManager");
  // The energy is taken before items are created; when it falls short, the piles stay as they
  // were.
  if (!player.ConsumeEnergy(kEnergyCost)) {
    Toast::Add("体力不足");
    co_return;
  }
  std::vector<std::shared_ptr<Models::Item>> items;
  for (const BonusData& pile : self->_bonusDatas) {
    for (auto& item : Models::ItemFactory::CreateItems(pile.ItemProtoId, pile.Amount)) items.push_back(std::move(item));
  }
  player.AddItems(items, true, false);
  if (auto* rc = self->GetComponent<Zorvek::Runtime::Core::ReferenceCollector>()) {
    auto* audio = Managers::GameEntry::Audio();
    if (auto clip = rc->GetObject<Engine::AudioClip>("OpenChest"); clip && audio)
      Tools::AudioExtensions::PlaySound(*audio, clip);
  }
  if (auto* catalogue = self->GetWorld().GetSystem<Engine::AssetCatalogue>()) {
    Engine::Entity& smoke = catalogue->InstantiateNow(kSmokePath, OtherObjects::Node());
    smoke.SetPosition(self->GetEntity().Position());
  }
  // Comes last because the sound, the world and the smoke's position are all reached through the
  // chest.
  self->GetEntity().Destroy();
}

}  // namespace Components
