#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/async_op_handle.h"
#include "framework/services/form.h"
#include "game/foundation/items/item.h"

namespace Engine {
class Button;
class Entity;
class RectTransform;
struct Sprite;
}  // namespace Engine

namespace Components {

/// The reward dialog: the items just gained, one cell per id with the amounts summed, until the player
/// taps anywhere. Opened by the inventory when items are added with the dialog flag.
class GetItemDialog final : public Zorvek::Runtime::Managers::WaitForm {
 public:
  using ItemPtr = std::shared_ptr<Models::Item>;

  static constexpr const char* PrefabPath = "Assets/Arts/Components/Dialog/GetItemDialog.prefab";
  /// More cells than this and the grid grows and scrolls.
  static constexpr int kCellsWithoutScrolling = 16;

  /// Opens the dialog without waiting for it.
  static void Open(const std::vector<ItemPtr>& items);
  /// Opens the dialog through a handle that completes, with no result, once it is dismissed.
  static Zorvek::Runtime::Core::AsyncOpHandle<std::any> OpenAsync(const std::vector<ItemPtr>& items);
  /// One item per id, in the order of first appearance: a copy of the first with the amounts summed.
  static std::vector<ItemPtr> GroupForDisplay(const std::vector<ItemPtr>& items);

  void CloseDlg() { SetResult(std::any()); }
  /// What the cells show.
  const std::vector<ItemPtr>& DisplayItems() const { return _displayItems; }

 protected:
  void OnWake() override;
  void OnInit() override;

 private:
  void UpdateUI(const std::vector<ItemPtr>& items);
  void FillCell(Engine::Entity& cell, const Models::Item& item);
  std::shared_ptr<const Engine::Sprite> Drawable(std::shared_ptr<const Engine::Sprite> sprite);

  Engine::Ref<Engine::Button> _mask;
  Engine::Ref<Engine::RectTransform> _content;
  Engine::Ref<Engine::Entity> _itemCell;
  std::vector<ItemPtr> _displayItems;
};

}  // namespace Components
