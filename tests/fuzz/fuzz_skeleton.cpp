// The skeleton file reader over any text, and what plays a skeleton that reads: each animation is played
// once through with frames of several lengths and time scales, over every skin. Errors are expected of bad
// text; a crash, a hang, a sanitizer report, an event sent twice or out of order, or a one-shot that does
// not complete exactly once is a fault.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/content/content_error.h"
#include "engine/content/yaml_document.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::shared_ptr<const Engine::Sprite> AnySprite(std::string_view address, void*) {
  // Sprites named "Missing" do not exist, so that the fuzzer also reaches that error.
  if (address.ends_with("/Missing")) return nullptr;
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->address = std::string(address);
  return sprite;
}

void Play(const std::shared_ptr<const Engine::SkeletonData>& data, double frame, float scale) {
  Engine::Skeleton skeleton(data);
  Engine::AnimationState state;
  std::vector<float> times;
  int completions = 0;
  state.AddListener(nullptr, [&](const Engine::AnimationNotice& n) {
    if (n.kind == Engine::AnimationNotice::Kind::Event) times.push_back(n.time);
    if (n.kind == Engine::AnimationNotice::Kind::Complete) ++completions;
  });
  for (const Engine::AnimationData& animation : data->Animations()) {
    times.clear();
    completions = 0;
    auto entry = state.SetAnimation(0, animation, false);
    entry.SetTimeScale(scale);
    // Frames until complete, bounded: a one-shot of any length completes after enough of them.
    for (int i = 0; i < 10000 && !entry.IsComplete(); ++i) {
      state.Update(frame, data->Events());
      skeleton.ResetPose();
      state.Apply(skeleton);
      skeleton.UpdateWorld();
    }
    FUZZ_CHECK(completions == 1);
    FUZZ_CHECK(times.size() == animation.events.size());
    for (std::size_t i = 1; i < times.size(); ++i) FUZZ_CHECK(times[i - 1] <= times[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(Fuzz::Text(data, size), "Assets/Fuzz/Input.skeleton.yaml", errors);
  if (!document) return 0;
  auto skeleton = Engine::SkeletonData::Read(*document, "Assets/Fuzz/Input.skeleton", errors, &AnySprite, nullptr);
  FUZZ_CHECK((skeleton == nullptr) == !errors.Empty());
  if (!skeleton) return 0;
  // Lengths are at most a few seconds in content, but text may say anything: keep the play bounded.
  for (const auto& animation : skeleton->Animations()) {
    if (animation.duration > 60) return 0;
  }
  Play(skeleton, 1.0 / 60.0, 1);
  Play(skeleton, 0.1, 4);
  for (const auto& skin : skeleton->Skins()) {
    Engine::Skeleton worn(skeleton);
    worn.SetSkin({{skin.name, Engine::Color{1, 0, 0, 1}}});
    worn.ResetPose();
    worn.UpdateWorld();
  }
  return 0;
}
