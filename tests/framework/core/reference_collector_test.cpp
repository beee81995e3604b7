// The view binder: its key table rebuilt on load and on clone, the objects and assets it resolves, and the
// one error line of each miss.
#include "framework/core/reference_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/graphics/sprite.h"
#include "tests/framework/core/structures_fixture.h"

namespace StructureTests {
namespace {

using Engine::Entity;
using Engine::LogType;
using Zorvek::Runtime::Core::ReferenceCollector;
using Zorvek::Runtime::Core::ReferenceCollectorData;
using Zorvek::Runtime::Core::ReferenceCollectorDataComparer;

constexpr const char* kDialog = "Assets/Views/ConfirmDialog.prefab";

class Binder : public StructuresFixture {
 protected:
  // Throws when the component is absent, so callers can use the reference without a check and the
  // failure names the entity's path.
  ReferenceCollector& CollectorOf(Entity& entity) {
    auto* collector = entity.GetComponent<ReferenceCollector>();
    if (!collector) throw std::runtime_error("no binder on " + entity.Path());
    return *collector;
  }
  // Builds the exact text of the error line. It holds the entity's name, not its path.
  static std::string Miss(const Entity& entity, const std::string& key) {
    return "ReferenceCollector on " + entity.Name() + " cannot find component named " + key;
  }
};

TEST_F(Binder, EachCloneBindsItsOwnChildrenBeforeItsViewWakes) {
  Entity& dialog = Catalogue().InstantiateNow(kDialog);
  std::vector<Entity*> dialogs{&dialog};
  // The clones are taken from a dialog that is already bound, so a table copied as it stands would
  // still point to the first dialog's children.
  for (int i = 0; i < 3; ++i) dialogs.push_back(&dialog.Clone());
  for (Entity* made : dialogs) {
    SCOPED_TRACE(made->Path());
    Entity* button = made->Find("Panel/ConfirmBtn");
    ASSERT_NE(button, nullptr);
    ReferenceCollector& collector = CollectorOf(*made);
    // The lookup by key is compared with a search by path inside the same dialog, which fails if a
    // clone resolves to the button of another one.
    EXPECT_EQ(collector.GetSceneObject("ConfirmBtn"), button);
    EXPECT_EQ(collector.GetComponent<Clickable>("ConfirmBtn"), button->GetComponent<Clickable>());
    EXPECT_EQ(collector.GetComponent<Clickable>("ConfirmBtn")->label, "OK");
    // The view bound its fields when it woke, from its own table.
    auto* view = made->GetComponent<DialogView>();
    EXPECT_EQ(view->confirm, button->GetComponent<Clickable>());
    EXPECT_EQ(view->mask, made->Find("Mask"));
  }
  // Four dialogs, four different buttons.
  for (std::size_t i = 1; i < dialogs.size(); ++i) {
    EXPECT_NE(CollectorOf(*dialogs[i]).GetSceneObject("ConfirmBtn"),
              CollectorOf(*dialogs[0]).GetSceneObject("ConfirmBtn"));
  }
}

TEST_F(Binder, TheFirstEntryOfAKeyWins) {
  Entity& dialog = Catalogue().InstantiateNow(kDialog);
  ReferenceCollector& collector = CollectorOf(dialog);
  EXPECT_EQ(collector.GetSceneObject("Mask"), dialog.Find("Mask"));
  // The list keeps all six entries, but two of them share a key, so the table built from it holds
  // five. Code that reads data directly therefore sees an entry that no lookup returns.
  EXPECT_EQ(collector.data.size(), 6u);
  EXPECT_EQ(collector.Count(), 5u);
  // The clone's table is built again from its own entries, and the same entry has to win there,
  // now resolving to the clone's child.
  Entity& clone = dialog.Clone();
  EXPECT_EQ(CollectorOf(clone).GetSceneObject("Mask"), clone.Find("Mask"));
}

TEST_F(Binder, ASpriteAndASoundClipResolveThroughTheCatalogue) {
  Entity& dialog = Catalogue().InstantiateNow(kDialog);
  Entity& clone = dialog.Clone();
  for (Entity* made : {&dialog, &clone}) {
    ReferenceCollector& collector = CollectorOf(*made);
    std::shared_ptr<const Engine::Sprite> icon = collector.GetObject<Engine::Sprite>("Icon");
    ASSERT_NE(icon, nullptr);
    // The key belongs to the entry and need not match the asset: "Icon" leads to a sprite named
    // "Confirm".
    EXPECT_EQ(icon->name, "Confirm");
    EXPECT_EQ(icon->rect.width, 96);
    std::shared_ptr<const Engine::AudioClip> click = collector.GetObject<Engine::AudioClip>("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_GT(click->Length(), 0.0f);
    // Assets are shared: the clone's entry names the same one.
    EXPECT_EQ(collector.GetObject<Engine::Sprite>("Icon"), CollectorOf(dialog).GetObject<Engine::Sprite>("Icon"));
  }
  // GetObject serves entities too and gives the same child that the path search finds, so a caller
  // need not use GetSceneObject for them.
  EXPECT_EQ(CollectorOf(dialog).GetObject<Entity>("Title"), dialog.Find("Title"));
}

TEST_F(Binder, EachMissWritesItsErrorLineOnceAndGivesNothing) {
  // Inside this test the struct hides the fixture's function of the same name, so the expected
  // line is put together by hand below.
  struct Miss {
    const char* name;
    // Wraps each lookup in a bool, because the lookups return different types: plain pointers for
    // components and entities, shared pointers for assets.
    std::function<bool(ReferenceCollector&)> gaveNothing;
    std::string key;
  };
  const std::vector<Miss> cases = {
      {"an absent key", [](ReferenceCollector& c) { return c.GetComponent<Clickable>("Cancel") == nullptr; }, "Cancel"},
      {"an entity without the asked component",
       [](ReferenceCollector& c) { return c.GetComponent<Clickable>("Mask") == nullptr; }, "Mask"},
      {"an entity asked as a sprite", [](ReferenceCollector& c) { return !c.GetObject<Engine::Sprite>("ConfirmBtn"); },
       "ConfirmBtn"},
      {"an asset asked as an entity", [](ReferenceCollector& c) { return c.GetSceneObject("Icon") == nullptr; },
       "Icon"},
      {"a sprite asked as a sound clip", [](ReferenceCollector& c) { return !c.GetObject<Engine::AudioClip>("Icon"); },
       "Icon"},
      {"an absent key asked as an asset", [](ReferenceCollector& c) { return !c.GetObject<Engine::Sprite>("Logo"); },
       "Logo"},
  };
  Entity& dialog = Catalogue().InstantiateNow(kDialog);
  for (const Miss& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = "ReferenceCollector on ConfirmDialog cannot find component named " + c.key;
    // Two cases miss on the key "Icon" and write the same text, so the second one starts at 1 and
    // has to reach 2. A fixed count of 1 would fail there.
    const int before = LinesOf(line);
    ExpectLog(LogType::Error, line);
    EXPECT_TRUE(c.gaveNothing(CollectorOf(dialog)));
    EXPECT_EQ(LinesOf(line), before + 1);
    // LinesOf is given only the text, so the type is checked apart. Reading the last line also
    // shows that nothing was logged after the error.
    ASSERT_EQ(Logs().Lines().back().type, LogType::Error);
  }
}

TEST_F(Binder, ADestroyedEntityIsAMissFromTheMomentItIsDestroyed) {
  Entity& dialog = Catalogue().InstantiateNow(kDialog);
  ReferenceCollector& collector = CollectorOf(dialog);
  const std::string line = Miss(dialog, "Title");
  // The entry for the key stays in the collector's list, so the lookup itself has to notice that
  // its entity is destroyed, even before a frame has run.
  dialog.Find("Title")->Destroy();
  ExpectLog(LogType::Error, line);
  EXPECT_EQ(collector.GetSceneObject("Title"), nullptr);
  EXPECT_EQ(LinesOf(line), 1);
  RunFrames(1);  // now gone for good
  ExpectLog(LogType::Error, line);
  // The second miss goes through GetObject, so both ways to an entity are covered, and the count
  // of 2 shows that a repeated miss is logged again.
  EXPECT_EQ(collector.GetObject<Entity>("Title"), nullptr);
  EXPECT_EQ(LinesOf(line), 2);
}

TEST_F(Binder, ACollectorMadeInCodeBindsOnceItsTableIsRebuilt) {
  Entity& view = World().CreateEntity("Hud");
  Entity& heart = view.CreateChild("Heart");
  auto& collector = view.AddComponent<ReferenceCollector>();
  // Assigning the list does not touch the lookup table, so the first lookup misses although the
  // entry is there. Code that fills data by hand has to call OnAfterDeserialize before it looks
  // anything up.
  collector.data = {ReferenceCollectorData("Heart", Engine::Ref<Entity>(heart))};
  ExpectLog(LogType::Error, Miss(view, "Heart"));
  EXPECT_EQ(collector.GetSceneObject("Heart"), nullptr);
  collector.OnAfterDeserialize();
  EXPECT_EQ(collector.GetSceneObject("Heart"), &heart);
}

TEST(ReferenceCollectorDataComparer, OrdersKeysDescendingByteByByte) {
  const ReferenceCollectorDataComparer comparer;
  struct Case {
    const char* a;
    const char* b;
    // The order is reversed: -1 means that a has the greater key and goes first. For "Mask" and
    // "ConfirmBtn", 'M' is 77 and 'C' is 67, so the result is -1. An empty key goes last.
    int order;
  };
  const std::vector<Case> cases = {
      {"Mask", "ConfirmBtn", -1}, {"ConfirmBtn", "Mask", 1},
      {"Mask", "Mask", 0},        {"mask", "Mask", -1},  // lower case sorts after upper case
      {"Mask", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const ReferenceCollectorData a(c.a, Engine::Ref<Entity>()), b(c.b, Engine::Ref<Entity>());
    EXPECT_EQ(comparer.Compare(&a, &b), c.order);
  }
  const ReferenceCollectorData empty("", Engine::Ref<Entity>());
  // A missing entry compares equal to one with an empty key, in either argument order, so the
  // comparer accepts null pointers.
  EXPECT_EQ(comparer.Compare(nullptr, &empty), 0);
  EXPECT_EQ(comparer.Compare(nullptr, &empty), comparer.Compare(&empty, nullptr));
  std::vector<ReferenceCollectorData> entries{
      {"A", Engine::Ref<Entity>()}, {"C", Engine::Ref<Entity>()}, {"B", Engine::Ref<Entity>()}};
  // Here the comparer is called as a less-than predicate, so it has to agree with Compare: C comes
  // first and A last.
  std::sort(entries.begin(), entries.end(), comparer);
  EXPECT_EQ(entries[0].Key() + entries[1].Key() + entries[2].Key(), "CBA");
}

}  // namespace
}  // namespace StructureTests
