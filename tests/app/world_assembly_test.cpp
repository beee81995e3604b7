// The one assembly of a world: the same order of systems however a world is put together, and no system
// twice.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/input_script.h"
#include "tests/support/ui_fixture.h"
#include "world_assembly.h"

namespace {

class Assembly : public Testing::UiFixture {
 protected:
  /// The frame on which a tap at the button's centre, scripted from now, is taken.
  std::uint64_t FrameOfTheTap() {
    auto& canvas = AddCanvas();
    auto& button = AddButton(canvas.GetEntity(), "Button", {0, 0}, {400, 400});
    std::uint64_t tapped = 0;
    button.onClick.AddListener([&] { tapped = World().Time().FrameCount(); });
    RunFrames(1);
    const std::uint64_t from = World().Time().FrameCount();
    World().GetSystem<Engine::InputScript>()->Play("0 tap 540 960");
    EXPECT_TRUE(RunUntil([&] { return tapped != 0; }, 2));
    return tapped - from;
  }
};

TEST_F(Assembly, AWorldPutTogetherInPiecesTakesScriptedInputOnTheSameFrameAsOneAssembledAtOnce) {
  // In pieces: the renderer first (as a test that draws asks for it), the script and the interface later.
  // The script still runs before the renderer pumps the window's events.
  UseRenderer();
  UseUi();
  const std::uint64_t inPieces = FrameOfTheTap();

  // At once, as the program does.
  ResetWorld();
  WorldSystems whole = WorldSystems::Offscreen(MOXIA_BAKED_DIR, true);
  whole.inputScript.emplace();
  Assemble(std::move(whole));
  EXPECT_EQ(FrameOfTheTap(), inPieces);
}

TEST_F(Assembly, RefusesASystemTheWorldAlreadyHas) {
  UseUi();
  WorldSystems again;
  again.ui = true;
  EXPECT_THROW(Assemble(std::move(again)), std::logic_error);
}

}  // namespace
