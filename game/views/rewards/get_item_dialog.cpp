/*
 * Shows gained items as a grid of cells and completes its handle when dismissed. Open and
 * OpenAsync pass the items as the form's data, which OnInit reads back once OnWake has found the
 * mask, the grid and the template cell. UpdateUI merges the items by id, clones one cell for each
 * merged entry and has FillCell write its frame, icon, name and amount.
 */
#include "game/views/rewards/get_item_dialog.h"

#include <algorithm>
#include <stdexcept>

#include "engine/graphics/renderer.h"
#include "engine/scene/entity.h"
#include "engine/scene/services.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/reference_collector.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/configs/item_proto_configs.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/items/extensions.h"

namespace Components {
namespace {

Zorvek::Runtime::Managers::UIManager& Forms() {
  return Engine::DependOn(Managers::GameEntry::UI(), "GetItemDialog", "UIManager");
}

}  // namespace

void GetItemDialog::Open(const std::vector<ItemPtr>& items) { Forms().OpenForm(PrefabPath, items); }

Zorvek::Runtime::Core::AsyncOpHandle<std::any> GetItemDialog::OpenAsync(const std::vector<ItemPtr>& items) {
  return Forms().OpenWaitForm(PrefabPath, items);
}

// Looks each item up by id among those already kept. For example, id 7 x2, id 9 x1 and id 7 x3
// become id 7 x5 and id 9 x1. Null entries are skipped, so UpdateUI can dereference what it gets.
std::vector<GetItemDialog::ItemPtr> GetItemDialog::GroupForDisplay(const std::vector<ItemPtr>& items) {
  std::vector<ItemPtr> shown;
  for (const ItemPtr& item : items) {
    if (!item) continue;
    auto same = std::find_if(shown.begin(), shown.end(), [&](const ItemPtr& each) { return each->Id() == item->Id(); });
    if (same == shown.end()) {
      // A clone, because the amounts are summed into it; adding to the caller's shared item would
      // change the real one.
      shown.push_back(item->Clone());
    } else {
      (*same)->SetAmount((*same)->Amount() + item->Amount());
    }
  }
  return shown;
}

void GetItemDialog::OnWake() {
  WaitForm::OnWake();
  auto* rc = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  if (!rc) return;
  _mask = rc->GetComponent<Engine::Button>("Mask");
  _content = rc->GetComponent<Engine::RectTransform>("Content");
  _itemCell = rc->GetSceneObject("ItemCell");
  // A tap anywhere outside the cells dismisses the dialog.
  if (_mask) _mask->onClick.AddListener(*this, [this] { CloseDlg(); });
}

void GetItemDialog::OnInit() {
  WaitForm::OnInit();
  // The cast needs exactly this vector type; with other data it gives nullptr and no cells are
  // made.
  if (const auto* items = std::any_cast<std::vector<ItemPtr>>(&Data())) UpdateUI(*items);
}

void GetItemDialog::UpdateUI(const std::vector<ItemPtr>& items) {
  _displayItems = GroupForDisplay(items);
  // With nothing to show, the dialog completes at once, so that whoever awaits the handle is not
  // kept waiting on an empty grid.
  if (_displayItems.empty()) {
    CloseDlg();
    return;
  }
  if (!_content || !_itemCell) return;
  // Sixteen cells leave the fitter as the prefab has it; the seventeenth turns it on.
  if (static_cast<int>(_displayItems.size()) > kCellsWithoutScrolling) {
    if (auto* fitter = _content->GetComponent<Engine::ContentSizeFitter>()) fitter->SetEnabled(true);
  }
  for (const ItemPtr& item : _displayItems) {
    Engine::Entity& cell = _itemCell->Clone(&_content->GetEntity());
    // Activated explicitly, so the clone shows even if the template cell is kept inactive.
    cell.SetActive(true);
    FillCell(cell, *item);
  }
}

std::shared_ptr<const Engine::Sprite> GetItemDialog::Drawable(std::shared_ptr<const Engine::Sprite> sprite) {
  // The design tables are read without a renderer, so their sprites name their art but hold no texture
  // yet; the renderer binds one where it is drawn.
  if (!sprite || sprite->texture) return sprite;
  auto* renderer = GetWorld().GetSystem<Engine::Renderer>();
  // Without a renderer the sprite is passed on as it is, still lacking its texture.
  return renderer ? renderer->GetSprite(sprite->address) : sprite;
}

void GetItemDialog::FillCell(Engine::Entity& cell, const Models::Item& item) {
  auto* rc = cell.GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  if (!rc) return;
  const Models::Configs::ItemProto* proto = item.Proto();
  if (auto* frame = rc->GetComponent<Engine::UiImage>("Frame")) {
    // An item without a prototype still gets a cell: the colour of the Invalid grade, an empty
    // name, its amount and the icon the template had.
    frame->color = Models::Extensions::GetItemColor(proto ? proto->grade : Models::ItemGrade::Invalid);
  }
  if (auto* icon = rc->GetComponent<Engine::UiImage>("Icon"); icon && proto) icon->sprite = Drawable(proto->icon);
  if (auto* name = rc->GetComponent<Engine::Text>("Name")) name->SetPlainText(proto ? proto->name : "");
  if (auto* amount = rc->GetComponent<Engine::Text>("Amount"))
    amount->SetPlainText("x" + std::to_string(item.Amount()));
}

}  // namespace Components
