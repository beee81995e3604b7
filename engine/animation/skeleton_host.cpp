/*
 * Holds a skeleton with its animation state and poses it only when something asks for it or a
 * frame advances. Load or SetSkeletonData leads to Build, which makes the Skeleton and starts the
 * authored animation. From then on Advance moves the tracks and calls Pose, while setters merely
 * clear _posed. Queries that depend on the pose go through EnsurePose first, so they see changes
 * made since the last frame.
 */
#include "engine/animation/skeleton_host.h"

#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/animation/animation_system.h"
#include "engine/content/asset_catalogue.h"
#include "engine/content/content_error.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;
}

// Only the authored settings are copied, so the new host needs its own Load to get a Skeleton.
SkeletonHost::SkeletonHost(const SkeletonHost& other)
    : skeleton(other.skeleton),
      skins(other.skins),
      animation(other.animation),
      loop(other.loop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime) {
  // A clone of a skeleton made in code shares its data.
  if (other._skeleton && other.skeleton.IsEmpty()) _pending = other._skeleton->DataPtr();
}

SkeletonHost::~SkeletonHost() = default;

void SkeletonHost::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  if (_woken) {
    Build(std::move(data));
  } else {
    // Before Load the data just waits, and a later call replaces it.
    _pending = std::move(data);
  }
}

const SkeletonData& SkeletonHost::Data() const {
  if (!_skeleton) throw std::logic_error("the skeleton has no data: none was authored or given");
  return _skeleton->Data();
}

Skeleton& SkeletonHost::GetSkeleton() {
  if (!_skeleton) throw std::logic_error("the skeleton has no data: none was authored or given");
  return *_skeleton;
}

void SkeletonHost::Load(World& world) {
  _woken = true;
  // A second wake keeps the skeleton, its tracks and its pose. Otherwise data given in code wins
  // over the authored address.
  if (_skeleton) return;
  if (_pending) {
    Build(std::move(_pending));
    return;
  }
  if (skeleton.IsEmpty()) return;
  auto* catalogue = world.GetSystem<AssetCatalogue>();
  if (!catalogue) throw std::logic_error("a skeleton needs the asset catalogue to load " + skeleton.Address());
  Build(catalogue->Get<SkeletonData>(skeleton.Address()));
}

void SkeletonHost::Build(std::shared_ptr<const SkeletonData> data) {
  // The tracks were set from animations owned by the old data, which replacing _skeleton may
  // release, so they are cleared first.
  _state.ClearTracks();
  _skeleton = std::make_unique<Skeleton>(std::move(data));
  std::vector<SkinPart> parts;
  for (const std::string& skin : skins) parts.push_back({skin, Color::White()});
  _skeleton->SetSkin(parts);
  // Looks the name up through Data(), so _skeleton must be set by now. An unknown name throws.
  if (!animation.empty()) SetAnimation(0, animation, loop);
  _posed = false;
  EnsurePose();
}

void SkeletonHost::Join(World& world) {
  if (auto* system = world.GetSystem<AnimationSystem>()) system->Add(*this);
}

void SkeletonHost::Leave(World& world) {
  if (auto* system = world.GetSystem<AnimationSystem>()) system->Remove(*this);
}

AnimationEntry SkeletonHost::SetAnimation(int track, std::string_view name, bool loopIt) {
  const AnimationData& data = Data().Animation(name);
  _posed = false;
  return _state.SetAnimation(track, data, loopIt);
}

float SkeletonHost::AnimationDuration(std::string_view name) const {
  return _skeleton ? _skeleton->Data().AnimationDuration(name) : 0.0f;
}

int SkeletonHost::FindBone(std::string_view name) const { return _skeleton ? _skeleton->Data().FindBone(name) : -1; }

void SkeletonHost::SetBoneRotation(std::string_view bone, float degrees) {
  GetSkeleton().SetBoneRotation(Data().Bone(bone), degrees);
  _posed = false;
}

void SkeletonHost::ClearBoneRotation(std::string_view bone) {
  GetSkeleton().ClearBoneRotation(Data().Bone(bone));
  _posed = false;
}

float SkeletonHost::BoneRotation(std::string_view bone) {
  EnsurePose();
  const Skeleton::Bone& b = GetSkeleton().Bones()[Data().Bone(bone)];
  // An override wins over the rotation that the tracks produced.
  return b.overridden ? b.overrideRotation : b.rotation;
}

void SkeletonHost::SetBoneScale(std::string_view bone, glm::vec2 scale) {
  GetSkeleton().SetBoneScale(Data().Bone(bone), scale);
  _posed = false;
}

glm::vec2 SkeletonHost::BoneSkeletonPosition(std::string_view bone) {
  // Data() throws when there is no skeleton, which makes the bare _skeleton access below valid.
  const int index = Data().Bone(bone);
  EnsurePose();
  return _skeleton->BonePosition(index);
}

glm::vec3 SkeletonHost::BoneWorldPosition(std::string_view bone) {
  const glm::vec2 p = BoneSkeletonPosition(bone);
  return glm::vec3(SkeletonToWorld() * glm::vec4(p.x, p.y, 0.0f, 1.0f));
}

float SkeletonHost::BoneWorldRotation(std::string_view bone) {
  const int index = Data().Bone(bone);
  EnsurePose();
  const glm::vec2 axis = _skeleton->BoneAxis(index);
  // The w of 0 leaves translation out, as an axis is a direction; BoneWorldPosition uses 1. With
  // an identity matrix, axis (0, 1) gives atan2(1, 0), or 90 degrees.
  const glm::vec3 world = SkeletonToWorld() * glm::vec4(axis.x, axis.y, 0.0f, 0.0f);
  return std::atan2(world.y, world.x) * kRadiansToDegrees;
}

float SkeletonHost::BoneSummedRotation(std::string_view bone) {
  const int index = Data().Bone(bone);
  EnsurePose();
  return _skeleton->SummedRotation(index);
}

void SkeletonHost::SetSlotColors(Color slotColor) {
  GetSkeleton().SetSlotColors(slotColor);
  _posed = false;
}

void SkeletonHost::SetSkin(const std::vector<SkinPart>& parts, Color global) {
  GetSkeleton().SetSkin(parts, global);
  _posed = false;
}

void SkeletonHost::Advance(World& world) {
  if (!_skeleton) return;
  const FrameTime& time = world.Time();
  // timeScale applies to either clock: a 0.02 second frame at 0.5 advances the tracks by 0.01.
  const double delta = static_cast<double>(unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()) * timeScale;
  _state.Update(delta, _skeleton->Data().Events());
  Pose();
}

void SkeletonHost::Pose() {
  if (!_skeleton) return;
  const bool moved = _state.Resample();
  // Called ahead of the test below, where || would skip it whenever moved is true.
  const bool changed = _state.TakeChanged();
  // The same tracks at the same times over bones and slots nobody touched give the pose there is.
  if (moved || changed || !_posed || _skeleton->Touched()) {
    // The order matters: tracks are applied over the setup pose rather than last frame's, and
    // world transforms are worked out from the result.
    _skeleton->ResetPose();
    _state.ApplySampled(*_skeleton);
    _skeleton->UpdateWorld();
    _skeleton->MarkPosed();
  }
  _posed = true;
}

void SkeletonHost::PrefetchHost() const {
  const char* self = reinterpret_cast<const char*>(this);
  for (std::size_t at = 0; at < sizeof(SkeletonHost); at += 64) __builtin_prefetch(self + at);
  // The host may start in mid-line, so steps of 64 can miss its last line: 200 bytes starting at
  // offset 60 end at 259, but the steps stop at 252.
  __builtin_prefetch(self + sizeof(SkeletonHost) - 1);
}

void SkeletonHost::PrefetchParts() const {
  // Reads the host itself for the virtual call and _skeleton, so this pays off once PrefetchHost
  // has had time to act.
  const Component& component = HostComponent();
  __builtin_prefetch(&component);
  __builtin_prefetch(reinterpret_cast<const char*>(&component) + 64);
  if (_skeleton) __builtin_prefetch(_skeleton.get());
  _state.PrefetchTracks();
}

void SkeletonHost::PrefetchPose() const {
  // The entity's flags sit just past its tag.
  __builtin_prefetch(&HostComponent().GetEntity().Tag() + 1);
  _state.PrefetchEntries();
  if (_skeleton) _skeleton->PrefetchPose();
}

void SkeletonHost::EnsurePose() {
  // A track change since the last pose makes it stale. Pose then resamples without advancing time.
  if (_state.TakeChanged()) _posed = false;
  if (!_posed) Pose();
}

}  // namespace Engine
