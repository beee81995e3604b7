/*
 * Flattens a world into text that can be compared, hashed or searched for its first differing
 * line. Scenes, roots and children are written in the order the world returns them, so a change of
 * order alone makes two snapshots differ.
 */
#include "tests/support/world_snapshot.h"

#include <fmt/format.h>

#include <sstream>
#include <vector>

#include "engine/content/content_writer.h"
#include "engine/content/yaml_document.h"
#include "engine/scene/scene.h"

namespace Testing {
namespace {

void Describe(const Engine::Entity& entity, std::string& out) {
  const glm::vec3 at = entity.Position();
  // fmt prints a float with the fewest digits that read back to the same value, so even a tiny
  // drift in position shows.
  out += fmt::format("{} active={} at=({}, {}, {})\n", entity.Path(), entity.ActiveSelf(), at.x, at.y, at.z);
  for (const Engine::Entity* child : entity.Children()) Describe(*child, out);
}

}  // namespace

WorldSnapshot::WorldSnapshot(const Engine::World& world) {
  for (Engine::Scene* scene : world.Scenes()) {
    const std::vector<Engine::Entity*> roots = scene->Roots();
    _text += fmt::format("scene {}{}\n", scene->Name(), scene == &world.ActiveScene() ? " (active)" : "");
    for (const Engine::Entity* root : roots) Describe(*root, _text);
    _text += Engine::EmitYaml(Engine::ContentWriter::WriteScene(scene->Name(), roots));
    _text += "\n";
  }
}

std::uint64_t WorldSnapshot::Hash() const {
  std::uint64_t hash = 14695981039346656037ull;
  // Taken as unsigned char, since a signed one would sign-extend bytes above 127 and flip the
  // hash's upper bits. The multiplication wraps modulo 2^64.
  for (const unsigned char c : _text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string WorldSnapshot::FirstDifference(const WorldSnapshot& other) const {
  std::istringstream mine(_text), theirs(other._text);
  std::string a, b;
  for (int line = 1;; ++line) {
    const bool moreMine = static_cast<bool>(std::getline(mine, a));
    const bool moreTheirs = static_cast<bool>(std::getline(theirs, b));
    if (!moreMine && !moreTheirs) return {};
    if (!moreMine) a = "(the end)";
    if (!moreTheirs) b = "(the end)";
    if (a != b || !moreMine || !moreTheirs) return fmt::format("line {}: '{}' against '{}'", line, a, b);
  }
}

}  // namespace Testing
