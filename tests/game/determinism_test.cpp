// Two runs of the road into the town from one seed, one fixed step, an empty data folder and the same
// taps leave the same world, down to every authored field.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/road_fixture.h"
#include "tests/support/world_snapshot.h"

namespace RoadTests {
namespace {

class Determinism : public RoadFixture {
 protected:
  void ConfigureWorld(Engine::WorldOptions& options) override {
    // Each run starts from a first run's empty data folder (the earlier world has closed its files).
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
    RoadFixture::ConfigureWorld(options);
  }

  Testing::WorldSnapshot RoadIntoTheTown(std::uint64_t seed) {
    ResetWorld(seed);
    AssembleProgram();
    BootToSignIn();
    Tap(kBoxX, kBoxY);
    Tap(kStartX, kStartY);
    EXPECT_TRUE(RunUntil(InTown, 10));
    RunSeconds(1);
    return Testing::WorldSnapshot(World());
  }
};

TEST_F(Determinism, TheRoadIntoTheTownTwiceFromOneSeedLeavesTheSameWorld) {
  const Testing::WorldSnapshot first = RoadIntoTheTown(7);
  const Testing::WorldSnapshot second = RoadIntoTheTown(7);
  EXPECT_NE(first.Text().find("scene Assets/Scenes/Parts/Part1/Main.scene (active)"), std::string::npos);
  EXPECT_EQ(first.Hash(), second.Hash()) << first.FirstDifference(second);
}

}  // namespace
}  // namespace RoadTests
