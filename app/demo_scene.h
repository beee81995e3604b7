#pragma once

namespace Engine {
class World;
}

/// The scene the program boots into until the game's content loads its own: a few sprites, a line, a
/// mesh rebuilt each frame, Chinese text, and the game, interface and minimap cameras.
void LoadDemoScene(Engine::World& world);
