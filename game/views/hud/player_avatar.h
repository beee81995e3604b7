#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// The holder of the player's avatar picture. Avatars are not loaded anywhere yet: a new id is logged and
/// the picture cleared.
class PlayerAvatar final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<PlayerAvatar>& fields) { fields.Add("imageAvatar", &PlayerAvatar::imageAvatar); }

  void UpdateAvatar(const std::string& avatarId);
  const std::string& AvatarId() const { return _avatarId; }

  Engine::Ref<Engine::UiImage> imageAvatar;

 private:
  std::string _avatarId;
};

}  // namespace Components
