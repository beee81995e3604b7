/*
 * Plays sampled animations over a setup pose, places the bones in skeleton space and emits quads
 * for the slots that show something. A frame runs in order: ResetPose, ApplyAt for the animations
 * in play, UpdateWorld, then Draw. ApplyAt changes local bone values, slot colours and
 * attachments; Draw reads the world maps that the last UpdateWorld left, so a pose changed after
 * it shows old places. Rotations and scales set by code sit beside the animated values and win
 * inside UpdateWorld. Pose and setting changes raise `_touched`, which stays up until MarkPosed.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/content_error.h"

namespace Engine {
namespace {

// The index of the last key at or before `time`; -1 before the first key.
template <typename Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // A binary search, so the keys must be in time order. Of keys that share a time the last wins:
  // with times 0, 0.5, 0.5, 1 and time 0.5 the result is 2.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// How far `time` lies from key i towards key i + 1, 0 for a stepped key or past the last.
template <typename Key>
float Blend(const std::vector<Key>& keys, int i, float time) {
  // Halfway values come from here: keys at 1 and 3 and time 1.5 give 0.25. Two keys at one time
  // have no span, which gives 0 instead of a division by zero.
  if (i < 0 || i + 1 >= static_cast<int>(keys.size()) || keys[i].curve == CurveType::Stepped) return 0;
  const float span = keys[i + 1].time - keys[i].time;
  return span > 0 ? (time - keys[i].time) / span : 0;
}

// Needs at least one key, since a time before the first key holds that key's value; the loader
// drops empty timelines.
glm::vec2 Sample(const std::vector<BoneKey>& keys, float time) {
  const int i = KeyAt(keys, time);
  if (i < 0) return {keys.front().x, keys.front().y};
  const float t = Blend(keys, i, time);
  // Leaving here also keeps keys[i + 1] in range, because Blend gives 0 on the last key.
  if (t <= 0) return {keys[i].x, keys[i].y};
  const BoneKey& a = keys[i];
  const BoneKey& b = keys[i + 1];
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Color Sample(const std::vector<ColorKey>& keys, float time) {
  const int i = KeyAt(keys, time);
  if (i < 0) return keys.front().color;
  const float t = Blend(keys, i, time);
  const Color& a = keys[i].color;
  if (t <= 0) return a;
  const Color& b = keys[i + 1].color;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// (a, b) is where the x axis goes, (c, d) the y axis. The inner offset passes through the outer
// axes before the outer offset is added: an outer scale of 2 at x 10 takes an inner offset of 3 to
// 16.
Affine2D Compose(const Affine2D& o, const Affine2D& i) {
  return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
          o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

namespace {
// `turn` is the cosine and sine of the angle, so stored turns need no trigonometry here. Scale
// applies first, then rotation, then the offset.
Affine2D LocalAffine(float x, float y, glm::vec2 turn, float scaleX, float scaleY) {
  const float c = turn.x, s = turn.y;
  return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}
}  // namespace

Affine2D LocalAffine(float x, float y, float rotation, float scaleX, float scaleY) {
  return LocalAffine(x, y, Turn(rotation), scaleX, scaleY);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  _bones.resize(_data->Bones().size());
  _slots.resize(_data->Slots().size());
  for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i].baseColor = _data->Slots()[i].color;
  // With no parts this finds the setup attachments in the default skin and resets the pose.
  SetSkin({});
}

// Leaves the rotations and scales set by code alone; they outlast the reset.
void Skeleton::ResetPose() {
  _touched = true;
  const auto& bones = _data->Bones();
  for (std::size_t i = 0; i < _bones.size(); ++i) {
    Bone& b = _bones[i];
    const BoneData& d = bones[i];
    b.x = d.x;
    b.y = d.y;
    b.rotation = d.rotation;
    b.scaleX = d.scaleX;
    b.scaleY = d.scaleY;
    b.turned = false;
  }
  for (Slot& s : _slots) {
    s.color = s.baseColor;
    s.attachment = s.setupAttachment;
  }
}

float Skeleton::SampleTime(const AnimationData& animation, double time, bool loop) {
  float t = static_cast<float>(time);
  if (animation.duration > 0) {
    if (loop) {
      // The remainder is taken in double, so long playing times keep their precision until they
      // are cut to one pass. With a duration of 2, time 5 gives 1 and time 4 gives 2.
      t = static_cast<float>(std::fmod(time, static_cast<double>(animation.duration)));
      // The end of a pass shows the last pose, not the first.
      if (t == 0 && time > 0) t = animation.duration;
    } else {
      t = std::min(t, animation.duration);
    }
  }
  return t;
}

// Values are worked out from the setup pose, not from the current one, so where two animations
// drive the same value the later call replaces the earlier. Bone and slot indices are used
// unchecked: the animation must belong to this skeleton's data.
void Skeleton::ApplyAt(const AnimationData& animation, float t) {
  _touched = true;
  const auto& setup = _data->Bones();
  for (const BoneTimeline& timeline : animation.bones) {
    Bone& b = _bones[timeline.bone];
    const glm::vec2 v = Sample(timeline.keys, t);
    switch (timeline.kind) {
      case BoneTimeline::Kind::Rotate:
        b.rotation = setup[timeline.bone].rotation + v.x;
        // Tells UpdateWorld that the stored setup turn no longer fits.
        b.turned = true;
        break;
      case BoneTimeline::Kind::Translate:
        b.x = setup[timeline.bone].x + v.x;
        b.y = setup[timeline.bone].y + v.y;
        break;
      case BoneTimeline::Kind::Scale:
        // Scale keys multiply the setup scale, while rotation and translation keys add to it:
        // setup 2 with key 1.5 gives 3.
        b.scaleX = setup[timeline.bone].scaleX * v.x;
        b.scaleY = setup[timeline.bone].scaleY * v.y;
        break;
    }
  }
  for (const ColorTimeline& timeline : animation.colors) {
    Slot& s = _slots[timeline.slot];
    s.color = s.baseColor * Sample(timeline.keys, t);
  }
  for (const AttachmentTimeline& timeline : animation.attachments) {
    const int i = KeyAt(timeline.keys, t);
    // Attachments switch without blending, and before the first key its name already holds.
    const std::string& name = timeline.keys[std::max(i, 0)].name;
    Slot& s = _slots[timeline.slot];
    if (name.empty()) {
      s.attachment = nullptr;
    } else if (!s.attachment || s.attachment->name != name) {
      // Searched for only when the name changes. SetSkin resets the pose, so a matching name
      // cannot keep an attachment of a skin taken off.
      s.attachment = FindAttachment(timeline.slot, name);
    }
  }
}

void Skeleton::UpdateWorld() {
  const auto& setup = _data->Bones();
  for (std::size_t i = 0; i < _bones.size(); ++i) {
    Bone& b = _bones[i];
    // A bone no animation turned keeps its setup rotation, whose turn the data holds.
    const glm::vec2 turn = b.overridden ? Turn(b.overrideRotation) : b.turned ? Turn(b.rotation) : setup[i].turn;
    const Affine2D local = b.scaled ? LocalAffine(b.x, b.y, turn, b.overrideScale.x, b.overrideScale.y)
                                    : LocalAffine(b.x, b.y, turn, b.scaleX, b.scaleY);
    // Parents stand before their children in the list, so the parent's world map is already this
    // pass's.
    const int parent = setup[i].parent;
    b.world = parent < 0 ? local : Compose(_bones[parent].world, local);
  }
}

void Skeleton::SetBoneRotation(int bone, float degrees) {
  _touched = true;
  _bones[bone].overridden = true;
  _bones[bone].overrideRotation = degrees;
}

void Skeleton::ClearBoneRotation(int bone) {
  _touched = true;
  _bones[bone].overridden = false;
}

float Skeleton::SummedRotation(int bone) const {
  float sum = 0;
  for (int i = bone; i >= 0; i = _data->Bones()[i].parent) {
    // Follows the same choice as UpdateWorld: a rotation set by code stands in for the animated
    // one.
    sum += _bones[i].overridden ? _bones[i].overrideRotation : _bones[i].rotation;
  }
  return sum;
}

// Shows at the next ResetPose. SetSkin writes the base colours anew, so a colour set before it is
// lost.
void Skeleton::SetSlotColors(Color color) {
  _touched = true;
  for (Slot& s : _slots) s.baseColor = color;
}

void Skeleton::SetSkin(const std::vector<SkinPart>& parts, Color global) {
  std::vector<const SkinData*> skins;
  skins.reserve(parts.size());
  for (const SkinPart& part : parts) {
    if (part.skin.empty()) continue;
    // Skin throws on an unknown name. Collecting into a local list first leaves the skeleton as it
    // was when that happens.
    skins.push_back(&_data->Skin(part.skin));
  }
  _skins = std::move(skins);
  const auto& slots = _data->Slots();
  // Base colours start again from setup so that the last skin's tints do not linger;
  // FindAttachment already searches the new `_skins`.
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    _slots[i].baseColor = slots[i].color;
    _slots[i].setupAttachment =
        slots[i].attachment.empty() ? nullptr : FindAttachment(static_cast<int>(i), slots[i].attachment);
  }
  // A part's tint reaches the slots its skin fills; white parts leave their slots as set up.
  std::size_t worn = 0;
  for (const SkinPart& part : parts) {
    if (part.skin.empty()) continue;
    // Steps through `_skins` beside the parts, so both loops must skip the same empty names.
    const SkinData* skin = _skins[worn++];
    if (part.tint == Color::White()) continue;
    // The tint replaces the setup colour; where two tinted parts fill one slot, the later one
    // wins.
    for (const SkinData::Entry& entry : skin->entries) _slots[entry.slot].baseColor = part.tint * global;
  }
  ResetPose();
}

const AttachmentData* Skeleton::FindAttachment(int slot, std::string_view name) const {
  for (auto it = _skins.rbegin(); it != _skins.rend(); ++it) {
    if (const AttachmentData* found = (*it)->Find(slot, name)) return found;
  }
  return _data->DefaultSkin().Find(slot, name);
}

void Skeleton::SetBoneScale(int bone, glm::vec2 scale) {
  _touched = true;
  _bones[bone].scaled = true;
  _bones[bone].overrideScale = scale;
}

void Skeleton::Draw(DrawList& list, const Affine2D& toTarget, Color tint) const {
  const auto& slotData = _data->Slots();
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    const Slot& slot = _slots[i];
    const AttachmentData* attachment = slot.attachment;
    if (!attachment || !attachment->sprite || !attachment->sprite->texture) continue;
    const Color color = tint * slot.color;
    if (color.a <= 0) continue;
    const Sprite& s = *attachment->sprite;
    const Affine2D map = Compose(
        toTarget, Compose(_bones[slotData[i].bone].world, LocalAffine(attachment->x, attachment->y, attachment->turn,
                                                                      attachment->scaleX, attachment->scaleY)));
    const glm::vec2 size = s.Size();
    // The pivot is a fraction of the size: pivot (0.5, 0.5) on a 4 by 2 sprite gives corners from
    // (-2, -1) to (2, 1).
    const glm::vec2 min = -s.pivot * size;
    const glm::vec2 max = min + size;
    // Mapping the four corners one by one carries rotation and mirroring into the quad; `uv` must
    // keep the same corner order.
    const glm::vec2 corners[4] = {map(min), map({max.x, min.y}), map(max), map({min.x, max.y})};
    const Sprite::Edges e = s.TextureEdges();
    const glm::vec2 uv[4] = {{e.left, e.bottom}, {e.right, e.bottom}, {e.right, e.top}, {e.left, e.top}};
    list.AddQuad(s.texture.get(), corners, uv, Color32::From(color));
  }
}

}  // namespace Engine
