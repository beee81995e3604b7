// The toasts, the universal dialog and the loading view on the game's own templates, with the managers
// of the boot scene.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "engine/routines/routine.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "game/views/loading_view.h"
#include "game/views/toast.h"
#include "game/views/universal_dialog.h"
#include "tests/game/road_fixture.h"

namespace RoadTests {
namespace {

using Components::Toast;
using Components::ToastItem;
using Managers::GameEntry;

class Views : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameEntry::UI() && GameEntry::UI()->FormCount() == 1; }));
    GameEntry::UI()->ClearForms();
    RunFrames(1);
  }

  static std::vector<float> LaidOutY() {
    std::vector<float> ys;
    for (const auto& item : Toast::Instance()->Items()) {
      ys.push_back(item->GetComponent<Engine::RectTransform>()->AnchoredPosition().y);
    }
    return ys;
  }
  static int LiveToasts() { return static_cast<int>(Toast::Instance()->toastNode->Children().size()); }
};

TEST_F(Views, SixToastsInOneFramePushTheOldestOutAndStackTheRestDownwards) {
  for (int i = 1; i <= 6; ++i) Toast::Add("第" + std::to_string(i) + "条");
  ASSERT_EQ(Toast::Instance()->Items().size(), 5u);
  EXPECT_EQ(Toast::Instance()->Items().front()->textTip->text, "第2条");
  RunSeconds(0.05);
  EXPECT_EQ(LiveToasts(), 6);  // the pushed-out one still fades where it stands
  RunSeconds(0.3);
  EXPECT_EQ(LiveToasts(), 5);
  // Newest at -250, each older one its own height (110) and 20 lower.
  EXPECT_EQ(LaidOutY(), (std::vector<float>{-770, -640, -510, -380, -250}));
  DrawFrame().SavePng(std::filesystem::path(::testing::TempDir()) / "toasts.png");
}

TEST_F(Views, ToastsDismissThemselvesOnRealTimeWhileTheGameIsStopped) {
  World().Time().SetTimeScale(0);
  Toast::Add("铜钱不足");
  RunSeconds(1.0);
  Toast::Add("体力不足");
  RunSeconds(1.45);
  EXPECT_EQ(LiveToasts(), 2);
  RunSeconds(0.2);  // the first has shrunk and faded out by 2.5 s
  EXPECT_EQ(LiveToasts(), 1);
  EXPECT_EQ(Toast::Instance()->Items().front()->textTip->text, "体力不足");
  RunSeconds(1.5);
  EXPECT_EQ(LiveToasts(), 0);
  EXPECT_TRUE(Toast::Instance()->Items().empty());
}

Engine::Routine Ask(std::any data, std::shared_ptr<std::optional<bool>> answer) {
  auto handle = GameEntry::UI()->OpenWaitForm(Components::UniversalDialog::PrefabPath, std::move(data));
  co_await handle;
  // The dialog is closed before its caller resumes.
  if (GameEntry::UI()->FormCount() == 0) *answer = std::any_cast<bool>(handle.Result());
}

TEST_F(Views, TheUniversalDialogAnswersItsAwaitingCaller) {
  struct Case {
    const char* name;
    float x, y;
    bool answer;
  };
  // Reference points: confirm right, cancel left, the shade above the dialog.
  for (const Case& c :
       {Case{"confirm", 720, 1155, true}, Case{"cancel", 360, 1155, false}, Case{"mask", 540, 200, false}}) {
    SCOPED_TRACE(c.name);
    auto answer = std::make_shared<std::optional<bool>>();
    GameEntry::Current()->StartRoutine(Ask(Components::UniversalDialogData("要花10点体力打开宝箱吗？"), answer));
    ASSERT_TRUE(RunUntil([] { return GameEntry::UI()->FormCount() == 1; }));
    RunFrames(2);
    if (c.answer) DrawFrame().SavePng(std::filesystem::path(::testing::TempDir()) / "universal_dialog.png");
    Tap(c.x, c.y);
    RunFrames(2);
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(**answer, c.answer);
  }
}

TEST_F(Views, TheUniversalDialogTitlesAnEmptyTitleAsAHint) {
  Components::UniversalDialogData data("前往驿站？");
  data.title = "";
  GameEntry::UI()->OpenForm(Components::UniversalDialog::PrefabPath, data);
  ASSERT_TRUE(RunUntil([] { return GameEntry::UI()->FormCount() == 1; }));
  Engine::Entity& form = GameEntry::UI()->Forms()[0]->GetEntity();
  EXPECT_EQ(form.Find("Dialog/Title")->GetComponent<Engine::Text>()->text, "提示");
  EXPECT_EQ(form.Find("Dialog/Content")->GetComponent<Engine::Text>()->text, "前往驿站？");
}

TEST_F(Views, TheLoadingViewShowsATipAtOnceAndChangesItEveryThreeSecondsOfRealTime) {
  GameEntry::UI()->OpenForm("Assets/Arts/Components/Loading/LoadingView.prefab");
  ASSERT_TRUE(RunUntil([] { return GameEntry::UI()->FormCount() == 1; }));
  auto* view = dynamic_cast<Components::LoadingView*>(GameEntry::UI()->Forms()[0].Raw());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Tips().size(), 15u);
  const std::set<std::string> tips(view->Tips().begin(), view->Tips().end());
  EXPECT_TRUE(tips.contains(view->CurrentTip()));
  DrawFrame().SavePng(std::filesystem::path(::testing::TempDir()) / "loading_view.png");

  World().Time().SetTimeScale(0);
  std::set<std::string> seen{view->CurrentTip()};
  std::vector<int> changedAtFrame;
  std::string shown = view->CurrentTip();
  for (int frame = 0; frame < 60 * 30; ++frame) {
    RunFrames(1);
    if (view->CurrentTip() != shown) {
      shown = view->CurrentTip();
      changedAtFrame.push_back(frame);
      seen.insert(shown);
    }
  }
  // A change comes only on a three-second beat (a tip drawn twice in a row skips one).
  ASSERT_FALSE(changedAtFrame.empty());
  for (std::size_t i = 1; i < changedAtFrame.size(); ++i) {
    const int gap = changedAtFrame[i] - changedAtFrame[i - 1];
    EXPECT_LE(std::abs(gap - 180 * static_cast<int>(std::lround(gap / 180.0))), 1) << gap;
  }
  // Ten draws of fifteen tips, the same one allowed twice: more than one has shown.
  EXPECT_GT(seen.size(), 2u);
}

}  // namespace
}  // namespace RoadTests
