#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/component_list.h"

namespace Engine {

class AnimationSystem;
class World;

/// What a skeleton on an entity is, whether it draws in the world (SkeletonAnimation) or on a screen
/// canvas (SkeletonGraphic): its data, pose and tracks, its authored start, its clock, and the operations
/// game code uses on it. The animation system advances it once a frame.
class SkeletonHost {
 public:
  SkeletonHost() = default;
  // A copy (a clone) takes the authored fields; it loads its own pose when it wakes.
  SkeletonHost(const SkeletonHost& other);
  SkeletonHost& operator=(const SkeletonHost&) = delete;
  virtual ~SkeletonHost();

  // Authored.
  AssetRef<SkeletonData> skeleton;
  /// Skins worn over the default one from the start, in order.
  std::vector<std::string> skins;
  /// Played on track 0 from the start when not empty.
  std::string animation;
  bool loop = true;
  /// The speed of every track.
  float timeScale = 1;
  /// Plays on unscaled time: on while the game is paused.
  bool unscaledTime = false;

  /// Uses this data instead of the authored file (and before it wakes, in place of it).
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  bool HasSkeleton() const { return _skeleton != nullptr; }
  const SkeletonData& Data() const;
  Skeleton& GetSkeleton();
  AnimationState& State() { return _state; }

  /// Plays the named animation on a track; throws ContentError naming the file when it has none.
  AnimationEntry SetAnimation(int track, std::string_view name, bool loop);
  AnimationEntry Current(int track = 0) const { return _state.Current(track); }
  void ClearTrack(int track) { _state.ClearTrack(track); }
  /// The length of the named animation in seconds, 0 when there is none (or no skeleton).
  float AnimationDuration(std::string_view name) const;
  /// Sends every animation event, completion, interrupt and end; ends with `subscriber`.
  void AddListener(const Object& subscriber, AnimationState::Listener listener) {
    _state.AddListener(&subscriber, std::move(listener));
  }

  float TimeScale() const { return timeScale; }
  void SetTimeScale(float scale) { timeScale = scale; }

  // Bones by name: FindBone gives -1 for a bone the skeleton lacks; the others throw ContentError then.
  int FindBone(std::string_view name) const;
  /// A rotation (degrees, in the parent's space) that stays until set again, whatever plays.
  void SetBoneRotation(std::string_view bone, float degrees);
  void ClearBoneRotation(std::string_view bone);
  float BoneRotation(std::string_view bone);
  /// A scale that stays until set again.
  void SetBoneScale(std::string_view bone, glm::vec2 scale);
  /// The bone's origin in skeleton space, as of the current pose.
  glm::vec2 BoneSkeletonPosition(std::string_view bone);
  /// The bone's origin and the direction (degrees) of its x axis in the world, through the entity's
  /// transform, mirrored or not.
  glm::vec3 BoneWorldPosition(std::string_view bone);
  float BoneWorldRotation(std::string_view bone);
  /// The sum of the bone's local rotation and its ancestors' (no scale taken into account).
  float BoneSummedRotation(std::string_view bone);

  /// Every slot takes this colour (replacing what skins gave them).
  void SetSlotColors(Color slotColor);
  /// Wears the default skin beneath the parts, each tinting its slots (see Skeleton::SetSkin).
  void SetSkin(const std::vector<SkinPart>& parts, Color global = Color::White());

  /// One frame: advances the tracks by the frame's time (scaled or not, times the time scale), sends what
  /// happened, and poses the skeleton.
  void Advance(World& world);
  /// Poses the skeleton for what is set now (after code changed a track or a bone between frames).
  void Pose();

  // Hints to the memory, for a walk over many skeletons: the host's own fields; then its component and what
  // the host points at (the host must be at hand by then); then the entity, the tracks and the bones.
  void PrefetchHost() const;
  void PrefetchParts() const;
  void PrefetchPose() const;

 protected:
  /// Loads the authored skeleton (once) and starts what is authored.
  void Load(World& world);
  void Join(World& world);
  void Leave(World& world);
  void Kill() { _state.Kill(); }
  /// From skeleton space to the world.
  virtual glm::mat4 SkeletonToWorld() const = 0;

 public:
  /// The component that is this skeleton.
  virtual const Component& HostComponent() const = 0;

 private:
  friend class ComponentList<SkeletonHost>;
  void Build(std::shared_ptr<const SkeletonData> data);
  void EnsurePose();

  std::unique_ptr<Skeleton> _skeleton;
  std::shared_ptr<const SkeletonData> _pending;
  AnimationState _state;
  bool _posed = false;
  bool _woken = false;
  ListSlot _listSlot;
};

}  // namespace Engine
