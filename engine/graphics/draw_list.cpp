#include "engine/graphics/draw_list.h"

#include <algorithm>

namespace Engine {

void DrawList::Reset() {
  _vertices.clear();
  _indices.clear();
  _commands.clear();
}

void DrawList::BeginPass(RectInt clip, const Color* clearColor) {
  _clip = clip;
  if (clearColor) {
    Command clear;
    clear.kind = Command::Kind::Clear;
    clear.clip = clip;
    clear.clearColor = Color32::From(*clearColor);
    _commands.push_back(clear);
  }
}

void DrawList::Use(const Texture* texture, int indexCount) {
  if (!_commands.empty()) {
    Command& last = _commands.back();
    if (last.kind == Command::Kind::Geometry && last.texture == texture && last.clip == _clip) {
      last.indexCount += indexCount;
      return;
    }
  }
  Command command;
  command.texture = texture;
  command.clip = _clip;
  command.firstIndex = static_cast<int>(_indices.size());
  command.indexCount = indexCount;
  _commands.push_back(command);
}

void DrawList::AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], Color32 color) {
  // A quad wholly off one side of the pass is left out: levels are larger than the view.
  const float left = static_cast<float>(_clip.x), right = static_cast<float>(_clip.x + _clip.width);
  const float top = static_cast<float>(_clip.y), bottom = static_cast<float>(_clip.y + _clip.height);
  auto all = [&](auto outside) { return outside(corners[0]) && outside(corners[1]) && outside(corners[2]) && outside(corners[3]); };
  if (all([&](glm::vec2 p) { return p.x < left; }) || all([&](glm::vec2 p) { return p.x > right; }) ||
      all([&](glm::vec2 p) { return p.y < top; }) || all([&](glm::vec2 p) { return p.y > bottom; })) {
    return;
  }
  Use(texture, 6);
  const int base = static_cast<int>(_vertices.size());
  for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], color, uv[i]});
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  for (int i : quad) _indices.push_back(base + i);
}

Vertex* DrawList::AddTriangles(const Texture* texture, int count, std::span<const int> indices) {
  const int base = static_cast<int>(_vertices.size());
  _vertices.resize(_vertices.size() + static_cast<std::size_t>(count));
  // A triangle naming a vertex that is not there is left out; the others still draw.
  auto valid = [&](std::size_t t) {
    for (std::size_t k = t; k < t + 3; ++k) {
      if (indices[k] < 0 || indices[k] >= count) return false;
    }
    return true;
  };
  int kept = 0;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) kept += valid(t) ? 3 : 0;
  if (kept == 0) return _vertices.data() + base;
  Use(texture, kept);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (valid(t)) _indices.insert(_indices.end(), {base + indices[t], base + indices[t + 1], base + indices[t + 2]});
  }
  return _vertices.data() + base;
}

int DrawList::BatchCount() const {
  return static_cast<int>(std::count_if(_commands.begin(), _commands.end(),
                                        [](const Command& c) { return c.kind == Command::Kind::Geometry; }));
}

}  // namespace Engine
