#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/skeleton_data.h"
#include "engine/core/color.h"
#include "engine/graphics/draw_list.h"

namespace Engine {

/// One part of a composed skin: a skin of the skeleton and the tint its slots take (white: the slots keep
/// their setup colours).
struct SkinPart {
  std::string skin;
  Color tint = Color::White();
};

/// The live pose of one skeleton: each bone's local values and its place in skeleton space, each slot's
/// colour and attachment, the skins worn. Animations are applied over the setup pose every frame; a bone
/// rotation set by code replaces what animations give until it is set again or handed back.
class Skeleton final {
 public:
  struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    /// The bone's place in skeleton space.
    Affine2D world;
    bool overridden = false;
    /// An animation set the rotation in this pose (else it is the setup one).
    bool turned = false;
    float overrideRotation = 0;
    bool scaled = false;
    glm::vec2 overrideScale{1.0f, 1.0f};
  };
  struct Slot {
    /// The colour the slot returns to each frame: setup colour, or a tint set by code or by a skin part.
    Color baseColor = Color::White();
    Color color = Color::White();
    const AttachmentData* setupAttachment = nullptr;
    const AttachmentData* attachment = nullptr;
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *_data; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return _data; }
  const std::vector<Bone>& Bones() const { return _bones; }
  const std::vector<Slot>& Slots() const { return _slots; }

  /// Bones to their setup values, slots to their base colours and setup attachments.
  void ResetPose();
  /// Applies an animation at `time` (seconds; a looping one wraps) over the current pose.
  void Apply(const AnimationData& animation, double time, bool loop) {
    ApplyAt(animation, SampleTime(animation, time, loop));
  }
  /// Applies an animation at a time within one pass, as SampleTime gives it.
  void ApplyAt(const AnimationData& animation, float time);
  /// Code's bone rotations over the pose, then every bone's place in skeleton space.
  void UpdateWorld();
  /// Where in the animation `time` falls: a looping one wraps (the end of a pass shows the last pose, not
  /// the first), a one-shot stops at its end.
  static float SampleTime(const AnimationData& animation, double time, bool loop);

  /// Whether anything has changed the bones or slots since MarkPosed: until then, posing again from the
  /// same tracks at the same times would give the same pose.
  bool Touched() const { return _touched; }
  /// Hints to the memory: the bones and slots a pose goes over.
  void PrefetchPose() const {
    const char* bones = reinterpret_cast<const char*>(_bones.data());
    const std::size_t boneBytes = _bones.size() * sizeof(Bone);
    for (std::size_t at = 0; at < boneBytes; at += 64) __builtin_prefetch(bones + at);
    const char* slots = reinterpret_cast<const char*>(_slots.data());
    const std::size_t slotBytes = _slots.size() * sizeof(Slot);
    for (std::size_t at = 0; at < slotBytes; at += 64) __builtin_prefetch(slots + at);
  }
  void MarkPosed() { _touched = false; }

  /// Rotation (degrees) that stays until set again, whatever animations do.
  void SetBoneRotation(int bone, float degrees);
  /// Hands the bone's rotation back to the animations.
  void ClearBoneRotation(int bone);
  /// Scale that stays until set again (a composed skin's head and body scale).
  void SetBoneScale(int bone, glm::vec2 scale);

  /// Every slot's colour, as the base it returns to each frame.
  void SetSlotColors(Color color);
  /// Wears the default skin beneath the given parts (in order: a later part's attachment wins), tinting the
  /// slots of each part whose tint is not white by tint × `global`; every other slot takes its setup colour.
  /// Throws ContentError when a part names a skin the skeleton lacks.
  void SetSkin(const std::vector<SkinPart>& parts, Color global = Color::White());
  /// The attachment of that name for a slot among the worn skins, or nullptr.
  const AttachmentData* FindAttachment(int slot, std::string_view name) const;

  /// The bone's origin and x axis in skeleton space.
  glm::vec2 BonePosition(int bone) const { return {_bones[bone].world.tx, _bones[bone].world.ty}; }
  glm::vec2 BoneAxis(int bone) const { return {_bones[bone].world.a, _bones[bone].world.b}; }
  /// The sum of the local rotations from the bone up to its root (no scale taken into account).
  float SummedRotation(int bone) const;

  /// Adds each slot's attachment, in slot order, mapped from skeleton space by `toTarget`, tinted by
  /// `tint` × the slot's colour.
  void Draw(DrawList& list, const Affine2D& toTarget, Color tint) const;

 private:
  std::shared_ptr<const SkeletonData> _data;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
  std::vector<const SkinData*> _skins;  // worn over the default one, in order
  bool _touched = true;
};

/// The composition of two affine maps: `outer` after `inner`.
Affine2D Compose(const Affine2D& outer, const Affine2D& inner);
/// Translate, rotate (degrees), scale.
Affine2D LocalAffine(float x, float y, float rotation, float scaleX, float scaleY);

}  // namespace Engine
