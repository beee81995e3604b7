/*
 * Reads small skeleton files from text and checks both the data they become and the errors they
 * cause. Good content is looked up by name to an index, which then leads into the lists of bones,
 * slots and events. Bad content yields no skeleton but a list of messages, each with the line at
 * fault, while asking loaded data for a name it lacks throws an error. The tests match parts of
 * messages, so a change of wording in the reader has to be made here too.
 */
#include "engine/animation/skeleton_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/content_error.h"
#include "tests/engine/animation/test_rig.h"

namespace {

using Testing::ReadRig;
using Testing::TestRig;

TEST(SkeletonFile, ReadsBonesSlotsSkinsAndAnimations) {
  auto rig = TestRig();
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->Bones().size(), 5u);
  // A bone stores its parent as an index into the same list, so two lookups by name can be
  // compared directly.
  EXPECT_EQ(rig->Bones()[rig->FindBone("Weapon_03")].parent, rig->FindBone("WeaponNode"));
  EXPECT_EQ(rig->Slots()[rig->FindSlot("Front")].bone, rig->FindBone("Arm"));
  ASSERT_TRUE(rig->FindSkin("Weapon/Sword"));
  EXPECT_TRUE(rig->FindSkin("Weapon/Sword")->Find(rig->FindSlot("Hand"), "Sword"));
  // A length is the authored one, or the last key's time.
  EXPECT_FLOAT_EQ(rig->AnimationDuration("strike"), 0.12f);
  EXPECT_FLOAT_EQ(rig->AnimationDuration("raise"), 1.0f);
  EXPECT_FLOAT_EQ(rig->AnimationDuration("nothing"), 0.0f);
  // Events are kept in time order whatever order they were written in.
  const auto& events = rig->Animation("strike").events;
  // An assertion rather than an expectation, since the lines below index up to the third event.
  // Each key holds an index into the skeleton's list of event names, not the name itself.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(rig->Events()[events[0].event], "Early");
  EXPECT_EQ(rig->Events()[events[2].event], "Late");
}

TEST(SkeletonFile, ANameTheCodeAsksForAndTheFileLacksIsAContentErrorNamingTheFile) {
  auto rig = TestRig();
  ASSERT_TRUE(rig);
  // Each text is the kind of thing asked for with its name in quotes, just as it must stand in the
  // message. It also serves as the trace label.
  const struct {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"animation \"fly\"", [&] { rig->Animation("fly"); }},
      {"bone \"Tail\"", [&] { rig->Bone("Tail"); }},
      {"slot \"Hat\"", [&] { rig->Slot("Hat"); }},
      {"skin \"skin/Crown\"", [&] { rig->Skin("skin/Crown"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.ask();
      // Reached only if the call returned. The failure is recorded without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const Engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("Assets/Test/Rig.skeleton.yaml"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(SkeletonFile, BadContentIsReportedWithItsFileAndLine) {
  const struct {
    const char* name;
    const char* text;
    const char* expected;  // part of the one message
  } cases[] = {
      {"no atlas", "bones: [{name: root}]\n", "Rig.skeleton.yaml:1: atlas: expected the address"},
      {"unknown field", "atlas: Assets/Test\nbones: [{name: root}]\nbonez: []\n",
       ":3: skeleton: expected one of the fields"},
      {"parent below",
       "atlas: Assets/Test\nbones:\n  - {name: root}\n  - {name: A, parent: B}\n  - {name: B, parent: root}\n",
       ":4: bones.parent: expected a bone listed above this one, found \"B\""},
      {"second root", "atlas: Assets/Test\nbones:\n  - {name: root}\n  - {name: A}\n",
       ":4: bones.parent: expected the parent of every bone but the first"},
      {"bad number", "atlas: Assets/Test\nbones:\n  - {name: root, x: wide}\n",
       ":3: bones.x: expected a number, found \"wide\""},
      {"slot on no bone", "atlas: Assets/Test\nbones: [{name: root}]\nslots:\n  - {name: S, bone: Hip}\n",
       ":4: slots.bone: expected a bone of the skeleton, found \"Hip\""},
      {"missing sprite",
       "atlas: Assets/Test\nbones: [{name: root}]\nslots: [{name: S, bone: root}]\nskins:\n  default:\n    S:\n"
       "      A: {sprite: Missing}\n",
       ":7: skins.default.S.A: expected a sprite of the atlas (Assets/Test/Missing.svg), found \"Missing\""},
      {"setup attachment in no skin",
       "atlas: Assets/Test\nbones: [{name: root}]\nslots:\n  - {name: S, bone: root, attachment: Hat}\n",
       ":4: slots.attachment: expected an attachment of the slot in a skin, found \"Hat\""},
      {"unknown event",
       "atlas: Assets/Test\nbones: [{name: root}]\nevents: [Attack]\nanimations:\n  a:\n    events:\n"
       "      - {time: 0.1, name: Atack}\n",
       ":7: animations.a.events.name: expected an event listed under events, found \"Atack\""},
      {"keys out of order",
       "atlas: Assets/Test\nbones: [{name: root}]\nanimations:\n  a:\n    bones:\n      root:\n        rotate:\n"
       "          - {time: 0.5, angle: 1}\n          - {time: 0.2, angle: 2}\n",
       ":9: animations.a.bones.root.rotate: expected keys in time order"},
      {"bad curve",
       "atlas: Assets/Test\nbones: [{name: root}]\nanimations:\n  a:\n    bones:\n      root:\n        scale:\n"
       "          - {time: 0, x: 1, y: 1, curve: bezier}\n",
       ":8: animations.a.bones.root.scale.curve: expected one of linear, stepped"},
      {"short duration",
       "atlas: Assets/Test\nbones: [{name: root}]\nevents: [E]\nanimations:\n  a:\n    duration: 0.1\n    events:\n"
       "      - {time: 0.2, name: E}\n",
       ":6: animations.a.duration: expected a length above 0 and not before the last key"},
      {"bad colour", "atlas: Assets/Test\nbones: [{name: root}]\nslots:\n  - {name: S, bone: root, color: red}\n",
       ":4: slots.color: expected a colour"},
      {"animation of an unknown slot",
       "atlas: Assets/Test\nbones: [{name: root}]\nanimations:\n  a:\n    slots:\n      Hat: {color: []}\n",
       ":6: animations.a.slots: expected a slot of the skeleton, found \"Hat\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::ContentErrors errors;
    EXPECT_FALSE(ReadRig(c.text, errors));
    // Exactly one message is allowed, so one mistake must not set off others that merely follow
    // from it. The assertion also guards the index below.
    ASSERT_EQ(errors.Size(), 1u) << (errors.Empty() ? "" : errors.Messages()[0]);
    EXPECT_NE(errors.Messages()[0].find(c.expected), std::string::npos) << errors.Messages()[0];
  }
}

TEST(SkeletonFile, EveryProblemOfAFileIsReportedInLineOrder) {
  Engine::ContentErrors errors;
  EXPECT_FALSE(
      ReadRig("atlas: Assets/Test\nbones:\n  - {name: root, y: high}\nslots:\n  - {name: S, bone: Hip}\n"
              "  - {name: T, bone: root, color: blue}\n",
              errors));
  ASSERT_EQ(errors.Size(), 3u);
  EXPECT_NE(errors.Messages()[0].find(":3:"), std::string::npos);
  EXPECT_NE(errors.Messages()[1].find(":5:"), std::string::npos);
  EXPECT_NE(errors.Messages()[2].find(":6:"), std::string::npos);
}

}  // namespace
