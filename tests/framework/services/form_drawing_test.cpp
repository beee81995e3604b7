// Forms on screen: each form's own overlay canvas draws at the form's depth, whatever the order they opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/asset_catalogue.h"
#include "framework/core/zorvek_manager_factory.h"
#include "tests/framework/services/services_fixture.h"
#include "tests/support/ui_fixture.h"

namespace ServicesTests {
namespace {

using namespace Zorvek::Runtime::Managers;

class FormDrawing : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
    RegisterTypes();
    UseAssets(Engine::AssetCatalogue::SourceRoot() / "tests" / "framework" / "services" / "fixtures");
    auto& managers = World().CreateEntity("Managers");
    managers.AddComponent<EventManager>();
    managers.AddComponent<ResourceManager>();
    ui = &managers.AddComponent<UIManager>();
    RunFrames(1);
  }
  UIManager* ui = nullptr;
};

TEST_F(FormDrawing, AFormOfGreaterDepthStaysInFrontOfOneOpenedAfterIt) {
  ui->OpenForm("Assets/Forms/Seal");
  RunUntil([&] { return ui->FormCount() == 1; });
  ui->OpenForm("Assets/Forms/Leaf");
  RunUntil([&] { return ui->FormCount() == 2; });
  const Engine::Image frame = DrawFrame();
  frame.SavePng(std::filesystem::path(::testing::TempDir()) / "form_depths.png");

  // 540 x 960 shows the 1080-wide reference at half size: the seal spans x 45-345, the leaf 195-495.
  const glm::vec3 sealOnly{100, 480, 0}, overlap{270, 480, 0}, leafOnly{450, 480, 0};
  EXPECT_TRUE(Near(PixelAt(frame, sealOnly), kVermilion)) << testing::PrintToString(PixelAt(frame, sealOnly));
  EXPECT_TRUE(Near(PixelAt(frame, overlap), kVermilion)) << testing::PrintToString(PixelAt(frame, overlap));
  EXPECT_TRUE(Near(PixelAt(frame, leafOnly), kJade)) << testing::PrintToString(PixelAt(frame, leafOnly));

  // Brought to the same depth, the later one wins the overlap, until the seal is reopened on top.
  ui->Forms()[0]->SetDepth(10);
  const Engine::Image equal = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(equal, overlap), kJade)) << testing::PrintToString(PixelAt(equal, overlap));
  ui->ReopenForm(ui->Forms()[0]->FormId());
  const Engine::Image reopened = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(reopened, overlap), kVermilion)) << testing::PrintToString(PixelAt(reopened, overlap));
}

}  // namespace
}  // namespace ServicesTests
