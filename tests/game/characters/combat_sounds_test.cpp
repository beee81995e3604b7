// What is heard of walking and shooting, on the shooting range with the game's audio in a buffer: the
// footsteps start once and stop by their id, and only the hero's arrows sound where they land.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_engine.h"
#include "framework/services/audio_manager.h"
#include "framework/services/resource_manager.h"
#include "game/characters/abilities/ability_movement.h"
#include "game/characters/core/session_link.h"
#include "game/progression/games/audio_clips.h"
#include "tests/game/characters/range.h"

namespace CharacterTests {
namespace {

using Characters::AbilityMovement;
using Characters::Character;
using Characters::SessionLink;
using Zorvek::Runtime::Managers::AudioAgent;
using Zorvek::Runtime::Managers::AudioManager;

// The shooting range with sound. The audio engine writes to a buffer, so the tests need no sound
// device and read what is playing from the agents of the "Sound" group.
class Heard : public Range {
 protected:
  void SetUp() override {
    Range::SetUp();
    Hear();
  }
  /// The game's audio for the range's world (again after a restart).
  void Hear() {
    // Everything made here belongs to the current world. A test that restarts the world must call
    // this again before it uses _audio, which would otherwise still point at the old manager.
    WorldSystems systems;
    systems.audio.emplace().output = Engine::AudioEngineOptions::Output::Buffer;
    Assemble(std::move(systems));
    Engine::AddAudioClipLoader(Catalogue(), std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path());
    Engine::Entity& managers = World().CreateEntity("Managers");
    managers.AddComponent<Zorvek::Runtime::Managers::ResourceManager>();
    _audio = &managers.AddComponent<AudioManager>();
    _audio->audioGroups = {{"Music", false, 1, 2}, {"Sound", false, 1, 4}, {"UI_Sound", false, 1, 2}};
    // Comes after the groups are assigned, because GetAudioGroup("Sound") depends on them.
    _audio->Initialize();
  }
  void TearDown() override {
    // The movement input is static and outlives the fixture. Left set, it would make the hero of
    // the next test walk.
    SessionLink::SetMovement({0, 0});
    Range::TearDown();
  }

  /// The clips playing on the effects' group.
  std::vector<const Engine::AudioClip*> Playing() const {
    // Gives one entry per playing agent, so a clip started twice shows up twice. The pointers
    // serve to compare identity with Clip().
    std::vector<const Engine::AudioClip*> clips;
    auto& group = *_audio->GetAudioGroup("Sound");
    for (int i = 0; i < group.AgentCount(); ++i) {
      const AudioAgent& agent = group.Agent(i);
      if (agent.IsPlaying()) clips.push_back(agent.Component().Clip().get());
    }
    return clips;
  }
  const Engine::AudioClip* Clip(const char* address) { return Catalogue().Get<Engine::AudioClip>(address).get(); }
  // Finds the agent that carries this id now, or null when none does. An agent may give up its id
  // after stopping, so callers have to allow for null.
  const AudioAgent* AgentOf(int audioID) const {
    auto& group = *_audio->GetAudioGroup("Sound");
    for (int i = 0; i < group.AgentCount(); ++i) {
      if (group.Agent(i).AudioID() == audioID) return &group.Agent(i);
    }
    return nullptr;
  }

  AudioManager* _audio = nullptr;
};

// An id of 0 means that no footsteps are playing. Walking sets the id, and it must be the same a
// second later with a single clip in the group. Standing still stops the sound and sets the id
// back to 0 within one frame.
TEST_F(Heard, FootstepsStartOnceLoopWhileWalkingAndStopByTheirId) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  AbilityMovement& movement = *hero.FindAbility<AbilityMovement>();
  ASSERT_EQ(movement.WalkAudioId(), 0);
  SessionLink::SetMovement({1, 0});
  RunFrames(1);
  const int id = movement.WalkAudioId();
  ASSERT_NE(id, 0);
  ASSERT_NE(AgentOf(id), nullptr);
  EXPECT_TRUE(AgentOf(id)->IsPlaying());
  EXPECT_TRUE(AgentOf(id)->Loop());
  RunSeconds(1);
  EXPECT_EQ(movement.WalkAudioId(), id) << "started once, not again each frame";
  EXPECT_EQ(Playing().size(), 1u);
  SessionLink::SetMovement({0, 0});
  RunFrames(1);
  EXPECT_EQ(movement.WalkAudioId(), 0);
  // Holds in both outcomes of a stop: the agent has lost the id, or it still has it but is silent.
  EXPECT_FALSE(AgentOf(id) && AgentOf(id)->IsPlaying()) << "stopped at once, without a fade";
}

// A bullet sounds its own clip, else the scene's hit; the hero's only.
TEST_F(Heard, OnlyTheHerosBulletsSoundWhereTheyLand) {
  // A null scenesHit means a scene without an AudioClips component, and a null heard means
  // silence.
  struct Case {
    const char* what;
    const char* shooter;
    const char* bullet;
    const char* scenesHit;
    const char* heard;
  };
  constexpr const char* kArrowHit = "Assets/Audio/Sound/ArrowHit";
  // A different clip from the arrow's own, so the first case can tell which of the two took
  // precedence.
  constexpr const char* kOtherHit = "Assets/Audio/Sound/BowShoot";
  const std::vector<Case> cases = {
      {"the hero's arrow, its own clip", kHero, kArrow, kOtherHit, kArrowHit},
      {"the hero's wave, the scene's hit", kHero, kForestWave, kOtherHit, kOtherHit},
      {"the hero's wave in a scene without sounds", kHero, kForestWave, nullptr, nullptr},
      {"a bandit's arrow", kBandit, kArrow, kOtherHit, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The restart removes the previous case's characters and sounds. The audio has to be rebuilt
    // on the new world.
    RestartAt(kFrame);
    Hear();
    if (c.scenesHit) {
      auto& clips = World().CreateEntity("AudioClips").AddComponent<Managers::AudioClips>();
      clips.attack.hit = Managers::ClipRef(c.scenesHit);
    }
    // Stands ten units below the line of flight. The bullet is placed at the origin by hand and
    // flies right, towards the post.
    Character& shooter = Spawn(c.shooter, {0, -10});
    AddPost("Target", {1, 0});
    Engine::Entity& entity = Catalogue().InstantiateNow(c.bullet);
    auto& bullet = *entity.GetComponent<Characters::Bullet>();
    // At speed 10 the post's edge, 0.7 away, is reached after about 0.07 s, well inside the range
    // of 5 and the limit of one second.
    bullet.Args().Speed = 10;
    bullet.Args().Range = 5;
    bullet.Initialize(shooter, &layers);
    bullet.UpdatePosition({0, 0, 0});
    bullet.Shoot(0);
    RunUntil([&] { return !hits.empty(); }, 1);
    // The list outlives the restart. A hit left in it would end the next case's RunUntil before
    // its bullet had landed.
    hits.clear();
    if (!c.heard) {
      EXPECT_TRUE(Playing().empty());
      continue;
    }
    // Compares the whole list, so a second sound beside the right one fails as well.
    ASSERT_EQ(Playing(), std::vector<const Engine::AudioClip*>{Clip(c.heard)});
    auto& group = *_audio->GetAudioGroup("Sound");
    for (int i = 0; i < group.AgentCount(); ++i) {
      if (!group.Agent(i).IsPlaying()) continue;
      EXPECT_NEAR(group.Agent(i).Position().x, 0.7f, 1e-3f) << "on the post's edge";
      EXPECT_NEAR(group.Agent(i).Position().y, 0, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace CharacterTests
