// The build's atlas baker: packs the rasterised SVGs of one art folder into one PNG and writes the index of
// named rectangles that the renderer reads. An SVG may carry data-pivot="x y" (fractions from the
// bottom-left corner) and data-border="left bottom right top" (nine-slice borders in pixels).
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite_atlas.h"

namespace {

constexpr int kPadding = 2;
constexpr int kMaxWidth = 2048;

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<float> Attribute(const std::string& svg, const std::string& name, std::size_t count) {
  std::smatch match;
  std::vector<float> values;
  if (!std::regex_search(svg, match, std::regex(name + "=\"([^\"]*)\""))) return values;
  std::istringstream numbers(match[1].str());
  float v;
  while (numbers >> v) values.push_back(v);
  if (values.size() != count) throw std::runtime_error(name + " needs " + std::to_string(count) + " numbers");
  return values;
}

// Repeats each sprite's edge pixels into its padding so that filtering at the edge never reads a neighbour.
void Extrude(Engine::Image& atlas, const Engine::RectInt& r) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    atlas.Set(r.x - 1, y, atlas.At(r.x, y));
    atlas.Set(r.x + r.width, y, atlas.At(r.x + r.width - 1, y));
  }
  for (int x = r.x - 1; x <= r.x + r.width; ++x) {
    atlas.Set(x, r.y - 1, atlas.At(x, r.y));
    atlas.Set(x, r.y + r.height, atlas.At(x, r.y + r.height - 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 3) % 2 != 0) {
    std::fprintf(stderr, "usage: bake_atlas OUT.png OUT.atlas SOURCE.svg PART.png [SOURCE.svg PART.png ...]\n");
    return 2;
  }
  try {
    std::vector<Engine::Image> parts;
    std::vector<glm::ivec2> sizes;
    std::vector<Engine::AtlasEntry> entries;
    for (int i = 3; i < argc; i += 2) {
      const std::string svgPath = argv[i];
      const std::string svg = ReadText(svgPath);
      Engine::AtlasEntry entry;
      entry.name = std::filesystem::path(svgPath).stem().string();
      if (auto pivot = Attribute(svg, "data-pivot", 2); !pivot.empty()) entry.pivot = {pivot[0], pivot[1]};
      if (auto border = Attribute(svg, "data-border", 4); !border.empty()) {
        entry.border = {border[0], border[1], border[2], border[3]};
      }
      parts.push_back(Engine::Image::LoadPng(argv[i + 1]));
      sizes.push_back({parts.back().Width(), parts.back().Height()});
      entries.push_back(entry);
    }
    glm::ivec2 size;
    const auto places = Engine::PackRects(sizes, kPadding, kMaxWidth, size);
    Engine::Image atlas(size.x, size.y);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      atlas.Blit(parts[i], places[i].x, places[i].y);
      Extrude(atlas, places[i]);
      entries[i].rect = places[i];
    }
    // Which slices are opaque or flat and what part shows, from the finished image (the extruded edges are what
    // filtering reads).
    for (auto& entry : entries) {
      entry.opaqueSlices = Engine::OpaqueSlices(atlas, entry.rect, entry.border);
      entry.shown = Engine::ShownPart(atlas, entry.rect);
      entry.flatMiddle = Engine::FlatMiddle(atlas, entry.rect, entry.border);
    }
    atlas.SavePng(argv[1]);
    std::ofstream index(argv[2]);
    index << Engine::WriteAtlasIndex(entries);
    if (!index) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bake_atlas: %s\n", e.what());
    return 1;
  }
  return 0;
}
