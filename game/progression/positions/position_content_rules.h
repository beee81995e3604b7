#pragma once

namespace Managers {

/// Adds to the content checker the rules of the map points that keep a player from getting stuck: every
/// point of a scene is configured for that scene, point ids are not 0 and differ from enemy ids, a portal's
/// target is a configured point that lies outside every portal's trigger, and enemies and waypoints stand
/// on their level's navigation mesh.
void AddPositionContentRules();

}  // namespace Managers
