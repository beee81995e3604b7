#pragma once

namespace Engine {

class Entity;

/// Copies an entity's tree under `parent` (or as a root of the active scene, at the original's world pose).
/// Components with authored fields are made anew and their fields copied, references into the tree pointing
/// into the copy; others are copy-constructed. After-load hooks run once all fields are set; the copy wakes
/// at the end of the call (or of the World::Build around it).
Entity& CloneTree(const Entity& original, Entity* parent);

}  // namespace Engine
