// Two runs of the demo form's script from one seed leave the same world, down to every authored field.
#include <gtest/gtest.h>

#include "demo_form.h"
#include "engine/content/asset_catalogue.h"
#include "engine/ui/input_script.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/world_snapshot.h"

namespace {

// Holds the whole scripted run in one helper, so both runs go through exactly the same steps.
class DemoDeterminism : public Testing::UiFixture {
 protected:
  Testing::WorldSnapshot ScriptedStretch(std::uint64_t seed) {
    // Each run starts by resetting the world with the seed, so the second does not build on the
    // first.
    ResetWorld(seed);
    UseUi();
    auto& assets = UseAssets();
    assets.LoadSceneNow("Assets/Scenes/Demo.scene");
    assets.InstantiateNow("Assets/Arts/DemoUI/Prefabs/DemoForm.prefab");
    Play(Engine::InputScript::ReadFile(Engine::AssetCatalogue::SourceRoot() / "docs/input/demo_form.input"));
    RunSeconds(7);
    return Testing::WorldSnapshot(World());
  }
};

TEST_F(DemoDeterminism, TheDemoScriptTwiceFromOneSeedLeavesTheSameWorld) {
  const Testing::WorldSnapshot first = ScriptedStretch(5);
  const Testing::WorldSnapshot second = ScriptedStretch(5);
  // Looks at the world left by the second run. This and the name check below keep two equally
  // empty worlds from passing as a match.
  ASSERT_NE(World().FindFirst<Demo::DemoForm>(), nullptr);
  EXPECT_NE(first.Text().find("墨侠客"), std::string::npos) << "the typed name is part of the world";
  EXPECT_EQ(first.Hash(), second.Hash()) << first.FirstDifference(second);
}

}  // namespace
