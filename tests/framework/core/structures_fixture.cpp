/*
 * Sets up a world for the structure tests, with their component and row types registered and an
 * asset catalogue that builds sprites and tones from small text files. SetUp registers the types
 * first and then attaches the catalogue and its loaders, so a test can load content as soon as it
 * begins. A loader throws an error that names the address when a file does not hold what it
 * expects.
 */
#include "tests/framework/core/structures_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/content/table.h"
#include "engine/graphics/sprite_atlas.h"
#include "framework/core/register_types.h"

namespace StructureTests {

void StructuresFixture::SetUp() {
  WorldFixture::SetUp();
  Zorvek::Runtime::Core::RegisterTypes();
  auto& types = Engine::TypeCatalogue::Get();
  types.Register<Clickable>("StructureTests::Clickable");
  types.Register<DialogView>("StructureTests::DialogView");
  types.Register<StatueTable>("StructureTests::StatueTable");
  Engine::RowTypes::Register<ForgingRow>("ForgingRow");

  _catalogue = &UseAssets(Engine::AssetCatalogue::SourceRoot() / "tests" / "framework" / "core" / "fixtures");
  _catalogue->AddLoader<Engine::Sprite>([](const std::filesystem::path& file, std::string_view address) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(std::string(address) + ": no such file");
    std::stringstream text;
    text << in.rdbuf();
    const auto entries = Engine::ParseAtlasIndex(text.str(), address);
    // Only the first entry is used below, so a file with none or with several is refused.
    if (entries.size() != 1) throw std::runtime_error(std::string(address) + ": not one sprite");
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = entries[0].name;
    sprite->rect = entries[0].rect;
    sprite->pivot = entries[0].pivot;
    sprite->border = entries[0].border;
    return std::shared_ptr<const Engine::Sprite>(sprite);
  });
  _catalogue->AddLoader<Engine::AudioClip>([](const std::filesystem::path& file, std::string_view address) {
    std::ifstream in(file);
    std::string line;
    // Skips blank lines and # comments and stops at the first data line. A missing file or one
    // with comments only leaves nothing to parse as numbers, so it ends in the "not a tone" error.
    while (std::getline(in, line) && (line.empty() || line[0] == '#')) {
    }
    float frequency = 0;
    float seconds = 0;
    if (!(std::istringstream(line) >> frequency >> seconds) || frequency <= 0 || seconds <= 0) {
      throw std::runtime_error(std::string(address) + ": not a tone");
    }
    constexpr int kRate = 22050;
    // The fraction of a sample is cut off; 0.5 seconds give 11025 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // A sine wave at half of full volume. At 441 Hz one wave takes 22050 / 441 = 50 samples.
      samples[i] = 0.5f * std::sin(6.2831853f * frequency * static_cast<float>(i) / kRate);
    }
    return Engine::AudioClip::FromSamples(file.stem().string(), kRate, 1, std::move(samples));
  });
}

int StructuresFixture::LinesOf(const std::string& text) const {
  int count = 0;
  for (const Testing::LogLine& line : const_cast<StructuresFixture*>(this)->Logs().Lines()) {
    if (line.text == text) ++count;
  }
  return count;
}

}  // namespace StructureTests
