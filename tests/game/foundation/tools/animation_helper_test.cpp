/*
 * Checks clip lengths, waits, tint and bone rotations on a human rig, and what a wardrobe sets up
 * when it is added to such a body. The waits are coroutines, so a small component awaits them and
 * raises a flag afterwards; a test starts it, lets time run and reads the flag. A stretched wait
 * works through the skeleton's time scale, which outlives the wait, so the tests check that scale
 * along with the flag.
 */
#include "game/foundation/tools/animation_helper.h"
#include "game/foundation/tools/wardrobe.h"

#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/content/asset_catalogue.h"
#include "tests/support/world_fixture.h"

namespace {

using Tools::AnimationHelper;

class AnimationHelpers : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    UseAssets();
    UseAnimation();
  }
  /// A body on the human rig, standing still.
  Engine::SkeletonAnimation& Body() {
    // Each call makes a new entity, so a time scale changed on one body does not carry over to the
    // next. No animation is playing yet.
    auto& skeleton = World().CreateEntity("Model").AddComponent<Engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(World().GetSystem<Engine::AssetCatalogue>()->Get<Engine::SkeletonData>(
        "Assets/Arts/Characters/Human.skeleton"));
    return skeleton;
  }
};

/// Awaits one of the helper's waits and notes when it ended.
class AnimationWaiter final : public Engine::Component {
 public:
  bool done = false;
  // The routine is taken by value, so it lives in this coroutine's own frame for as long as the
  // wait lasts. If the wait ends without suspending, the flag is already set when StartRoutine
  // returns.
  Engine::Routine Await(Engine::Routine wait) {
    co_await wait;
    done = true;
  }
};

TEST_F(AnimationHelpers, LengthsAreZeroForAMissingNameOrSkeleton) {
  auto& body = Body();
  EXPECT_FLOAT_EQ(AnimationHelper::GetDuration(&body, "main/0/idle"), 1.2f);
  EXPECT_FLOAT_EQ(AnimationHelper::GetDuration(&body, "main/0/fly"), 0.0f);
  EXPECT_FLOAT_EQ(AnimationHelper::GetDuration(nullptr, "main/0/idle"), 0.0f);
  // The reference is used again after this on purpose: the helper has to notice that the skeleton
  // is destroyed and answer 0, as it does for a null pointer.
  body.GetEntity().Destroy();
  EXPECT_FLOAT_EQ(AnimationHelper::GetDuration(&body, "main/0/idle"), 0.0f) << "a destroyed skeleton";
}

TEST_F(AnimationHelpers, AStretchedWaitLastsTheDurationAskedFor) {
  auto& body = Body();
  auto& waiter = World().CreateEntity("Waiter").AddComponent<AnimationWaiter>();
  waiter.StartRoutine(waiter.Await(AnimationHelper::WaitAnimEnd(&body, "main/0/idle", 0.6f)));
  // The clip lasts 1.2 s and 0.6 s are asked for, so the scale is 1.2 / 0.6 = 2. It is in place
  // before the first frame runs. The checks at 0.55 s and 0.65 s then lie on either side of the
  // end.
  EXPECT_FLOAT_EQ(body.TimeScale(), 2.0f);
  RunSeconds(0.55);
  EXPECT_FALSE(waiter.done);
  RunSeconds(0.1);
  EXPECT_TRUE(waiter.done);
  EXPECT_FLOAT_EQ(body.TimeScale(), 2.0f) << "the time scale is not restored";
}

TEST_F(AnimationHelpers, WaitsThatHaveNothingToPlayEndAtOnce) {
  auto& body = Body();
  const struct {
    const char* name;
    Engine::Routine (*wait)(Engine::SkeletonHost*);
  } cases[] = {
      {"a name the rig lacks, stretched",
       [](Engine::SkeletonHost* s) { return AnimationHelper::WaitAnimEnd(s, "x", 1); }},
      {"no skeleton", [](Engine::SkeletonHost*) { return AnimationHelper::WaitAnimEnd(nullptr, "main/0/idle"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& waiter = World().CreateEntity("Waiter").AddComponent<AnimationWaiter>();
    waiter.StartRoutine(waiter.Await(c.wait(&body)));
    // No frame has run since the start, so a wait that suspended even once would fail here. The
    // unchanged scale matters for the missing name: its length of 0 divided by 1 would otherwise
    // stop the body.
    EXPECT_TRUE(waiter.done);
    EXPECT_FLOAT_EQ(body.TimeScale(), 1.0f);
  }
}

// Dividing the clip length by 0 or by -2 gives no usable scale, so such durations leave it alone.
// The body starts at 1.5 and not at 1, so that a reset to the normal scale would show.
TEST_F(AnimationHelpers, AStretchedWaitOfNoDurationIsAPlainWaitAtTheCurrentScale) {
  for (float duration : {0.0f, -2.0f}) {
    SCOPED_TRACE(duration);
    auto& body = Body();
    body.SetTimeScale(1.5f);
    auto& waiter = World().CreateEntity("Waiter").AddComponent<AnimationWaiter>();
    waiter.StartRoutine(waiter.Await(AnimationHelper::WaitAnimEnd(&body, "main/0/idle", duration)));
    EXPECT_FLOAT_EQ(body.TimeScale(), 1.5f);
    RunSeconds(0.7);  // 1.2 s of clip at 1.5 times: 0.8 s
    EXPECT_FALSE(waiter.done);
    RunSeconds(0.15);
    EXPECT_TRUE(waiter.done);
  }
}

TEST_F(AnimationHelpers, ThePlainWaitEndsWhenAnotherAnimationTakesTheTrack) {
  auto& body = Body();
  auto& waiter = World().CreateEntity("Waiter").AddComponent<AnimationWaiter>();
  waiter.StartRoutine(waiter.Await(AnimationHelper::WaitAnimEnd(&body, "main/0/die")));
  RunFrames(10);
  EXPECT_FALSE(waiter.done);
  // The new animation loops and has just begun, so the wait can end for no other reason than
  // losing the track. A finished wait therefore does not prove that the clip played to its end.
  body.SetAnimation(0, "main/0/idle", true);
  RunFrames(1);
  EXPECT_TRUE(waiter.done);
}

TEST_F(AnimationHelpers, ATintReachesEverySlotAndRotationsSumUpToTheRoot) {
  auto& body = Body();
  AnimationHelper::UpdateAnimColor(&body, {1, 0, 0, 0.5f});
  // The slots are read after a frame has run with the tint.
  RunFrames(1);
  for (const auto& slot : body.GetSkeleton().Slots()) EXPECT_EQ(slot.color, (Engine::Color{1, 0, 0, 0.5f}));
  body.SetBoneRotation("root", 5);
  body.SetBoneRotation("Stance", 7);
  body.SetBoneRotation("Hip", 11);
  EXPECT_FLOAT_EQ(AnimationHelper::GetWorldRotation(&body, "root"), 5.0f);
  // Hip hangs below Stance, which hangs below root, so the rotations add up to 11 + 7 + 5 = 23.
  EXPECT_FLOAT_EQ(AnimationHelper::GetWorldRotation(&body, "Hip"), 23.0f);
}

}  // namespace

namespace {

// The wardrobe is added to the entity that already has the skeleton, and its skin and skeleton are
// checked without running a frame.
TEST_F(AnimationHelpers, AWardrobeMakesADefaultSkinAndFindsItsSkeleton) {
  auto& body = Body();
  auto& wardrobe = body.GetEntity().AddComponent<Tools::Wardrobe::Wardrobe>();
  ASSERT_TRUE(wardrobe.skinParts.has_value());
  EXPECT_FLOAT_EQ(wardrobe.skinParts->headScale, 0.12f);
  EXPECT_FLOAT_EQ(wardrobe.skinParts->bodyScale, 0.1f);
  EXPECT_EQ(wardrobe.skinParts->globalColor, Engine::Color::White());
  EXPECT_TRUE(wardrobe.skinParts->wuQi.skinName.empty());
  EXPECT_EQ(wardrobe.SkeletonAnimation(), &body);
}

}  // namespace
