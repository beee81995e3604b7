/*
 * Sets up a shooting range in the test world: posts that record hits, walls and edges as
 * obstacles, and one hero that serves as the source of the shots. Posts write what they receive
 * into the range's shared list of hits, so a test can compare name and damage in the order in
 * which the hits landed. Bullets are loosed directly through Fire, or by a character that was
 * given an action through Arm. The shooter is made on first need and made again after its world is
 * gone.
 */
#include "tests/game/characters/range.h"

#include <ostream>

#include "engine/content/asset_catalogue.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/characters/ai/player_ai.h"
#include "game/characters/bullets/bullet_manager.h"

namespace CharacterTests {
namespace {

// Fields set after a component was added take effect once it is refreshed.
void StaticBody(Engine::Entity& entity) {
  auto& body = entity.AddComponent<Engine::RigidBody>();
  body.bodyType = Engine::BodyType::Static;
  body.Refresh();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Hit& hit) { return out << hit.target << ":" << hit.damage; }

// A destroyed post hands out an empty reference, so whoever aims at it can tell that the target is
// gone.
Engine::Ref<Engine::Entity> Post::Obj() const {
  if (IsDestroyed()) return {};
  return Engine::Ref<Engine::Entity>(&GetEntity());
}

// A post has no health and only logs the ratio times the source's attack power: with the shooter's
// 10, a ratio of 0.5 is logged as 5. Without a log the hit is dropped.
void Post::TakeDamage(glm::vec3, glm::vec3, const std::shared_ptr<Characters::CharacterAttributes>& source,
                      float ratio) {
  if (log) log->push_back({GetEntity().Name(), ratio * source->AttackPower().Float()});
}

void Post::Imprisoned(glm::vec3, glm::vec3, float duration) { trapped.push_back(duration); }

Post& Range::AddPost(const std::string& name, glm::vec2 at, float radius) {
  Engine::Entity& entity = World().CreateEntity(name);
  entity.SetLayer(Tools::Helpers::LayerHelper::GetLayerBit(Tools::Helpers::LayerHelper::LayerEnemies));
  entity.SetPosition({at.x, at.y, 0});
  StaticBody(entity);
  auto& circle = entity.AddComponent<Engine::CircleCollider>();
  circle.radius = radius;
  circle.Refresh();
  Post& post = entity.AddComponent<Post>();
  // All posts share the range's list by pointer, which keeps hits on different posts in one
  // sequence.
  post.log = &hits;
  return post;
}

Engine::Entity& Range::AddWall(glm::vec2 center, glm::vec2 size) {
  Engine::Entity& entity = World().CreateEntity("Wall");
  entity.SetLayer(Tools::Helpers::LayerHelper::GetLayerBit(Tools::Helpers::LayerHelper::LayerObstacles));
  entity.SetPosition({center.x, center.y, 0});
  StaticBody(entity);
  auto& box = entity.AddComponent<Engine::BoxCollider>();
  box.size = size;
  box.Refresh();
  return entity;
}

Engine::Entity& Range::AddEdge(glm::vec2 from, glm::vec2 to) {
  Engine::Entity& entity = World().CreateEntity("Edge");
  entity.SetLayer(Tools::Helpers::LayerHelper::GetLayerBit(Tools::Helpers::LayerHelper::LayerObstacles));
  // The entity is given no position of its own, so the two end points go to the collider just as
  // they were passed.
  StaticBody(entity);
  auto& edge = entity.AddComponent<Engine::EdgeCollider>();
  edge.start = from;
  edge.end = to;
  edge.Refresh();
  return entity;
}

Characters::Character& Range::Shooter() {
  // A restart makes a new world: the shooter of the old one is gone with it.
  if (!_shooter) {
    // Stands at y = -20, apart from the targets, since Fire moves each bullet to its own starting
    // point.
    _shooter = Engine::Ref<Characters::Character>(&Spawn(kHero, {0, -20}));
    SetAttribute(*_shooter, Models::Enums::AttributeType::AttackPower, 10);
    // The range's shooter looses only what a test fires: its own auto-attack stays off.
    if (auto* autoAttack = _shooter->GetComponent<Characters::PlayerAI>()) autoAttack->SetEnabled(false);
  }
  return *_shooter;
}

Volley& Range::Arm(Characters::Character& c) {
  Volley& action = c.GetEntity().AddComponent<Volley>();
  // The layer value is used as it is here, whereas SetLayer above is given the result of
  // GetLayerBit.
  action.attackLayer = Tools::Helpers::LayerHelper::LayerEnemies;
  action.sampleBullet = Engine::AssetRef<Engine::Template>(kArrow);
  return action;
}

void Range::SetAttribute(Characters::Character& c, Models::Enums::AttributeType type, float value) {
  c.Attributes().Get(type).BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", value);
}

// Speed and range are set before the bullet is initialized, and it is moved to its starting point
// before Shoot sends it off. The first call also creates the shooter. Without layers of the
// caller's own, the range's are used.
Characters::Bullet& Range::Fire(const std::string& address, glm::vec2 from, float angle, float speed, float range,
                                const Characters::IBulletLayers* with) {
  Engine::Entity& entity = Catalogue().InstantiateNow(address, Characters::BulletManager::CurrentNode());
  auto& bullet = *entity.GetComponent<Characters::Bullet>();
  bullet.Args().Speed = speed;
  bullet.Args().Range = range;
  bullet.Initialize(Shooter(), with ? with : &layers);
  bullet.UpdatePosition({from.x, from.y, 0});
  bullet.Shoot(angle);
  return bullet;
}

std::vector<Characters::Bullet*> Range::BulletsInFlight() {
  std::vector<Characters::Bullet*> out;
  for (Characters::Bullet* bullet : World().FindAll<Characters::Bullet>()) {
    // The search can still turn up bullets already marked as destroyed, and these are left out.
    if (!bullet->IsDestroyed()) out.push_back(bullet);
  }
  return out;
}

}  // namespace CharacterTests
