#include "game/foundation/tools/animation_helper.h"

namespace Tools {
namespace {

bool Usable(const Engine::SkeletonHost* skeleton) {
  return skeleton && !skeleton->HostComponent().IsDestroyed() && skeleton->HasSkeleton();
}

// The skeleton is not kept across the wait: only the entry is, which ends with it.
Engine::Routine WaitEntry(Engine::AnimationEntry entry) { co_await entry.WaitDone(); }

Engine::Routine Nothing() { co_return; }

}  // namespace

float AnimationHelper::GetDuration(Engine::SkeletonHost* skeleton, std::string_view name) {
  return Usable(skeleton) ? skeleton->AnimationDuration(name) : 0.0f;
}

void AnimationHelper::UpdateAnimColor(Engine::SkeletonHost* skeleton, Engine::Color color) {
  if (Usable(skeleton)) skeleton->SetSlotColors(color);
}

Engine::Routine AnimationHelper::WaitAnimEnd(Engine::SkeletonHost* skeleton, std::string_view name) {
  if (!Usable(skeleton)) return Nothing();
  return WaitEntry(skeleton->SetAnimation(0, name, false));
}

Engine::Routine AnimationHelper::WaitAnimEnd(Engine::SkeletonHost* skeleton, std::string_view name, float duration) {
  const float length = GetDuration(skeleton, name);
  if (length <= 0) return Nothing();
  // No time scale makes a clip last 0 s or less: such a wait plays the clip at the scale it has.
  if (duration > 0) skeleton->SetTimeScale(length / duration);
  return WaitAnimEnd(skeleton, name);
}

float AnimationHelper::GetWorldRotation(Engine::SkeletonHost* skeleton, std::string_view bone) {
  return Usable(skeleton) ? skeleton->BoneSummedRotation(bone) : 0.0f;
}

}  // namespace Tools
