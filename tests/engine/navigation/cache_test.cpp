// A level's walkable area authored in its scene file: baked once, read from the cache on later loads, and
// baked again when a wall of the file moves.
#include <fstream>

#include <fmt/format.h>

#include "engine/content/asset_catalogue.h"
#include "engine/navigation/navigation_cache.h"
#include "tests/engine/navigation/walkways.h"

namespace Testing {
namespace {

/// A yard with one wall across its middle, open at one end; `{0}` is the wall's x.
constexpr const char* kYard = R"(# A yard: a wall from the south fence most of the way north.
name: Yard
children:
  - name: Walkable
    components:
      NavigationSurface: {{size: [10, 10], agents: [{{id: 0, radius: 0.25}}]}}
  - name: Wall
    layer: 6
    position: [{0}, -1]
    components:
      BoxCollider: {{size: [0.5, 8]}}
)";

class CachedYard : public Walkways {
 protected:
  void WriteYard(float wallX) {
    std::filesystem::create_directories(_assets.Path() / "Assets/Scenes");
    std::ofstream(_assets / "Assets/Scenes/Yard.scene.yaml") << fmt::format(kYard, wallX);
  }
  /// Loads the yard in a new world (the catalogue reads a file once) and asks for a path across it.
  Engine::NavigationPath LoadAndWalk() {
    Again();
    UseAssets(_assets.Path()).LoadSceneNow("Assets/Scenes/Yard.scene");
    return Navigation().CalculatePath({-4, -4}, {4, -4});
  }
  std::vector<std::filesystem::path> CachedFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CacheFolder())) files.push_back(entry.path());
    return files;
  }
  TempFolder _assets;
};

TEST_F(CachedYard, AnUnchangedLevelIsBakedOnceAndReadFromTheCacheAfter) {
  WriteYard(0);
  const auto first = LoadAndWalk();
  ASSERT_EQ(first.status, Engine::PathStatus::Complete);
  EXPECT_EQ(Navigation().BakeCount(), 1);
  EXPECT_EQ(Navigation().CacheHitCount(), 0);
  EXPECT_EQ(CachedFiles().size(), 1u);

  const auto second = LoadAndWalk();
  EXPECT_EQ(Navigation().BakeCount(), 0);
  EXPECT_EQ(Navigation().CacheHitCount(), 1);
  EXPECT_EQ(second.corners, first.corners);
}

TEST_F(CachedYard, AWallMovedInTheFileChangesThePathAtTheNextLoad) {
  WriteYard(0);
  const auto before = LoadAndWalk();
  ASSERT_EQ(before.status, Engine::PathStatus::Complete);
  // Round the north end of the wall at x = 0.
  ASSERT_GE(before.corners.size(), 3u);
  EXPECT_NEAR(before.corners[1].x, -0.5f, 0.1f);

  WriteYard(2);
  const auto after = LoadAndWalk();
  EXPECT_EQ(Navigation().BakeCount(), 1) << "baked again";
  ASSERT_EQ(after.status, Engine::PathStatus::Complete);
  ASSERT_GE(after.corners.size(), 3u);
  EXPECT_NEAR(after.corners[1].x, 1.5f, 0.1f);
  EXPECT_EQ(CachedFiles().size(), 2u);
}

TEST_F(CachedYard, ADamagedCacheFileIsBakedAgainAndRewritten) {
  WriteYard(0);
  const auto first = LoadAndWalk();
  const auto files = CachedFiles();
  ASSERT_EQ(files.size(), 1u);
  const auto size = std::filesystem::file_size(files[0]);
  for (auto damage : {size / 2, size - 1}) {
    SCOPED_TRACE(damage);
    std::filesystem::resize_file(files[0], damage);
    const auto again = LoadAndWalk();
    EXPECT_EQ(Navigation().BakeCount(), 1);
    EXPECT_EQ(again.corners, first.corners);
    EXPECT_EQ(std::filesystem::file_size(files[0]), size);
  }
  // The same length with a byte changed in the mesh.
  {
    std::fstream file(files[0], std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(size - 8));
    file.put('\x7f');
  }
  LoadAndWalk();
  EXPECT_EQ(Navigation().BakeCount(), 1);
}

}  // namespace
}  // namespace Testing
