/*
 * Remembers the last avatar id, so repeating it neither logs again nor clears the picture. The id
 * is stored even when there is no image.
 */
#include "game/views/hud/player_avatar.h"

#include "framework/core/z_log.h"

namespace Components {

void PlayerAvatar::UpdateAvatar(const std::string& avatarId) {
  if (avatarId == _avatarId) return;
  _avatarId = avatarId;
  Zorvek::Runtime::Core::ZLog::Info("假装换上了头像 Avatars/Internal/avatar_" + avatarId);
  if (Engine::UiImage* image = imageAvatar.TryGet()) image->sprite = nullptr;
}

}  // namespace Components
