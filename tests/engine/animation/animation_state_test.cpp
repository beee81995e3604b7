/*
 * Drives skeletons through the real frame loop and checks what their tracks report, what pose they
 * hold and how time reaches them. A test spawns a rig whose recorder turns each notice into a
 * string, sets an animation, runs a known number of frames and compares the strings, bones or
 * slots with values worked out from the clip. Spawning also makes the new rig's recorder the
 * current one, so the recorded notices are those of the latest skeleton. Changing the frame time
 * rebuilds the world, so it has to come before the spawn.
 */
#include "engine/animation/animation_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/skeleton_animation.h"
#include "engine/content/content_error.h"
#include "engine/scene/world.h"
#include "tests/engine/animation/test_rig.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::AnimationNotice;
using Engine::SkeletonAnimation;

/// Writes down every notice of the skeleton on its entity as "Event:Early", "Complete:strike"...
class Recorder final : public Engine::Component {
 public:
  std::vector<std::string> notices;
  void Listen(SkeletonAnimation& skeleton) {
    // The kinds outside this switch leave no record. The event name is read only for the Event
    // kind; the other three are told apart by the name of their entry.
    skeleton.AddListener(*this, [this](const AnimationNotice& n) {
      switch (n.kind) {
        case AnimationNotice::Kind::Event:
          notices.push_back("Event:" + *n.event);
          break;
        case AnimationNotice::Kind::Complete:
          notices.push_back("Complete:" + n.entry.Name());
          break;
        case AnimationNotice::Kind::Interrupt:
          notices.push_back("Interrupt:" + n.entry.Name());
          break;
        case AnimationNotice::Kind::End:
          notices.push_back("End:" + n.entry.Name());
          break;
      }
    });
  }
};

/// A skeleton on the real frame loop, at a chosen frame time.
class Skeletons : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    UseAnimation();
  }
  void ConfigureWorld(Engine::WorldOptions& options) override { options.fixedDeltaTime = _step; }
  // The step is stored before the reset because ConfigureWorld reads it when a world is
  // configured. The reset leaves a world that needs its animation system again, and the recorder
  // pointer belongs to the old world until the next Spawn replaces it.
  void UseStep(double step) {
    _step = step;
    ResetWorld();
    UseAnimation();
  }
  SkeletonAnimation& Spawn() {
    auto& entity = World().CreateEntity("Rig");
    auto& skeleton = entity.AddComponent<SkeletonAnimation>();
    skeleton.SetSkeletonData(Testing::TestRig());
    _recorder = &entity.AddComponent<Recorder>();
    // Listening starts before any animation is set, so the record holds the skeleton's notices
    // from the first one on. It also puts the recorder ahead of listeners that a test adds later.
    _recorder->Listen(skeleton);
    return skeleton;
  }
  std::vector<std::string>& Notices() { return _recorder->notices; }

  double _step = kFrame;
  Recorder* _recorder = nullptr;
};

const std::vector<std::string> kStrikeInFull = {"Event:Early", "Event:Middle", "Event:Late", "Complete:strike"};

TEST_F(Skeletons, EveryEventOfAOneShotFiresOnceInOrderBeforeItsCompletion) {
  // Events at 10 %, 50 % and 100 % of a 0.12 s clip; at time scale 4 one 0.1 s frame crosses all of it.
  for (double step : {1.0 / 60.0, 0.1}) {
    // The advance per frame runs from 1/120 s (a 1/60 s frame at scale 0.5) to 0.4 s (a 0.1 s
    // frame at scale 4). The first needs two frames to reach the event at 0.012 s; the second
    // passes the clip's whole 0.12 s in one, and the list of notices must not differ.
    for (float scale : {0.5f, 1.0f, 4.0f}) {
      SCOPED_TRACE(testing::Message() << "frame " << step << " s, time scale " << scale);
      UseStep(step);
      auto& skeleton = Spawn();
      skeleton.SetTimeScale(scale);
      auto entry = skeleton.SetAnimation(0, "strike", false);
      ASSERT_TRUE(RunUntil([&] { return entry.IsComplete(); }, 5));
      EXPECT_EQ(Notices(), kStrikeInFull);
      RunFrames(30);
      EXPECT_EQ(Notices(), kStrikeInFull) << "a one-shot sends nothing once complete";
    }
  }
}

TEST_F(Skeletons, NoEventOfAnInterruptedEntryFiresAfterTheInterruptingSetAnimation) {
  for (double step : {1.0 / 60.0, 0.1}) {
    for (float scale : {0.5f, 1.0f, 4.0f}) {
      SCOPED_TRACE(testing::Message() << "frame " << step << " s, time scale " << scale);
      UseStep(step);
      auto& skeleton = Spawn();
      skeleton.SetTimeScale(scale);
      auto strike = skeleton.SetAnimation(0, "strike", false);
      // Stops at the first frame that sent anything, which is a different place in the clip for
      // each pair. At 1/60 s and scale 1 only Early has fired, so the count is 1; at 0.1 s and
      // scale 4 the whole clip has passed and the count is 4. Interrupt and End are expected in
      // both cases, so a one-shot that has completed still gets them when it is replaced.
      ASSERT_TRUE(RunUntil([&] { return !Notices().empty(); }, 5));
      const std::size_t before = Notices().size();
      skeleton.SetAnimation(0, "idle", true);
      // No frame runs between SetAnimation and this check: both notices are sent inside the call,
      // Interrupt first.
      ASSERT_GE(Notices().size(), before + 2);
      EXPECT_EQ(Notices()[before], "Interrupt:strike");
      EXPECT_EQ(Notices()[before + 1], "End:strike");
      EXPECT_TRUE(strike.IsEnded());
      RunFrames(20);
      // From here on only the looping idle may speak. A strike notice in this range would be an
      // event left over from the entry that was cut off.
      for (std::size_t i = before + 2; i < Notices().size(); ++i) {
        EXPECT_EQ(Notices()[i].find("strike"), std::string::npos) << Notices()[i];
        EXPECT_TRUE(Notices()[i].starts_with("Complete:idle")) << Notices()[i];
      }
    }
  }
}

TEST_F(Skeletons, AnAnimationSetByAnEventListenerCutsTheRestOfTheFrameOff) {
  UseStep(0.1);
  auto& skeleton = Spawn();
  skeleton.SetTimeScale(4);
  // One frame advances the clip by 0.4 s, so Early, Middle, Late and the completion all fall due
  // together. This listener replaces the animation in the middle of that delivery, and Late and
  // Complete must then be dropped. The recorder was registered first, so it writes Event:Middle
  // before the Interrupt that this call sends.
  skeleton.AddListener(*_recorder, [&](const AnimationNotice& n) {
    if (n.kind == AnimationNotice::Kind::Event && *n.event == "Middle") skeleton.SetAnimation(0, "idle", true);
  });
  skeleton.SetAnimation(0, "strike", false);
  RunFrames(1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Event:Early", "Event:Middle", "Interrupt:strike", "End:strike"}));
  EXPECT_EQ(skeleton.Current(0).Name(), "idle");
}

TEST_F(Skeletons, ALoopCompletesEachPassAfterThatPassesEvents) {
  UseStep(0.1);
  auto& skeleton = Spawn();
  skeleton.SetAnimation(0, "strike", true);
  RunFrames(5);  // 0.5 s: four whole passes of 0.12 s and a part of the fifth
  std::vector<std::string> expected;
  for (int pass = 0; pass < 4; ++pass) expected.insert(expected.end(), kStrikeInFull.begin(), kStrikeInFull.end());
  // Four passes end at 0.48 s, which leaves 0.02 s of the fifth: past Early at 0.012 s, short of
  // Middle at 0.06 s. That makes 4 * 4 + 1 = 17 notices.
  expected.push_back("Event:Early");
  EXPECT_EQ(Notices(), expected);
}

TEST_F(Skeletons, InterruptEndAndCompleteComeInTheirOrder) {
  auto& skeleton = Spawn();
  skeleton.SetAnimation(0, "strike", false);
  // Ten frames are 0.167 s, past the clip's 0.12 s, so strike has completed before it is replaced.
  RunFrames(10);
  skeleton.SetAnimation(0, "idle", true);
  // Clearing a track ends its entry without interrupting it, so idle gets an End and no Interrupt.
  // The track is then empty, and the handle from Current tests false.
  skeleton.ClearTrack(0);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Event:Early", "Event:Middle", "Event:Late", "Complete:strike",
                                                 "Interrupt:strike", "End:strike", "End:idle"}));
  EXPECT_FALSE(skeleton.Current(0));
}

TEST_F(Skeletons, AOneShotHoldsItsLastPose) {
  auto& skeleton = Spawn();
  auto& rig = skeleton.GetSkeleton();
  // Indices found in the shared data also index the live bones and slots of the skeleton.
  const int arm = rig.Data().FindBone("Arm");
  const int hand = rig.Data().FindSlot("Hand");
  const int back = rig.Data().FindSlot("Back");
  skeleton.SetSkin({{"Weapon/Sword"}});  // the attachment key names the sword of this skin
  skeleton.SetAnimation(0, "raise", false);
  RunFrames(1);
  // The arm turns 90 degrees over the clip's 1 s, so one frame of 1/60 s gives 1.5 degrees.
  EXPECT_NEAR(rig.Bones()[arm].rotation, 90.0f / 60.0f, 0.01f);
  ASSERT_TRUE(rig.Slots()[hand].attachment);
  EXPECT_EQ(rig.Slots()[hand].attachment->name, "Sword");
  RunFrames(44);  // 0.75 s: the stepped translate key at 0.5 holds until 1
  // Translate keys are added to the bone's setup position: 0.5 is the setup x, and 1 is the value
  // of the key being held.
  EXPECT_NEAR(rig.Bones()[arm].x, 0.5f + 1.0f, 1e-4f);
  EXPECT_FALSE(rig.Slots()[hand].attachment) << "an empty attachment key hides the slot";
  // That makes 165 frames, or 2.75 s, well past the end at 1 s. The entry stays current and the
  // last key's values stay on the bones and slots.
  RunFrames(120);
  EXPECT_TRUE(skeleton.Current(0).IsComplete());
  EXPECT_FLOAT_EQ(rig.Bones()[arm].rotation, 90.0f);
  EXPECT_FLOAT_EQ(rig.Bones()[arm].x, 0.5f + 2.0f);
  EXPECT_NEAR(rig.Slots()[back].color.a, 128.0f / 255.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rig.Slots()[back].color.g, 0.0f);
}

TEST_F(Skeletons, ABoneRotationSetByCodePersistsUntilSetAgainOrHandedBack) {
  auto& skeleton = Spawn();
  skeleton.SetAnimation(0, "raise", true);
  skeleton.SetBoneRotation("Arm", 30);
  // Forty frames are 0.67 s of raise, which would have turned the arm to about 60 degrees. The
  // value is checked after each frame because the animation keys the same bone and could overwrite
  // it on any of them.
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    ASSERT_FLOAT_EQ(skeleton.BoneRotation("Arm"), 30.0f);
  }
  skeleton.SetAnimation(0, "idle", true);
  RunFrames(5);
  EXPECT_FLOAT_EQ(skeleton.BoneRotation("Arm"), 30.0f) << "a new animation keeps it";
  // The bone's children follow it: the weapon's world axis is the body's and the arm's rotations summed.
  EXPECT_NEAR(skeleton.BoneWorldRotation("WeaponNode"), skeleton.BoneRotation("Body") + 30.0f, 0.01f);
  EXPECT_NEAR(skeleton.BoneSummedRotation("Weapon_03"), skeleton.BoneRotation("Body") + 30.0f, 0.01f);
  // Once handed back, the bone follows the animation again: 90 frames are 1.5 s, so the one-shot
  // raise has ended at its 90 degrees.
  skeleton.ClearBoneRotation("Arm");
  skeleton.SetAnimation(0, "raise", false);
  RunFrames(90);
  EXPECT_FLOAT_EQ(skeleton.BoneRotation("Arm"), 90.0f);
}

TEST_F(Skeletons, ASkeletonStandingStillShowsWhatChangesBetweenFrames) {
  using Engine::Skeleton;
  // Each case makes one change to a skeleton whose clock is stopped and names what must show
  // afterwards. A pose refreshed only when time advances would miss these changes. The functions
  // are plain pointers, so the lambdas capture nothing and work only through their argument.
  const struct {
    const char* name;
    void (*change)(SkeletonAnimation&);
    void (*check)(Skeleton&);
  } cases[] = {
      {"a bone turned by code", [](SkeletonAnimation& s) { s.SetBoneRotation("Arm", 45); },
       [](Skeleton& rig) {
         const glm::vec2 axis = rig.BoneAxis(rig.Data().FindBone("Arm"));
         EXPECT_NEAR(std::atan2(axis.y, axis.x) * 180.0f / 3.14159265f, 50.0f, 0.01f) << "the body's 5 and 45";
       }},
      {"a bone turned on the skeleton itself",
       [](SkeletonAnimation& s) { s.GetSkeleton().SetBoneRotation(s.FindBone("Arm"), 45); },
       [](Skeleton& rig) {
         const glm::vec2 axis = rig.BoneAxis(rig.Data().FindBone("Arm"));
         EXPECT_NEAR(std::atan2(axis.y, axis.x) * 180.0f / 3.14159265f, 50.0f, 0.01f);
       }},
      {"a bone scaled", [](SkeletonAnimation& s) { s.SetBoneScale("Arm", {2, 2}); },
       [](Skeleton& rig) { EXPECT_NEAR(glm::length(rig.BoneAxis(rig.Data().FindBone("Arm"))), 2.0f, 1e-4f); }},
      {"a skin worn", [](SkeletonAnimation& s) { s.SetSkin({{"Weapon/Sword"}}); },
       [](Skeleton& rig) {
         // The sword must appear without disturbing the rest: the body still leans by the 5
         // degrees it had before the change.
         EXPECT_TRUE(rig.Slots()[rig.Data().FindSlot("Hand")].attachment);
         EXPECT_NEAR(rig.Bones()[rig.Data().FindBone("Body")].rotation, 5.0f, 1e-3f) << "the pose is back";
       }},
      {"slot colours", [](SkeletonAnimation& s) { s.SetSlotColors(Engine::Color{1, 0, 0, 1}); },
       [](Skeleton& rig) { EXPECT_EQ(rig.Slots()[rig.Data().FindSlot("Back")].color, (Engine::Color{1, 0, 0, 1})); }},
      {"the track cleared", [](SkeletonAnimation& s) { s.ClearTrack(0); },
       [](Skeleton& rig) { EXPECT_FLOAT_EQ(rig.Bones()[rig.Data().FindBone("Body")].rotation, 0.0f); }},
      {"another animation from its start", [](SkeletonAnimation& s) { s.SetAnimation(0, "raise", true); },
       [](Skeleton& rig) { EXPECT_FLOAT_EQ(rig.Bones()[rig.Data().FindBone("Body")].rotation, 0.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left the world's time scale at 0, and without this the new skeleton would
    // never reach its lean.
    World().Time().SetTimeScale(1);
    auto& skeleton = Spawn();
    skeleton.SetAnimation(0, "idle", true);
    RunFrames(15);  // 0.25 s: the body leans by 5
    World().Time().SetTimeScale(0);
    RunFrames(3);  // standing still
    ASSERT_NEAR(skeleton.GetSkeleton().Bones()[skeleton.FindBone("Body")].rotation, 5.0f, 1e-3f);
    c.change(skeleton);
    RunFrames(2);
    c.check(skeleton.GetSkeleton());
    // The skeleton is destroyed and a frame run before the next case, so that each case starts
    // with one rig.
    skeleton.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Skeletons, TheMuzzlePointsWhereTheWeaponBonePointsInBothFacings) {
  auto& skeleton = Spawn();
  skeleton.SetAnimation(0, "idle", true);
  RunFrames(13);  // the body leans: the parent's rotation counts too
  for (bool facingLeft : {false, true}) {
    skeleton.GetEntity().SetLocalScale({facingLeft ? -1.0f : 1.0f, 1, 1});
    // The weapon's local angle is what remains after the rotations above it. Facing left with aim
    // 30 and a parent sum of 4, it is 180 - 30 - 4 = 146; the sum is then 150, and the mirror
    // shows 180 - 150 = 30. This works because the summed rotation takes no account of the
    // mirroring.
    const float parent = skeleton.BoneSummedRotation("Arm");
    for (float aim : {0.0f, 30.0f, 150.0f, 210.0f, 300.0f}) {
      SCOPED_TRACE(testing::Message() << "aim " << aim << (facingLeft ? " facing left" : " facing right"));
      // Facing left the model is mirrored: a local angle a shows as 180 - a.
      skeleton.SetBoneRotation("WeaponNode", (facingLeft ? 180.0f - aim : aim) - parent);
      // No frame runs after the rotation is set, so these reads must already reflect it. The
      // direction between the two bones' positions checks the aim independently of the reported
      // world rotation.
      const glm::vec3 from = skeleton.BoneWorldPosition("WeaponNode");
      const glm::vec3 to = skeleton.BoneWorldPosition("Weapon_03");
      const float muzzle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f;
      // Angles are compared around the circle: atan2 returns -150 for an aim of 210, and the
      // remainder turns that difference of -360 into 0.
      auto difference = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); };
      EXPECT_LT(difference(muzzle, aim), 1.0f);
      EXPECT_LT(difference(skeleton.BoneWorldRotation("WeaponNode"), aim), 1.0f);
    }
  }
}

TEST_F(Skeletons, EachSkeletonRunsOnItsOwnClock) {
  const struct {
    const char* name;
    float worldScale;
    bool unscaled;
    float timeScale;
    // The time is 30 / 60 = 0.5 s times the skeleton's own scale, and times the world's scale
    // unless the skeleton is unscaled. A world at 0.5 gives 0.25 s.
    float expectedTime;  // after 30 frames of 1/60 s
  } cases[] = {
      {"scaled", 1, false, 1, 0.5f},
      {"paused", 0, false, 1, 0.0f},
      {"unscaled while paused", 0, true, 1, 0.5f},
      {"twice as fast", 1, false, 2, 1.0f},
      {"half speed, slowed game", 0.5f, false, 1, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World().Time().SetTimeScale(c.worldScale);
    auto& skeleton = Spawn();
    skeleton.unscaledTime = c.unscaled;
    skeleton.SetTimeScale(c.timeScale);
    auto entry = skeleton.SetAnimation(0, "idle", true);
    RunFrames(30);
    EXPECT_NEAR(entry.Time(), c.expectedTime, 1e-4);
    skeleton.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Skeletons, AnInactiveSkeletonStandsStillAndGoesOnWhenActiveAgain) {
  auto& skeleton = Spawn();
  auto entry = skeleton.SetAnimation(0, "idle", true);
  RunFrames(6);
  skeleton.GetEntity().SetActive(false);
  // These 30 frames last 0.5 s and must not count: the entry goes on from 0.1 s to 0.2 s, not to
  // 0.7 s.
  RunFrames(30);
  EXPECT_NEAR(entry.Time(), 0.1, 1e-4);
  skeleton.GetEntity().SetActive(true);
  RunFrames(6);
  EXPECT_NEAR(entry.Time(), 0.2, 1e-4);
}

TEST_F(Skeletons, LengthsByNameAndMissingNames) {
  auto& skeleton = Spawn();
  EXPECT_FLOAT_EQ(skeleton.AnimationDuration("strike"), 0.12f);
  // Questions about a missing name get a neutral answer, 0 for a length and -1 for an index. Calls
  // that would act on the name throw instead.
  EXPECT_FLOAT_EQ(skeleton.AnimationDuration("fly"), 0.0f);
  EXPECT_EQ(skeleton.FindBone("Tail"), -1);
  EXPECT_THROW(skeleton.SetAnimation(0, "fly", true), Engine::ContentError);
  EXPECT_THROW(skeleton.SetBoneRotation("Tail", 3), Engine::ContentError);
  EXPECT_THROW(skeleton.SetSkin({{"skin/Crown"}}), Engine::ContentError);
}

/// Waits for one thing of an entry and notes that it resumed.
class Waiter final : public Engine::Component {
 public:
  bool resumed = false;
  Engine::Routine Await(Engine::AnimationEntry entry, Engine::EntryWait what) {
    // The wait takes a set of flags and ends on whichever comes first. The flag below is set only
    // if the routine gets past it.
    co_await entry.Wait(what);
    resumed = true;
  }
};

// An entry that is replaced gets both Interrupt and End, a cleared one only End. A one-shot that
// runs out gets only Complete, because it stays on its track. Destroying the skeleton releases the
// waiting routine although the completion never came.
TEST_F(Skeletons, RoutinesWaitForAnEntrysInterruptEndOrCompletion) {
  using Engine::EntryWait;
  enum class Then { RunOut, Replace, Clear, DestroySkeleton };
  const struct {
    const char* name;
    EntryWait what;
    Then then;
    bool resumes;
  } cases[] = {
      {"completion when it runs out", EntryWait::Complete, Then::RunOut, true},
      {"completion when replaced", EntryWait::Complete, Then::Replace, false},
      {"interrupt when replaced", EntryWait::Interrupt, Then::Replace, true},
      {"interrupt when cleared", EntryWait::Interrupt, Then::Clear, false},
      {"end when cleared", EntryWait::End, Then::Clear, true},
      {"end when replaced", EntryWait::End, Then::Replace, true},
      {"end when it runs out", EntryWait::End, Then::RunOut, false},
      {"any when its skeleton is destroyed", EntryWait::Complete, Then::DestroySkeleton, true},
      {"done when replaced", EntryWait::Interrupt | EntryWait::End | EntryWait::Complete, Then::Replace, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& skeleton = Spawn();
    auto& waiter = World().CreateEntity("Waiter").AddComponent<Waiter>();
    auto entry = skeleton.SetAnimation(0, "strike", false);
    waiter.StartRoutine(waiter.Await(entry, c.what));
    // Two frames are 0.033 s, inside the 0.12 s clip, so the entry is still playing when the case
    // acts on it.
    RunFrames(2);
    EXPECT_FALSE(waiter.resumed);
    switch (c.then) {
      case Then::RunOut:
        break;
      case Then::Replace:
        skeleton.SetAnimation(0, "idle", true);
        break;
      case Then::Clear:
        skeleton.ClearTrack(0);
        break;
      case Then::DestroySkeleton:
        skeleton.GetEntity().Destroy();
        break;
    }
    // Twenty more frames bring the total to 0.37 s, enough for strike to run out where nothing cut
    // it off.
    RunFrames(20);
    EXPECT_EQ(waiter.resumed, c.resumes);
    waiter.GetEntity().Destroy();
    // In the destroy case the entity is already gone, and the reference must not be used again.
    if (c.then != Then::DestroySkeleton) skeleton.GetEntity().Destroy();
    RunFrames(1);
  }
}

}  // namespace
