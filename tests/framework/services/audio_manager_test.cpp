/*
 * Plays sounds through the audio manager and checks which agent takes a request, how ids stay with
 * agents, and how volumes, mutes, fades and pauses combine. The Audio fixture builds a world whose
 * engine mixes into a captured buffer and lists three groups, but leaves Initialize to the tests,
 * so that groups and mixer volumes can be changed before they are read. A test then plays a
 * generated tone or an address, finds the agent by the returned id, and runs frames, because fades
 * and loads move on as frames go by.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_engine.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/audio_manager.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using Engine::LogType;
using Zorvek::Runtime::Managers::AudioAgent;
using Zorvek::Runtime::Managers::AudioGroup;
using Zorvek::Runtime::Managers::AudioGroupConfig;
using Zorvek::Runtime::Managers::AudioManager;
using Zorvek::Runtime::Managers::PlayAudioParams;

/// A second of a quiet tone, long enough to go on playing through a test when looped.
std::shared_ptr<const Engine::AudioClip> Tone(const std::string& name, float seconds = 1) {
  constexpr int kRate = 8000;
  // The length is cut to whole samples: 0.05 s at 8000 Hz gives 400.
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  // The peak of 0.25 stays well below full scale, and the steady tone gives the mute test samples
  // that differ from zero.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25f * std::sin(0.3f * static_cast<float>(i));
  return Engine::AudioClip::FromSamples(name, kRate, 1, std::move(samples));
}

// A looping sound does not run out by itself, so its agent stays busy until the sound is stopped,
// paused or replaced.
std::shared_ptr<PlayAudioParams> Looping(int priority = 0, float volume = 1) {
  auto params = std::make_shared<PlayAudioParams>(true);
  params->Priority = priority;
  params->Volume = volume;
  return params;
}

/// The services with an audio engine mixing into a buffer and a manager of the groups "Music" (1 agent),
/// "Sound" (2 agents) and "UI_Sound" (1 agent); clips by address come from the baked sounds.
class Audio : public ServicesTests::ServicesFixture {
 protected:
  // The engine options must be filled in before Assemble takes them, and the engine can be fetched
  // from the world only after it.
  void SetUp() override {
    ServicesFixture::SetUp();
    WorldSystems systems;
    systems.audio.emplace().output = Engine::AudioEngineOptions::Output::Buffer;
    // The mute test reads the mixed samples back through Captured().
    systems.audio->capture = true;
    Assemble(std::move(systems));
    engine = World().GetSystem<Engine::AudioEngine>();
    Engine::AddAudioClipLoader(Catalogue(), std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path());
    managers = &MakeManagers();
    manager = &managers->AddComponent<AudioManager>();
    // The last value is the number of agents. The list is set before Initialize, which builds the
    // groups from it.
    manager->audioGroups = {{"Music", false, 1, 1}, {"Sound", false, 1, 2}, {"UI_Sound", false, 1, 1}};
  }

  // Call it after Initialize: GetAudioGroup gives null for a group it does not have, and the
  // result is dereferenced unchecked.
  AudioGroup& Sound() { return *manager->GetAudioGroup("Sound"); }
  /// The index of the Sound agent that carries the id, or -1.
  int AgentOf(int audioID) {
    // An id stays on its agent after the sound has ended, so finding it does not mean the sound is
    // playing.
    for (int i = 0; i < Sound().AgentCount(); ++i) {
      if (Sound().Agent(i).AudioID() == audioID) return i;
    }
    return -1;
  }
  // Counts over the whole log so far and over all log types; a caller that repeats a step has to
  // compare the counts before and after.
  int LinesContaining(std::string_view text) {
    return static_cast<int>(
        std::count_if(Logs().Lines().begin(), Logs().Lines().end(),
                      [&](const Testing::LogLine& line) { return line.text.find(text) != std::string::npos; }));
  }

  // These three point at objects that belong to the world; the fixture does not delete them.
  Engine::AudioEngine* engine = nullptr;
  Engine::Entity* managers = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(Audio, InitializeBuildsTheGroupsAndTheirAgentsUnderTheInstanceRoot) {
  // The repeated name and the blank one are refused with a warning each, while Voices, added after
  // them, is still built.
  manager->audioGroups.push_back({"Sound", false, 1, 3});
  manager->audioGroups.push_back({"  ", false, 1, 1});
  manager->audioGroups.push_back({"Voices", false, 1, 1});
  ExpectLog(LogType::Warning, "Add audio group Sound failed.");
  // The four spaces are the one after "group", the two of the name itself and the one before
  // "failed".
  ExpectLog(LogType::Warning, "Add audio group    failed.");
  // The mixer has no group of this path, so the volume is reported and dropped. The audio group
  // Voices is built all the same and plays through Master.
  manager->mixerVolumes["Master/Voices"] = 0.8f;
  ExpectLog(LogType::Warning, "Mixer group Master/Voices not found.");
  manager->Initialize();
  EXPECT_EQ(engine->Master().Volume(), 0.5f) << "the master keeps headroom";

  Engine::Entity* root = managers->Find("Audio Instances");
  ASSERT_NE(root, nullptr);
  // Agents are numbered from 0, so "Sound 1" is the second of two and "Sound 2" would need a
  // third.
  ASSERT_NE(root->Find("Audio Group Sound/Audio Agent Sound 1"), nullptr);
  EXPECT_EQ(root->Find("Audio Group Sound/Audio Agent Sound 2"), nullptr) << "the repeated name built nothing";
  // Six entries less the two refused ones leave Music, Sound, UI_Sound and Voices.
  EXPECT_EQ(root->ChildCount(), 4u);
  EXPECT_EQ(Sound().AgentCount(), 2);
  EXPECT_EQ(manager->GetAudioGroup("Nothing"), nullptr);
  // Each group plays through its own mixer group, or Master when the mixer has none of its name.
  EXPECT_EQ(Sound().Agent(0).Component().AudioMixerGroup()->Path(), "Master/Sound");
  EXPECT_EQ(manager->GetAudioGroup("UI_Sound")->Agent(0).Component().AudioMixerGroup()->Path(), "Master/UI_Sound");
  EXPECT_EQ(manager->GetAudioGroup("Voices")->Agent(0).Component().AudioMixerGroup()->Path(), "Master");
}

TEST_F(Audio, InitializeWithoutAResourceManagerThrowsAndBuildsNothing) {
  Engine::Entity& lone = World().CreateEntity("Lone");
  managers->GetComponent<Zorvek::Runtime::Managers::ResourceManager>()->Destroy();
  // The fixture's own manager goes too, so that the one on the lone entity is the only live
  // AudioManager.
  manager->Destroy();
  auto& alone = lone.AddComponent<AudioManager>();
  alone.audioGroups = {{"Sound", false, 1, 2}};
  try {
    alone.Initialize();
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "AudioManager depends on ResourceManager");
  }
  // The dependency is checked before anything is built: no group can be found and no child entity
  // was made.
  EXPECT_EQ(alone.GetAudioGroup("Sound"), nullptr);
  EXPECT_EQ(lone.ChildCount(), 0u);
}

// One request against the two Sound agents, with what they are playing beforehand.
struct ChoiceCase {
  const char* name;
  std::vector<int> playing;  // priorities of the sounds placed on agents 0, 1... before the request
  bool pauseFirst;           // agent 0's sound is paused before the request
  int priority;
  bool necessary;
  int expected;  // the agent that takes the request, -1 for none
};

TEST_F(Audio, APlayTakesAFreeAgentFirstThenByPriorityThenOnlyWhenNecessary) {
  // With 5 and 3 playing, a request of 4 may replace the 3 on agent 1, while a request of 2 may
  // replace neither. Marked necessary, the same 2 takes agent 1, because 3 is the lowest priority
  // there. An equal priority is enough to replace a sound, and the earlier agent wins a tie.
  const ChoiceCase cases[] = {
      {"a free agent before any busy one", {5}, false, 0, false, 1},
      {"the lowest busy priority not above the request", {5, 3}, false, 4, false, 1},
      {"none below the request", {5, 3}, false, 2, false, -1},
      {"a necessary sound takes the lowest priority", {5, 3}, false, 2, true, 1},
      {"equal priorities: the first created", {3, 3}, false, 3, false, 0},
      {"a paused agent is free", {5, 3}, true, 0, false, 0},
  };
  manager->Initialize();
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one manager, so both agents are freed first; the old sounds then fill them
    // in order, which makes an index into playing also an agent index.
    Sound().Stop();
    std::vector<int> ids;
    for (int priority : c.playing) ids.push_back(manager->PlayAudio(Tone("Old"), "Sound", Looping(priority)));
    if (c.pauseFirst) ASSERT_TRUE(manager->PauseAudio(ids[0]));
    auto params = std::make_shared<PlayAudioParams>();
    params->Priority = c.priority;
    params->Necessary = c.necessary;
    // Earlier cases may have logged the same line, so the check below uses the difference.
    const int before = LinesContaining("AudioGroup: Not found audio agent: New");
    if (c.expected < 0) ExpectLog(LogType::Warning, "AudioGroup: Not found audio agent: New");
    const int id = manager->PlayAudio(Tone("New"), "Sound", params);
    EXPECT_EQ(AgentOf(id), c.expected);
    EXPECT_EQ(LinesContaining("AudioGroup: Not found audio agent: New") - before, c.expected < 0 ? 1 : 0);
    if (c.expected < 0) {
      // A refused request still returns an id, but no agent carries it, so stopping it reports
      // false.
      EXPECT_FALSE(manager->StopAudio(id)) << "the id names no sound";
    } else {
      EXPECT_TRUE(Sound().Agent(c.expected).IsPlaying());
      EXPECT_EQ(Sound().Agent(c.expected).Component().Clip()->Name(), "New");
    }
    if (c.pauseFirst) EXPECT_FALSE(manager->ResumeAudio(ids[0])) << "no agent carries the paused id any more";
  }
}

TEST_F(Audio, IdsCountFromOneAndStayOnTheirAgentUntilItIsReused) {
  manager->Initialize();
  const int first = manager->PlayAudio(Tone("Short", 0.05f), "Sound");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(manager->PlayAudio(std::shared_ptr<const Engine::AudioClip>(), "Sound"), 0) << "no clip takes no id";
  // The play without a clip returned 0 and left the counter alone, so this id follows the 1
  // directly.
  EXPECT_EQ(manager->PlayAudio(Tone("Next"), "Music"), 2);
  EXPECT_THROW(manager->PlayAudio(Tone("Lost"), "Nowhere"), std::invalid_argument);
  // Ids 1 and 2 were handed out and the play into the unknown group took 3 before it threw, hence
  // 4.
  EXPECT_EQ(manager->PlayAudio(Tone("After"), "UI_Sound"), 4) << "the failed play used up an id";

  // Long enough for the 0.05 s tone to run out.
  RunSeconds(0.2);
  EXPECT_FALSE(Sound().Agent(0).IsPlaying());
  EXPECT_TRUE(manager->StopAudio(first)) << "a finished sound's id is still on its agent";
  EXPECT_FALSE(manager->StopAudio(99));
  EXPECT_FALSE(manager->PauseAudio(99));
  EXPECT_FALSE(manager->ResumeAudio(99));
}

TEST_F(Audio, AFadeInRunsOnUnscaledTimeAndEndsOnTheStepAfterItsLength) {
  manager->Initialize();
  Sound().SetVolume(0.5f);
  RunFrames(1);
  // With scaled time at a standstill, the fade can only move if it counts unscaled time.
  World().Time().SetTimeScale(0);
  auto params = Looping(0, 0.8f);
  params->FadeInSeconds = 1;
  const int id = manager->PlayAudio(Tone("Rise"), "Sound", params);
  const AudioAgent& agent = Sound().Agent(AgentOf(id));
  // The target is group volume times play volume, 0.5 * 0.8 = 0.4, reached in sixty steps of 1/60
  // s.
  EXPECT_NEAR(agent.Volume(), 0.4f / 60, 1e-4) << "the first step lands in the frame of the call";
  // One step in the call and 29 here make 30 of 60, half of 0.4.
  RunFrames(29);
  EXPECT_NEAR(agent.Volume(), 0.2f, 1e-3);
  // After 59 steps the volume is 0.4 * 59 / 60, about 0.393, still under the bound of 0.395.
  RunFrames(29);
  EXPECT_LT(agent.Volume(), 0.4f - 0.005f);
  RunFrames(1);
  EXPECT_NEAR(agent.Volume(), 0.4f, 1e-6) << "sixty steps: a second has gone by";
  RunFrames(1);
  EXPECT_FLOAT_EQ(agent.Volume(), 0.4f) << "the step after sets the target";
  // The fade ended there: a change of the group's volume now holds.
  Sound().SetVolume(1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(agent.Volume(), 0.8f);
}

TEST_F(Audio, PausingTwiceThenResumingComesBackAtTheGroupVolumeTimesThePlayVolume) {
  manager->Initialize();
  Sound().SetVolume(0.5f);
  const int id = manager->PlayAudio(Tone("Loop"), "Sound", Looping(0, 0.8f));
  const AudioAgent& agent = Sound().Agent(AgentOf(id));
  ASSERT_FLOAT_EQ(agent.Volume(), 0.4f);
  World().Time().SetTimeScale(0);
  EXPECT_TRUE(manager->PauseAudio(id, 0.1f));
  // A fade of 0.1 s takes about six frames, so the second pause arrives in the middle of the first
  // one's fade.
  RunFrames(3);
  EXPECT_TRUE(manager->PauseAudio(id, 0.1f)) << "a second pause is found, and changes nothing";
  RunFrames(10);
  EXPECT_FALSE(agent.IsPlaying());
  EXPECT_FLOAT_EQ(agent.Volume(), 0);

  EXPECT_TRUE(manager->ResumeAudio(id));
  EXPECT_TRUE(agent.IsPlaying());
  // The volume is worked out again from group and play, 0.5 * 0.8, and not taken from the faded 0
  // the agent had reached.
  EXPECT_FLOAT_EQ(agent.Volume(), 0.4f);

  // The group's volume changed while paused: the resume follows it.
  manager->PauseAudio(id);
  Sound().SetVolume(1);
  manager->ResumeAudio(id, 0.1f);
  // Eight frames cover the six of the fade and the step that sets the target, now 1 * 0.8.
  RunFrames(8);
  EXPECT_FLOAT_EQ(agent.Volume(), 0.8f);

  // Resuming what is not paused leaves it be.
  Sound().Agent(AgentOf(id)).Component().SetVolume(0.3f);
  // True says that the id was found, not that something was resumed. The volume set directly on
  // the component shows it: a real resume would have brought back 0.8.
  EXPECT_TRUE(manager->ResumeAudio(id));
  EXPECT_FLOAT_EQ(agent.Volume(), 0.3f);
}

TEST_F(Audio, GroupVolumeAndMuteCombineWithThePlaysOwn) {
  manager->Initialize();
  Sound().SetVolume(0.5f);
  auto own = Looping(0, 0.8f);
  own->Mute = true;
  const int muted = manager->PlayAudio(Tone("Muted"), "Sound", own);
  const int heard = manager->PlayAudio(Tone("Heard"), "Sound", Looping());
  const AudioAgent& mutedAgent = Sound().Agent(AgentOf(muted));
  const AudioAgent& heardAgent = Sound().Agent(AgentOf(heard));
  // Mute is kept apart from volume, so a muted play still reports 0.5 * 0.8.
  EXPECT_FLOAT_EQ(mutedAgent.Volume(), 0.4f);
  EXPECT_FLOAT_EQ(heardAgent.Volume(), 0.5f);

  Sound().SetMute(true);
  EXPECT_TRUE(mutedAgent.Mute());
  EXPECT_TRUE(heardAgent.Mute());
  // Drops what was mixed before the mute, which could hold audible samples.
  engine->ClearCaptured();
  RunFrames(5);
  // Needed because all_of is true for an empty range, which would let the check pass without a
  // single mixed sample.
  ASSERT_FALSE(engine->Captured().empty());
  EXPECT_TRUE(std::all_of(engine->Captured().begin(), engine->Captured().end(), [](float s) { return s == 0; }))
      << "a muted group is not heard";

  Sound().SetMute(false);
  EXPECT_TRUE(mutedAgent.Mute()) << "the play's own mute stands";
  EXPECT_FALSE(heardAgent.Mute());
  engine->ClearCaptured();
  RunFrames(5);
  EXPECT_TRUE(std::any_of(engine->Captured().begin(), engine->Captured().end(), [](float s) { return s != 0; }));
}

TEST_F(Audio, APlayByAddressStartsWhenItsClipHasLoaded) {
  manager->Initialize();
  const int id = manager->PlayAudio("Assets/Audio/Sound/Click", "UI_Sound");
  AudioGroup& ui = *manager->GetAudioGroup("UI_Sound");
  // The id is handed out at once, but the agent takes it when the clip arrives.
  EXPECT_NE(ui.Agent(0).AudioID(), id);
  EXPECT_FALSE(manager->StopAudio(id)) << "nothing carries the id before the load completes";
  ASSERT_TRUE(RunUntil([&] { return ui.Agent(0).AudioID() == id; }, 1));
  EXPECT_TRUE(ui.Agent(0).IsPlaying());
  EXPECT_EQ(ui.Agent(0).Component().Clip()->Name(), "Click");

  // Parameters that carry a clip play it at once and never load the address.
  auto params = std::make_shared<PlayAudioParams>();
  params->AudioClip = Tone("Held");
  // The address does not exist, so an attempt to load it would show as an error in the log; the
  // frames run at the end leave time for that.
  const int held = manager->PlayAudio("Assets/Audio/Sound/NotThere", "Sound", params);
  EXPECT_EQ(Sound().Agent(AgentOf(held)).Component().Clip()->Name(), "Held");
  RunFrames(3);
}

TEST_F(Audio, AMissingClipPlaysNothingAndLogsOneLine) {
  manager->Initialize();
  ExpectLog(LogType::Error, "AudioManager: Cannot load audio Assets/Audio/Sound/NotThere");
  const int id = manager->PlayAudio("Assets/Audio/Sound/NotThere", "Sound");
  // The play itself returns an id as usual; the failed load is dealt with during these frames.
  RunFrames(5);
  EXPECT_EQ(AgentOf(id), -1);
  EXPECT_FALSE(Sound().Agent(0).IsPlaying());
  // Counts the address in the whole log, so a second line about the same failure from elsewhere
  // would be caught.
  EXPECT_EQ(LinesContaining("NotThere"), 1);
}

TEST_F(Audio, AStopFadesOutThenStopsUnlessTheAgentIsInactive) {
  manager->Initialize();
  const int id = manager->PlayAudio(Tone("Loop"), "Sound", Looping());
  const AudioAgent& agent = Sound().Agent(AgentOf(id));
  EXPECT_TRUE(manager->StopAudio(id, 0.5f));
  RunSeconds(0.25);
  EXPECT_TRUE(agent.IsPlaying());
  // Half of the 0.5 s fade from 1 leaves about 0.5. One frame changes the volume by about 0.033,
  // so the tolerance allows for one frame either way.
  EXPECT_NEAR(agent.Volume(), 0.5f, 0.04f);
  // Brings the total to 0.55 s, just past the end of the fade.
  RunSeconds(0.3);
  EXPECT_FALSE(agent.IsPlaying());
  EXPECT_FALSE(agent.Loop());

  const int again = manager->PlayAudio(Tone("Loop"), "Sound", Looping());
  // Switching off the root makes the agents below it inactive, so the stop takes effect at once
  // although a fade of half a second was asked for.
  managers->Find("Audio Instances")->SetActive(false);
  manager->StopAudio(again, 0.5f);
  EXPECT_FALSE(Sound().Agent(AgentOf(again)).IsPlaying()) << "an inactive agent has no frames to fade in";
}

}  // namespace
