/*
 * Flies an orb to the hero's avatar in the header and credits its experience on arrival. Set
 * stores the amount and the start position before it starts Fly, which reads both. Fly bends the
 * path through a random control point and asks TargetPoint for the goal again at each step.
 */
#include "game/views/items/exp_item.h"

#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/scene/entity.h"
#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/core/character.h"
#include "game/foundation/cameras/camera_manager.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/progression/games/game_manager.h"
#include "game/views/hud_widgets.h"
#include "game/views/items/hop_path.h"

namespace Components {

void ExpItem::Set(int exp, glm::vec3 pos) {
  _exp = exp;
  GetEntity().SetPosition(pos);
  StartRoutine(Fly(Engine::Ref<ExpItem>(this)));
}

glm::vec3 ExpItem::TargetPoint() const {
  auto game = Managers::GameManager::Current();
  Characters::Character* hero = Engine::IsLive(game) ? game->Player() : nullptr;
  // Used when the header, the camera or the avatar's canvas or rect is lacking. With no live hero
  // either, it is the orb's own position, so the orb has nowhere to go but still finishes its
  // flight.
  const glm::vec3 fallback = hero ? hero->GetEntity().Position() : GetEntity().Position();
  auto gui = Managers::GUIManager::Current();
  auto cameras = Managers::CameraManager::Current();
  TopUI* header = Engine::IsLive(gui) ? gui->TopUI() : nullptr;
  Engine::Camera* camera = Engine::IsLive(cameras) ? cameras->CameraGame() : nullptr;
  if (!header || !camera) return fallback;
  Engine::Entity& avatar = header->AvatarTrans();
  auto* canvas = avatar.GetComponentInParent<Engine::Canvas>();
  auto* rect = avatar.GetComponent<Engine::RectTransform>();
  if (!canvas || !rect) return fallback;
  // The avatar's middle in window pixels (y down), then the world point the game's camera shows there.
  const Engine::Rect area = rect->GetRect();
  const glm::vec2 pixel = canvas->ElementToPixels(avatar)({area.x + area.width / 2, area.y + area.height / 2});
  // The y is flipped because the camera counts from the bottom: on a screen 1080 high, pixel y 100
  // becomes 980.
  const glm::vec3 world = camera->ScreenToWorldPoint({pixel.x, camera->ScreenSize().y - pixel.y, 0.0f});
  return {world.x, world.y, 0.0f};
}

Engine::Routine ExpItem::Fly(Engine::Ref<ExpItem> self) {
  Engine::Ref<Engine::Entity> body(&self->GetEntity());
  const glm::vec3 start = body->Position();
  // The control point lies nine tenths of the way along and up to 0.6 of the distance to either
  // side: for a target 10 units off, 9 units along and at most 6 aside.
  const glm::vec2 control = HopPath::PointBeside(glm::vec2(start), glm::vec2(self->TargetPoint()), 0.9f,
                                                 self->GetWorld().GetRandom().Range(-0.6f, 0.6f));
  // The avatar may move (the camera follows the hero): its point is read at every step.
  co_await HopPath::Hop(body, control, [self] { return self->TargetPoint(); }, kFlightSeconds);
  // Credited after the hop, not at the start; if the session is no longer live, the experience is
  // dropped and the orb is still removed.
  if (auto game = Managers::GameManager::Current(); Engine::IsLive(game)) game->AddExp(self->_exp);
  body->Destroy();
}

}  // namespace Components
