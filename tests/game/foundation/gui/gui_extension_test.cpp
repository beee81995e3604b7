// The interface helpers every screen uses: the click sound, clearing a list, the compact numbers.
#include "game/foundation/gui/gui_extension.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/platform/desktop_device.h"
#include "engine/ui/button.h"
#include "framework/services/audio_manager.h"
#include "framework/services/resource_manager.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using Managers::GUIExtension;
using Zorvek::Runtime::Managers::AudioManager;

// The two formatters differ in where shortening starts: a counter keeps its digits through 99999
// and turns to K at 100000, while an item count turns to K at 1000. The rest is cut off, not
// rounded, so 1999 shows as "1K" and 123456 as "123K". There is no larger unit, so 2000000 is
// "2000K", and small negatives such as -5 pass through as they are.
TEST(FormattedValues, CountersAndItemCountsShortenWithAK) {
  const struct {
    int value;
    const char* counter;
    const char* item;
  } cases[] = {{999, "999", "999"},         {1000, "1000", "1K"},     {1999, "1999", "1K"},
               {99999, "99999", "99K"},     {100000, "100K", "100K"}, {123456, "123K", "123K"},
               {2000000, "2000K", "2000K"}, {-5, "-5", "-5"},         {0, "0", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GUIExtension::FormattedValue(c.value), c.counter);
    EXPECT_EQ(GUIExtension::FormattedItemValue(c.value), c.item);
  }
}

class ListScreens : public Testing::WorldFixture {};

TEST_F(ListScreens, ClearingAListKeepsOnlyItsInactiveTemplateRow) {
  Engine::Entity& list = World().CreateEntity("List");
  Engine::Entity& sample = list.CreateChild("Sample");
  sample.CreateChild("Icon");
  // Being inactive is what marks this row as the template; the "Row" children stay active and are
  // the ones RemoveAllChildren has to take away.
  sample.SetActive(false);
  for (int i = 0; i < 3; ++i) list.CreateChild("Row").CreateChild("Label");
  GUIExtension::RemoveAllChildren(list);
  // The count is read only after a frame has run, so the test does not demand that the rows are
  // gone by the time the call returns.
  RunFrames(1);
  ASSERT_EQ(list.ChildCount(), 1u);
  EXPECT_EQ(&list.Child(0), &sample);
  EXPECT_EQ(sample.ChildCount(), 1u) << "what lies under the template stays too";
  EXPECT_FALSE(list.IsDestroyed());
}

/// A screen's button over the game's audio, with its configuration tables and the baked click.
class ClickSounds : public Testing::WorldFixture {
 protected:
  // Types are registered before the systems are assembled, and the settings, resource and configs
  // managers join the entity before the audio manager. The audio groups are filled in by hand
  // before Initialize.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
    WorldSystems systems;
    systems.audio.emplace().output = Engine::AudioEngineOptions::Output::Buffer;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    systems.bakedSounds = std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path();
    Assemble(std::move(systems));
    Engine::Entity& managers = World().CreateEntity("Managers");
    managers.AddComponent<Zorvek::Runtime::Managers::SettingsManager>();
    managers.AddComponent<Zorvek::Runtime::Managers::ResourceManager>();
    managers.AddComponent<Managers::ConfigsManager>();
    audio = &managers.AddComponent<AudioManager>();
    // The names are lookup keys: the tests fetch "UI_Sound" and "Sound" through GetAudioGroup and
    // use the result directly, so both groups must be present here under exactly these names.
    audio->audioGroups = {{"Music", false, 1, 2}, {"Sound", false, 1, 4}, {"UI_Sound", false, 1, 2}};
    audio->Initialize();
    button = &World().CreateEntity("Close").AddComponent<Engine::Button>();
  }
  // The device keeps its data under the temporary folder, so what one test stores does not reach
  // the next. The folder member is built together with the fixture, hence its path is usable
  // before SetUp runs.
  void ConfigureWorld(Engine::WorldOptions& options) override {
    Engine::DesktopDeviceOptions device;
    device.dataFolder = folder / "data";
    options.device = std::make_unique<Engine::DesktopDevice>(std::move(device));
  }
  /// The clips the interface group plays now.
  std::vector<std::string> PlayingOnTheInterfaceGroup() {
    std::vector<std::string> names;
    auto& group = *audio->GetAudioGroup("UI_Sound");
    for (int i = 0; i < group.AgentCount(); ++i) {
      // Both conditions are needed: the clip is tested before its name is read, so an agent
      // without one is skipped.
      if (group.Agent(i).IsPlaying() && group.Agent(i).Component().Clip()) {
        names.push_back(group.Agent(i).Component().Clip()->Name());
      }
    }
    return names;
  }

  Testing::TempFolder folder;
  AudioManager* audio = nullptr;
  Engine::Button* button = nullptr;
};

TEST_F(ClickSounds, AButtonWiredWithSoundPlaysTheClickThenItsAction) {
  int clicks = 0;
  std::vector<std::string> heardFirst;
  GUIExtension::AddListenerWithSfx(button->onClick, [&] {
    ++clicks;
    // The group is read inside the action itself. Read after Click returned, the list would hold
    // the click whichever of the two had come first.
    heardFirst = PlayingOnTheInterfaceGroup();
  });
  button->Click();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(heardFirst.size(), 1u) << "the click sounds before the action runs";
  EXPECT_NE(heardFirst[0].find("Click"), std::string::npos) << heardFirst[0];
}

TEST_F(ClickSounds, AButtonWithoutAnActionOnlyClicks) {
  int earlier = 0;
  button->onClick.AddListener([&] { ++earlier; });
  // A null action is allowed: the listener still plays the click and has nothing further to call.
  GUIExtension::AddListenerWithSfx(button->onClick, nullptr);
  button->Click();
  EXPECT_EQ(earlier, 1) << "earlier listeners stay";
  EXPECT_EQ(PlayingOnTheInterfaceGroup().size(), 1u);
  EXPECT_TRUE(audio->GetAudioGroup("Sound")->Agent(0).Component().Clip() == nullptr)
      << "only the interface group plays";
}

}  // namespace
