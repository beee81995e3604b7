/*
 * Checks the map points placed in scenes against the position table. CheckPoints goes over the
 * table rows, then instantiates each scene template in the content world, where Walk collects its
 * points and portal areas, and last compares these with the configs and with each other. The
 * comparison waits until the scenes have been walked, because a portal may lead into another
 * scene. AddPositionContentRules registers this check along with two navigation mesh rules, for
 * enemies and for anchors.
 */
#include "game/progression/positions/position_content_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "engine/content/data_node.h"
#include "engine/content/template.h"
#include "engine/content/type_catalogue.h"
#include "engine/navigation/navigation_content_rule.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/levels/swarm.h"
#include "game/progression/positions/position_components.h"
#include "game/views/map/portal.h"

namespace Managers {
namespace {

/// A placed point as a scene file lays it out.
struct PlacedPoint {
  int id = 0;
  std::string scene;
  // The "file:line" that opens an error about this point.
  std::string where;
  glm::vec2 position{0.0f};
};

/// A portal's trigger, in world units.
struct PortalArea {
  std::string scene;
  std::string where;
  int targetPosId = 0;
  // Both corners equal the portal's own position when it has no box collider.
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

/// The file and line of the node's component of type T (of the node when the component has none).
template <typename T>
std::string Where(const Engine::TemplateNode& node, const std::string& file) {
  const Engine::DataNode* at = node.at;
  if (const auto* type = Engine::TypeCatalogue::Get().Find(typeid(T))) {
    for (const Engine::TemplateComponent& component : node.components) {
      if (component.type && component.type->IsA(*type) && component.at) at = component.at;
    }
  }
  if (at && at->file) return fmt::format("{}:{}", *at->file, at->line);
  return file + ":1";
}

// Goes down the entity tree and the template tree side by side: child i of the entity is taken to
// come from child i of the node, which is how a point found on the live object gets its line in
// the file. One entity can add several points, one for each kind of component it carries.
void Walk(Engine::Entity& entity, const Engine::TemplateNode& node, const std::string& scene,
          std::vector<PlacedPoint>& points, std::vector<PortalArea>& portals) {
  const std::string file = scene + ".yaml";
  const glm::vec2 at(entity.Position());
  auto add = [&](int id, glm::vec2 position, std::string where) {
    points.push_back({id, scene, std::move(where), position});
  };
  if (auto* anchor = entity.GetComponent<Components::Positions::Anchor>()) {
    add(anchor->id, at + glm::vec2(anchor->offset), Where<Components::Positions::Anchor>(node, file));
  }
  if (auto* trigger = entity.GetComponent<Components::Trigger>()) {
    add(trigger->id, at, Where<Components::Trigger>(node, file));
  }
  if (auto* position = entity.GetComponent<Components::Position>()) {
    add(position->id, at, Where<Components::Position>(node, file));
  }
  if (auto* swarm = entity.GetComponent<Components::Swarm>()) add(swarm->id, at, Where<Components::Swarm>(node, file));
  if (auto* portal = entity.GetComponent<Components::Portal>()) {
    PortalArea area{scene, Where<Components::Portal>(node, file), portal->targetPosId, at, at};
    if (auto* box = entity.GetComponent<Engine::BoxCollider>()) {
      // Example: a portal at (10, 4) with box offset (1, 0), size (2, 4) and scale (-2, 1) gets
      // centre (8, 4) and half size (2, 2), so its area runs from (6, 2) to (10, 6). Without abs
      // the mirrored scale would swap min and max.
      const glm::vec2 scale(entity.LossyScale());
      const glm::vec2 centre = at + box->offset * scale;
      const glm::vec2 half = glm::abs(box->size * scale) / 2.0f;
      area.min = centre - half;
      area.max = centre + half;
    }
    portals.push_back(area);
  }
  // Taking the smaller count keeps both indices in range if the two trees differ in length.
  const std::size_t count = std::min(entity.ChildCount(), node.children.size());
  for (std::size_t i = 0; i < count; ++i) Walk(entity.Child(i), node.children[i], scene, points, portals);
}

void CheckPoints(Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
  Models::Configs::SceneConfigs scenes;
  Models::Configs::PositionConfigs configs;
  Models::Configs::EnemyConfigs enemies;
  {
    ConfigTables tables;
    try {
      tables.Load(catalogue, "Assets/Configs");
    } catch (const Engine::ContentError&) {
      return;  // the files' own errors are already reported
    }
    // The three tables needed below are copied out, since `tables` ends with this block.
    scenes = tables.sceneConfigs;
    configs = tables.positionConfigs;
    enemies = tables.enemyConfigs;
  }
  const std::string tableAddress = ConfigTables::Address("Assets/Configs", "PositionConfigs");
  const std::string table = tableAddress + ".yaml";
  const auto& rows = catalogue.GetTable<Models::Configs::PositionConfig>(tableAddress);
  for (std::size_t i = 0; i < rows.Size(); ++i) {
    const auto& config = rows.Rows()[i];
    const Engine::DataNode& row = rows.RowNode(i);
    const Engine::DataNode* idNode = row.IsMap() ? row.Find("id") : nullptr;
    const Engine::DataNode& at = idNode ? *idNode : row;
    const std::string field = fmt::format("rows[{}].id", i);
    if (config.id == 0) errors.At(at, field, "a map point id other than 0", "0");
    if (enemies.Get(config.id)) {
      errors.At(at, field, "a map point id that no enemy has", fmt::format("the id of enemy {}", config.id));
    }
  }

  Engine::World& world = *catalogue.ContentWorld();
  std::vector<PlacedPoint> points;
  std::vector<PortalArea> portals;
  for (const std::string& address : catalogue.Addresses()) {
    if (!address.ends_with(".scene")) continue;
    std::shared_ptr<const Engine::Template> scene;
    try {
      scene = catalogue.GetTemplate(address);
    } catch (const Engine::ContentError&) {
      continue;  // reported where the files are checked
    }
    Engine::Entity& holder = world.CreateEntity("PointCheck");
    // Switched off before the scene is instantiated beneath it, so the copy hangs under an
    // inactive parent while it is walked.
    holder.SetActive(false);
    Engine::Entity& root = scene->Instantiate(world, &holder);
    Walk(root, scene->Root(), address, points, portals);
    // Walk has copied ids, strings and vectors and kept no entity, so the collected lists outlive
    // the scene.
    holder.Destroy();
    world.Frame();
  }

  std::map<int, const PlacedPoint*> byId;
  for (const PlacedPoint& point : points) {
    // emplace keeps the first point of an id: a later duplicate still gets the row and scene
    // checks below, but a portal's target resolves to the first placement. The pointers stay valid
    // because `points` no longer grows.
    byId.emplace(point.id, &point);
    const auto* config = configs.Get(point.id);
    const auto* scene = config ? config->SceneDataIn(scenes) : nullptr;
    if (!config) {
      errors.Add(fmt::format("{}: map point {}: expected a row of {}, found none", point.where, point.id, table));
    } else if (!scene || scene->path != point.scene) {
      errors.Add(fmt::format("{}: map point {}: expected its row's scene to be {}, found {}", point.where, point.id,
                             point.scene, scene ? scene->path : fmt::format("scene id {}", config->sceneId)));
    }
  }
  for (const PortalArea& portal : portals) {
    const auto found = byId.find(portal.targetPosId);
    if (found == byId.end()) {
      errors.Add(fmt::format("{}: Portal: expected a target placed in a scene, found point {} placed nowhere",
                             portal.where, portal.targetPosId));
      continue;
    }
    const PlacedPoint& target = *found->second;
    for (const PortalArea& other : portals) {
      if (other.scene != target.scene) continue;
      const glm::vec2 p = target.position;
      // The edge counts as inside: for an area from (6, 2) to (10, 6) a target at (10, 3) is an
      // error. The portal that leads to the target is tested too if it stands in the target's
      // scene, and each area hit gives its own error.
      if (p.x < other.min.x || p.x > other.max.x || p.y < other.min.y || p.y > other.max.y) continue;
      errors.Add(
          fmt::format("{}: Portal: expected its target {} outside every portal's trigger, found it at ({}, {}) "
                      "inside the portal of {}",
                      portal.where, portal.targetPosId, p.x, p.y, other.where));
    }
  }
}

}  // namespace

void AddPositionContentRules() {
  Engine::ContentChecker::AddRule(CheckPoints);
  auto& types = Engine::TypeCatalogue::Get();
  // Enemies are born where they can walk, and the hero arrives on waypoints it can walk from.
  if (const auto* character = types.Find(typeid(Characters::Character))) {
    Engine::NavigationContentRule::RequireOnMesh(*character, [](const Engine::Component& component) {
      const auto& c = static_cast<const Characters::Character&>(component);
      // An empty list names no place to check, so characters of other types are left out of the
      // rule.
      if (c.Type() != Characters::Character::Types::Enemy) return std::vector<glm::vec2>{};
      return std::vector<glm::vec2>{glm::vec2(c.GetEntity().Position())};
    });
  }
  if (const auto* anchor = types.Find(typeid(Components::Positions::Anchor))) {
    Engine::NavigationContentRule::RequireOnMesh(*anchor, [](const Engine::Component& component) {
      const auto& a = static_cast<const Components::Positions::Anchor&>(component);
      // The offset is added as in Anchor::OnWake, so the place checked is the place registered.
      return std::vector<glm::vec2>{glm::vec2(a.GetEntity().Position() + a.offset)};
    });
  }
}

}  // namespace Managers
