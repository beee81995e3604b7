#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/asset_ref.h"
#include "engine/core/color.h"
#include "engine/graphics/sprite.h"

namespace Engine {

class ContentErrors;
struct DataDocument;

/// A bone of a skeleton's setup pose: its parent (an earlier bone, or none for a root) and its place
/// relative to it. Rotations are degrees, counter-clockwise.
struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  /// Turn(rotation), worked out once when the file is read.
  glm::vec2 turn{1.0f, 0.0f};
};

/// A slot: what draws on a bone, in the order the slots are listed, with its setup colour and the
/// attachment it shows in the setup pose (empty: nothing).
struct SlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  std::string attachment;
};

/// A picture placed on a slot's bone: a sprite of the skeleton's atlas with its offset from the bone.
struct AttachmentData {
  std::string name;
  std::shared_ptr<const Sprite> sprite;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  /// Turn(rotation), worked out once when the file is read.
  glm::vec2 turn{1.0f, 0.0f};
};

/// A named set of attachments by slot. The skin "default" is always worn beneath the others.
struct SkinData {
  struct Entry {
    int slot = 0;
    AttachmentData attachment;
  };
  std::string name;
  std::vector<Entry> entries;

  const AttachmentData* Find(int slot, std::string_view name) const;
};

enum class CurveType : unsigned char { Linear, Stepped };

/// A key of a bone's rotate (x only), translate or scale timeline: the value until the next key is linear
/// towards it or stepped.
struct BoneKey {
  float time = 0;
  float x = 0, y = 0;
  CurveType curve = CurveType::Linear;
};
struct BoneTimeline {
  enum class Kind : unsigned char { Rotate, Translate, Scale };
  int bone = 0;
  Kind kind = Kind::Rotate;
  std::vector<BoneKey> keys;
};
struct ColorKey {
  float time = 0;
  Color color;
  CurveType curve = CurveType::Linear;
};
struct ColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;
};
/// An attachment key shows the named attachment from its time on; an empty name shows nothing.
struct AttachmentKey {
  float time = 0;
  std::string name;
};
struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};
/// A named event at a time of an animation ("Attack", "Audio_wine").
struct EventKey {
  float time = 0;
  int event = 0;
};

/// One animation: its length and its timelines. Event keys are sorted by time.
struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<ColorTimeline> colors;
  std::vector<AttachmentTimeline> attachments;
  std::vector<EventKey> events;
};

/// The cosine and sine of a rotation in degrees, as every pose works them out.
glm::vec2 Turn(float degrees);

/// A skeleton as content (a `.skeleton.yaml` file under Assets/): bones, slots, skins and animations.
/// Read-only and shared by every skeleton drawn from it.
class SkeletonData final {
 public:
  /// Reads a parsed skeleton file; every problem goes to `errors` with its file and line, and the result
  /// is nullptr when there was one. Sprites are looked up through `sprites` (nullptr with the address
  /// when the sprite does not exist).
  using SpriteLookup = std::shared_ptr<const Sprite> (*)(std::string_view address, void* user);
  static std::shared_ptr<const SkeletonData> Read(const DataDocument& document, std::string address,
                                                  ContentErrors& errors, SpriteLookup sprites, void* user);

  /// The address ("Assets/Arts/Characters/Human.skeleton") and the file errors name.
  const std::string& Address() const { return _address; }
  const std::string& File() const { return _file; }

  const std::vector<BoneData>& Bones() const { return _bones; }
  const std::vector<SlotData>& Slots() const { return _slots; }
  const std::vector<SkinData>& Skins() const { return _skins; }
  const std::vector<AnimationData>& Animations() const { return _animations; }
  const std::vector<std::string>& Events() const { return _events; }

  /// Indices, or -1.
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const SkinData* FindSkin(std::string_view name) const;
  const AnimationData* FindAnimation(std::string_view name) const;
  const SkinData& DefaultSkin() const { return _skins.front(); }
  /// The length of the named animation in seconds; 0 when there is none of that name.
  float AnimationDuration(std::string_view name) const;

  /// Throws ContentError naming the file when the skeleton lacks the name: for names that code asks for.
  const AnimationData& Animation(std::string_view name) const;
  int Bone(std::string_view name) const;
  int Slot(std::string_view name) const;
  const SkinData& Skin(std::string_view name) const;

 private:
  std::string _address;
  std::string _file;
  std::vector<BoneData> _bones;
  std::vector<SlotData> _slots;
  std::vector<SkinData> _skins;  // "default" first
  std::vector<AnimationData> _animations;
  std::vector<std::string> _events;
};

template <>
struct AssetTraits<SkeletonData> {
  static constexpr std::string_view suffix = ".skeleton";
  static constexpr std::string_view label = "an existing skeleton (a .skeleton.yaml file)";
};

}  // namespace Engine
