#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/characters/attacks/attack_action.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/i_bullet_layers.h"
#include "game/characters/combat/i_attack_target.h"
#include "game/characters/combat/i_attackable.h"
#include "game/foundation/tools/layer_helper.h"
#include "tests/game/characters/arena.h"

namespace CharacterTests {

inline constexpr const char* kArrow = "Assets/Arts/Characters/Prefabs/Bullets/Arrow.prefab";
inline constexpr const char* kForestWave = "Assets/Arts/Characters/Prefabs/Bullets/ForestWave.prefab";
inline constexpr const char* kVine = "Assets/Arts/Characters/Prefabs/Bullets/Vine.prefab";
inline constexpr const char* kWhirlingAxe = "Assets/Arts/Characters/Prefabs/Bullets/WhirlingAxe.prefab";
inline constexpr const char* kPoisonSpray = "Assets/Arts/Characters/Prefabs/Bullets/PoisonSpray.prefab";

/// One hit as a target felt it.
struct Hit {
  std::string target;
  /// The hit's multiplier times the attacker's attack power.
  float damage;
  bool operator==(const Hit&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Hit& hit);

/// A post of straw on the enemies' layer that writes down every hit and trap it takes, in order: what a
/// bullet sees of anything it may hit.
class Post final : public Zorvek::Runtime::Core::ZorvekBehaviour,
                   public Characters::IAttackable,
                   public Characters::IImprisonable,
                   public Characters::IAttackTarget {
 public:
  Engine::Ref<Engine::Entity> Obj() const override;
  glm::vec3 Position() const override { return GetEntity().Position(); }
  bool IsInvalid() const override { return IsDestroyed(); }
  void TakeDamage(glm::vec3 direction, glm::vec3 pos, const std::shared_ptr<Characters::CharacterAttributes>& source,
                  float ratio) override;
  void Imprisoned(glm::vec3 direction, glm::vec3 position, float duration) override;

  std::vector<Hit>* log = nullptr;
  std::vector<float> trapped;
};

/// What a test's bullets damage and what stops them.
struct Layers final : Characters::IBulletLayers {
  int attack = Tools::Helpers::LayerHelper::LayerEnemies;
  int impassable = Tools::Helpers::LayerHelper::LayerObstacles;
  int AttackLayer() const override { return attack; }
  int ImpassableLayer() const override { return impassable; }
};

/// The hero's shot: its attack animation to the end, volleys at the animation's "Attack" event.
class Volley final : public Characters::AttackAction {
 public:
  std::vector<Phase> GetWholeActions() override {
    return {[this] { return WaitActionEnd("main/0/attack", 0.5f); }};
  }
};

/// A shooting range on the arena: posts, walls of boxes and of single edges, the hero as the shooter, and
/// bullets fired from a chosen point.
class Range : public Arena {
 public:
  Post& AddPost(const std::string& name, glm::vec2 at, float radius = 0.3f);
  Engine::Entity& AddWall(glm::vec2 center, glm::vec2 size);
  Engine::Entity& AddEdge(glm::vec2 from, glm::vec2 to);
  Characters::Character& Shooter();
  /// A bullet of the template from `from` at `angle`, owned by the shooter.
  Characters::Bullet& Fire(const std::string& address, glm::vec2 from, float angle, float speed, float range,
                           const Characters::IBulletLayers* layers = nullptr);
  std::vector<Characters::Bullet*> BulletsInFlight();
  /// Gives the character a volley of arrows at the enemies; it takes part from the next frame.
  Volley& Arm(Characters::Character& c);
  void SetAttribute(Characters::Character& c, Models::Enums::AttributeType type, float value);

  std::vector<Hit> hits;
  Layers layers;

 private:
  Engine::Ref<Characters::Character> _shooter;
};

}  // namespace CharacterTests
