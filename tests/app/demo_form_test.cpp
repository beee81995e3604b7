// The UI demo form loads from Assets/ and answers the same script the program plays with --input.
#include "demo_form.h"

#include <gtest/gtest.h>

#include "engine/content/asset_catalogue.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_script.h"
#include "tests/support/ui_fixture.h"
#include "world_assembly.h"

namespace {

class DemoFormAtSizes : public Testing::UiFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The window size is set before the prefab is instantiated, so the form comes up at the size
    // under test. FindFirst may leave the pointer null, which is why the test asserts it before
    // the first use.
    UseUi(GetParam().x, GetParam().y);
    UseAssets();
    World().GetSystem<Engine::AssetCatalogue>()->InstantiateNow("Assets/Arts/DemoUI/Prefabs/DemoForm.prefab");
    form = World().FindFirst<Demo::DemoForm>();
  }
  Demo::DemoForm* form = nullptr;
};

TEST_P(DemoFormAtSizes, ATapOnACellStaysWithItABesideItReachesTheDialogAndChineseFillsTheField) {
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->list->GetEntity().ChildCount(), 41u);  // the hidden template and its 40 clones
  Play(Engine::InputScript::ReadFile(Engine::AssetCatalogue::SourceRoot() / "docs/input/demo_form.input"));
  // The waits add up from Play, so the checks fall at 0.6, 1.0 and 7.0 s. First the cell has taken
  // its tap and the dialog none; then the tap beside it adds one dialog tap and leaves cell 2
  // chosen.
  RunSeconds(0.6);
  EXPECT_EQ(form->ChosenCell(), 2);
  EXPECT_EQ(form->DialogTaps(), 0);
  RunSeconds(0.4);
  EXPECT_EQ(form->ChosenCell(), 2);
  EXPECT_EQ(form->DialogTaps(), 1);
  RunSeconds(6);
  EXPECT_GT(form->ChosenCell(), 10);
  EXPECT_TRUE(form->toggle->IsOn());
  EXPECT_EQ(form->field->GetText(), "墨侠客");
  EXPECT_EQ(form->status->text, "按了确定：墨侠客");
  EXPECT_EQ(form->DialogTaps(), 1);
}

// Both screens are 9 by 16 and differ only in scale, and one script must give the same results on
// both.
INSTANTIATE_TEST_SUITE_P(Screens, DemoFormAtSizes, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1440, 2560)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
