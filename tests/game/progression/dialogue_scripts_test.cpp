// The game's dialogue scripts under Assets/Dialogue/: they load against the game's commands and
// variables, and the forest's waypoint and statue play as a player would meet them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/content/asset_catalogue.h"
#include "engine/dialogue/library.h"
#include "engine/dialogue/runner.h"
#include "game/progression/dialogue_vocabulary.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::Dialogue::Argument;
using Strings = std::vector<std::string>;

// Plays the game's own scripts against a view that records instead of drawing. Set-up gives each
// command in the game's table a handler that writes to the view's journal, loads the library with
// those commands and the declared variables, and connects library and view to a runner. A test
// then sets variables, starts a node and compares the journal, where lines, options and commands
// stand in the order they happened. Commands that wait suspend the script on this routine until
// the test clears the flag.
Engine::Routine WaitForScreen(const bool* open) {
  co_await Engine::Until([open] { return !*open; });
}

/// The game's scripts with the game's command table, each command writing itself into the view's journal;
/// a waiting command holds the script until the test closes its screen.
class GameDialogue : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto variables = std::make_shared<Engine::Dialogue::Variables>();
    Game::DeclareDialogueVariables(*variables);
    auto commands = std::make_shared<Engine::Dialogue::Commands>();
    for (const auto& signature : Game::DialogueCommandSignatures()) {
      // Copied because the handlers keep the name long after this loop has moved on.
      const std::string name = signature.name;
      auto record = [this, name](const std::vector<Argument>& arguments) {
        std::string entry = "@" + name;
        for (const Argument& a : arguments)
          entry += " " + std::visit([](const auto& v) { return fmt::format("{}", v); }, a);
        // The view does not exist yet while the handlers are made. It is read through the fixture
        // when a command runs, after set-up has assigned it.
        view->journal.push_back(entry);
      };
      if (signature.waiting) {
        commands->AddWaiting(name, signature.parameters, [this, record](const std::vector<Argument>& arguments) {
          record(arguments);
          // Set before the wait is created; with the flag still false the wait would be over as
          // soon as it was checked.
          screenOpen = true;
          return WaitForScreen(&screenOpen);
        });
      } else {
        commands->AddImmediate(name, signature.parameters, record);
      }
    }
    Engine::Dialogue::LoadReport report;
    const auto root = Engine::AssetCatalogue::SourceRoot();
    library = Engine::Dialogue::Library::Load(Engine::Dialogue::Library::ReadScripts(root, report), commands, variables,
                                              report);
    // Warnings fail the test like errors, and both are listed before the library is checked, so
    // the reasons show even when loading gave none.
    for (const auto& error : report.errors) ADD_FAILURE() << error;
    for (const auto& warning : report.warnings) ADD_FAILURE() << warning;
    ASSERT_TRUE(library);
    Engine::Entity& entity = World().CreateEntity("Dialogue");
    view = &entity.AddComponent<Testing::RecordingPresenter>();
    runner = &entity.AddComponent<Engine::Dialogue::Runner>();
    runner->SetLibrary(library);
    runner->SetPresenter(*view);
    // Lines pass without a call to Continue, so a dialogue runs on by itself to its next choice,
    // waiting command or end.
    view->continueAtOnce = true;
    Vars().Set("$nickname", "阿九");
  }
  Engine::Dialogue::Variables& Vars() { return library->GetVariables(); }

  std::shared_ptr<const Engine::Dialogue::Library> library;
  Engine::Dialogue::Runner* runner = nullptr;
  Testing::RecordingPresenter* view = nullptr;
  bool screenOpen = false;
};

TEST_F(GameDialogue, TheForestWaypointOpensTheMapAtItsAnchor) {
  for (bool unlocked : {false, true}) {
    view->journal.clear();
    Vars().Set("$is_unlock", unlocked);
    Vars().Set("$anchor_id", 3002);
    ASSERT_TRUE(runner->StartDialogue("Forest.Waypoint"));
    ASSERT_EQ(view->journal.size(), 4u);
    EXPECT_EQ(view->journal[1], "@block");
    EXPECT_EQ(view->journal[3], "@open_map 3002");
    // Only the start of the line is compared, by finding it at position 0, so the rest of the text
    // may be reworded.
    EXPECT_EQ(view->journal[2].find(unlocked ? "line 驿卒 | 驿卒: 阿九，林中驿道已通" : "line 驿卒 | 驿卒: 这片林子"),
              0u)
        << view->journal[2];
    RunFrames(2);
    EXPECT_TRUE(runner->IsDialogueRunning()) << "the map holds the dialogue";
    screenOpen = false;
    // The wait looks at the flag once a frame, so closing the screen takes effect on the next one.
    RunFrames(1);
    EXPECT_FALSE(runner->IsDialogueRunning());
  }
}

TEST_F(GameDialogue, TheStatueTakesAnOfferingOnlyFromAPurseThatHoldsIt) {
  // The price is 40 in each row. A purse of 100 pays and gets the blessing, 10 is too little and 0
  // is empty; the last two get different replies, and no coins are taken.
  const struct {
    double outcome;
    double coins;
    Strings tail;  // what follows the greeting and the choice
  } cases[] = {
      {1,
       100,
       {"@get_coins -40", "@block", "line *当——* 铜磬一响，石像的双目似有青光流转。", "@respect_success",
        "@respect_completed", "complete"}},
      {1,
       10,
       {"@block", "line 庙祝 | 庙祝: 心诚则灵，可这几文钱，还不够一炷香。", "@block",
        "line 庙祝 | 庙祝: 林深路滑，施主保重。", "complete"}},
      {1,
       0,
       {"@block", "line 庙祝 | 庙祝: 施主囊中空空，先去山下挣些盘缠吧。", "@block",
        "line 庙祝 | 庙祝: 林深路滑，施主保重。", "complete"}},
  };
  // Takes the first option, the offering, as soon as the choice appears.
  view->chooseAtOnce = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    view->journal.clear();
    Vars().Set("$statue_dialogue", c.outcome);
    Vars().Set("$need_coins", 40);
    Vars().Set("$coins", c.coins);
    ASSERT_TRUE(runner->StartDialogue("Forest.Statue"));
    // The greeting holds the nickname from set-up and the price from $need_coins, so it also
    // checks that variables reach the text.
    Strings expected = {"started", "@block",
                        "line 庙祝 | 庙祝: 这位阿九，山中龙神最是灵验。供奉40文香火钱，或得神明眷顾。",
                        "options 供奉香火 / 问问石像的来历 / 离开"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(view->journal, expected);
  }
}

TEST_F(GameDialogue, AnExhaustedStatueSaysNothingAndTheLegendLeadsBack) {
  Vars().Set("$statue_dialogue", 0);
  ASSERT_TRUE(runner->StartDialogue("Forest.Statue"));
  EXPECT_EQ(view->journal, (Strings{"started", "@block", "line 石像前的香灰早已冷透，四下只有风过竹林。", "complete"}));

  view->journal.clear();
  // From here the test steps by hand, and each answer is followed by a frame in which the runner
  // moves on.
  view->continueAtOnce = false;
  Vars().Set("$statue_dialogue", 1);
  Vars().Set("$need_coins", 40);
  ASSERT_TRUE(runner->StartDialogue("Forest.Statue"));
  view->Continue();
  RunFrames(1);
  // The second option, which asks about the statue's origin. The legend takes two lines, hence the
  // two calls to Continue before the options return.
  view->Choose(1);
  RunFrames(1);
  EXPECT_EQ(view->journal.back().find("line 庙祝 | 庙祝: 相传那年大旱"), 0u);
  view->Continue();
  RunFrames(1);
  view->Continue();
  RunFrames(1);
  ASSERT_EQ(view->journal.back(), "options 供奉香火 / 问问石像的来历 / 离开")
      << "the legend jumps back to the offering";
  // The third option leaves, which ends the dialogue.
  view->Choose(2);
  RunFrames(1);
  EXPECT_EQ(view->journal.back(), "complete");
  EXPECT_FALSE(runner->IsDialogueRunning());
}

}  // namespace
