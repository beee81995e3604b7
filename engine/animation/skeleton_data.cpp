/*
 * Turns a parsed skeleton document into read-only SkeletonData, or into a list of errors and no
 * data. Read takes the sections in the order they depend on each other: bones, slots on bones,
 * skins on slots, events, then animations, which refer to bones, slots and events. Names become
 * list indices on the way, so list order is part of the result. Reader records a problem and lets
 * reading go on, so one run reports many; half-read entries may stay in the lists because a single
 * new error makes Read return nothing.
 */
#include "engine/animation/skeleton_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include <fmt/format.h>

#include "engine/content/content_error.h"
#include "engine/content/data_node.h"

namespace Engine {
namespace {

// Reads the parts of a skeleton file, adding every problem with its line and going on with the rest.
class Reader {
 public:
  // The value readers write `out` only on success, so a bad field keeps its default and the caller
  // may ignore the result. The error list is the caller's and must outlive the reader.
  Reader(ContentErrors& errors) : _errors(errors) {}

  bool Float(const DataNode& node, std::string_view field, float& out) {
    if (node.IsScalar()) {
      const char* begin = node.text.data();
      const char* end = begin + node.text.size();
      float value = 0;
      auto [ptr, ec] = std::from_chars(begin, end, value);
      // The whole text has to be the number: \"1.5\" passes and \"1.5x\" does not. from_chars also
      // accepts \"inf\" and \"nan\", which would spread through every pose, so the finite check
      // turns them away.
      if (ec == std::errc() && ptr == end && std::isfinite(value)) {
        out = value;
        return true;
      }
    }
    _errors.At(node, field, "a number");
    return false;
  }
  bool Name(const DataNode& node, std::string_view field, std::string& out) {
    if (node.IsScalar() && !node.text.empty()) {
      out = node.text;
      return true;
    }
    _errors.At(node, field, "a name");
    return false;
  }
  // Unlike Name, this takes an empty or null value, because an empty attachment name means that
  // the slot shows nothing.
  bool Text(const DataNode& node, std::string_view field, std::string& out) {
    if (node.IsScalar() || node.IsNull()) {
      out = node.text;
      return true;
    }
    _errors.At(node, field, "a text");
    return false;
  }
  bool ColorValue(const DataNode& node, std::string_view field, Color& out) {
    if (node.IsScalar()) {
      if (auto c = Color::FromHex(node.text)) {
        out = *c;
        return true;
      }
    }
    _errors.At(node, field, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
  }
  bool Curve(const DataNode& node, std::string_view field, CurveType& out) {
    if (node.IsScalar() && node.text == "linear") {
      out = CurveType::Linear;
      return true;
    }
    if (node.IsScalar() && node.text == "stepped") {
      out = CurveType::Stepped;
      return true;
    }
    _errors.At(node, field, "one of linear, stepped");
    return false;
  }
  /// A map whose keys are all among `allowed`; unknown keys are errors.
  bool Map(const DataNode& node, std::string_view field, std::initializer_list<std::string_view> allowed) {
    // The result is false only when the node is no map at all. An unknown field adds an error but
    // still returns true, so the known fields beside it are read and checked too.
    if (!node.IsMap()) {
      _errors.At(node, field, "a map");
      return false;
    }
    for (const DataNode& key : node.keys) {
      if (allowed.size() == 0) break;  // any key
      if (std::find(allowed.begin(), allowed.end(), key.text) == allowed.end()) {
        std::string names;
        for (std::string_view a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
        _errors.At(key, field, "one of the fields " + names, fmt::format("\"{}\"", key.text));
      }
    }
    return true;
  }
  bool List(const DataNode& node, std::string_view field) {
    if (node.IsList()) return true;
    _errors.At(node, field, "a list");
    return false;
  }
  void Missing(const DataNode& at, std::string_view field, std::string_view expected) {
    _errors.At(at, field, expected, "nothing");
  }
  void Unknown(const DataNode& at, std::string_view field, std::string_view what, std::string_view name) {
    _errors.At(at, field, what, fmt::format("\"{}\"", name));
  }

 private:
  ContentErrors& _errors;
};

template <typename T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
  // Gives the first match, or -1. The scan is linear, which serves loading and occasional lookups;
  // indices stay valid since the lists only grow while reading.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Keys must come in time order; a timeline whose keys go back in time would play out of order.
template <typename Key>
void CheckOrder(const std::vector<Key>& keys, const DataNode& list, std::string_view field, ContentErrors& errors) {
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Equal times pass, which lets a value jump at one moment: 0, 0.5, 0.5 is in order, while 0,
    // 1, 0.5 adds one error. The binary search that finds keys when playing relies on this order.
    if (keys[i].time < keys[i - 1].time) {
      errors.At(list.items[i], field, "keys in time order",
                fmt::format("a key at {} after one at {}", keys[i].time, keys[i - 1].time));
    }
  }
}

constexpr float kDegrees = 3.14159265358979f / 180.0f;

}  // namespace

// Gives the cosine and sine of the angle: 0 gives (1, 0) and 90 gives about (0, 1). Read stores
// this for the setup rotations so that posing can reuse it.
glm::vec2 Turn(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)}; }

// The slot and the name must both match, as different slots may use the same attachment name. The
// pointer leads into `entries` and holds until that list changes.
const AttachmentData* SkinData::Find(int slot, std::string_view name) const {
  for (const Entry& e : entries) {
    if (e.slot == slot && e.attachment.name == name) return &e.attachment;
  }
  return nullptr;
}

// Returns nullptr when this call added an error. `user` is handed to `sprites` untouched; with an
// atlas given, an attachment whose lookup yields no sprite is an error, and so is one read without
// a lookup function.
std::shared_ptr<const SkeletonData> SkeletonData::Read(const DataDocument& document, std::string address,
                                                       ContentErrors& errors, SpriteLookup sprites, void* user) {
  // The list may already hold errors from elsewhere, so success is judged by growth: with 3 on
  // entry and 5 at the end, the 2 new ones reject this file.
  const std::size_t before = errors.Size();
  auto data = std::make_shared<SkeletonData>();
  data->_address = std::move(address);
  data->_file = document.file;
  Reader r(errors);
  const DataNode& root = document.root;
  if (!r.Map(root, "skeleton", {"atlas", "bones", "slots", "skins", "events", "animations"})) return nullptr;

  std::string atlas;
  if (const DataNode* node = root.Find("atlas")) {
    // An atlas that is no asset address is reported here but stays set, so the sprite lookups
    // below still run with it.
    if (r.Name(*node, "atlas", atlas) && !IsAssetAddress(atlas)) {
      errors.At(*node, "atlas", "the address of a folder of SVGs under Assets/");
    }
  } else {
    r.Missing(root, "atlas", "the address of the atlas of the attachments");
  }

  // Bones: parents come before their children, so the world pose is one pass down the list.
  const DataNode* bones = root.Find("bones");
  // One error covers a missing, mistyped or empty list; the position falls back to the root when
  // there is no node to point at.
  if (!bones || !bones->IsList() || bones->items.empty()) {
    errors.At(bones ? *bones : root, "bones", "a list of at least one bone", bones ? bones->Describe() : "nothing");
  } else {
    for (const DataNode& item : bones->items) {
      BoneData bone;
      if (!r.Map(item, "bones", {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"})) continue;
      if (const DataNode* n = item.Find("name")) {
        r.Name(*n, "bones.name", bone.name);
        // Checked before the bone is added, so it cannot match itself.
        if (IndexOf(data->_bones, bone.name) >= 0) r.Unknown(*n, "bones.name", "a name no other bone has", bone.name);
      } else {
        r.Missing(item, "bones.name", "a name");
      }
      if (const DataNode* p = item.Find("parent")) {
        std::string parent;
        if (r.Name(*p, "bones.parent", parent)) {
          // Only the bones read so far are searched, so the bone at index 2 can name index 0 or 1
          // as its parent. This rules out cycles and gives UpdateWorld its order.
          bone.parent = IndexOf(data->_bones, parent);
          if (bone.parent < 0) r.Unknown(*p, "bones.parent", "a bone listed above this one", parent);
        }
      } else if (!data->_bones.empty()) {
        r.Missing(item, "bones.parent", "the parent of every bone but the first");
      }
      if (const DataNode* v = item.Find("x")) r.Float(*v, "bones.x", bone.x);
      if (const DataNode* v = item.Find("y")) r.Float(*v, "bones.y", bone.y);
      if (const DataNode* v = item.Find("rotation")) r.Float(*v, "bones.rotation", bone.rotation);
      if (const DataNode* v = item.Find("scaleX")) r.Float(*v, "bones.scaleX", bone.scaleX);
      if (const DataNode* v = item.Find("scaleY")) r.Float(*v, "bones.scaleY", bone.scaleY);
      bone.turn = Turn(bone.rotation);
      // A bone with a bad field is still added, so that children and slots naming it do not raise
      // further errors.
      data->_bones.push_back(std::move(bone));
    }
  }

  // Slots, in drawing order.
  if (const DataNode* slots = root.Find("slots"); slots && r.List(*slots, "slots")) {
    for (const DataNode& item : slots->items) {
      SlotData slot;
      if (!r.Map(item, "slots", {"name", "bone", "color", "attachment"})) continue;
      if (const DataNode* n = item.Find("name")) {
        r.Name(*n, "slots.name", slot.name);
        if (IndexOf(data->_slots, slot.name) >= 0) r.Unknown(*n, "slots.name", "a name no other slot has", slot.name);
      } else {
        r.Missing(item, "slots.name", "a name");
      }
      if (const DataNode* b = item.Find("bone")) {
        std::string bone;
        if (r.Name(*b, "slots.bone", bone)) {
          slot.bone = IndexOf(data->_bones, bone);
          if (slot.bone < 0) {
            r.Unknown(*b, "slots.bone", "a bone of the skeleton", bone);
            // Stands in for the unknown bone while the rest is read; the error above already
            // rejects the data.
            slot.bone = 0;
          }
        }
      } else {
        r.Missing(item, "slots.bone", "the bone the slot draws on");
      }
      if (const DataNode* c = item.Find("color")) r.ColorValue(*c, "slots.color", slot.color);
      if (const DataNode* a = item.Find("attachment")) r.Text(*a, "slots.attachment", slot.attachment);
      data->_slots.push_back(std::move(slot));
    }
  }

  // Skins: slot name → attachment name → the sprite and its offset.
  data->_skins.push_back(SkinData{"default", {}});
  // The default skin is in the list before the file's skins are read, so it exists at the front
  // even when the file has none or lists it later.
  if (const DataNode* skins = root.Find("skins"); skins && r.Map(*skins, "skins", {})) {
    for (std::size_t s = 0; s < skins->keys.size(); ++s) {
      const std::string& skinName = skins->keys[s].text;
      // Found afresh on each pass, because adding a skin can move the list's elements and leave an
      // older pointer dangling.
      SkinData* skin = nullptr;
      if (skinName == "default") {
        // Fills the skin made above; without this case the name would be reported as a duplicate.
        skin = &data->_skins.front();
      } else if (data->FindSkin(skinName)) {
        r.Unknown(skins->keys[s], "skins", "a name no other skin has", skinName);
        continue;
      } else {
        data->_skins.push_back(SkinData{skinName, {}});
        skin = &data->_skins.back();
      }
      // A map node keeps its keys and values in two parallel lists, so index s gives the value of
      // key s.
      const DataNode& bySlot = skins->items[s];
      if (!bySlot.IsMap()) {
        errors.At(bySlot, "skins." + skinName, "a map of slots");
        continue;
      }
      for (std::size_t i = 0; i < bySlot.keys.size(); ++i) {
        const int slot = IndexOf(data->_slots, bySlot.keys[i].text);
        if (slot < 0) {
          r.Unknown(bySlot.keys[i], "skins." + skinName, "a slot of the skeleton", bySlot.keys[i].text);
          continue;
        }
        const DataNode& byName = bySlot.items[i];
        if (!byName.IsMap()) {
          errors.At(byName, "skins." + skinName + "." + bySlot.keys[i].text, "a map of attachments");
          continue;
        }
        for (std::size_t j = 0; j < byName.keys.size(); ++j) {
          const DataNode& node = byName.items[j];
          const std::string field = "skins." + skinName + "." + bySlot.keys[i].text + "." + byName.keys[j].text;
          AttachmentData attachment;
          attachment.name = byName.keys[j].text;
          // The attachment's own name serves as the sprite name unless `sprite` says otherwise.
          // With atlas \"Art/Hero\", an attachment \"arm\" with no value looks up \"Art/Hero/arm\"
          // and keeps the default offset, rotation and scale.
          std::string spriteName = attachment.name;
          if (!node.IsNull()) {
            if (!r.Map(node, field, {"sprite", "x", "y", "rotation", "scaleX", "scaleY"})) continue;
            if (const DataNode* v = node.Find("sprite")) r.Name(*v, field + ".sprite", spriteName);
            if (const DataNode* v = node.Find("x")) r.Float(*v, field + ".x", attachment.x);
            if (const DataNode* v = node.Find("y")) r.Float(*v, field + ".y", attachment.y);
            if (const DataNode* v = node.Find("rotation")) r.Float(*v, field + ".rotation", attachment.rotation);
            if (const DataNode* v = node.Find("scaleX")) r.Float(*v, field + ".scaleX", attachment.scaleX);
            if (const DataNode* v = node.Find("scaleY")) r.Float(*v, field + ".scaleY", attachment.scaleY);
          }
          attachment.turn = Turn(attachment.rotation);
          // Without an atlas name there is nothing to look up, and that error is already recorded;
          // skipping here avoids one more for each attachment.
          if (!atlas.empty()) {
            const std::string spriteAddress = atlas + "/" + spriteName;
            attachment.sprite = sprites ? sprites(spriteAddress, user) : nullptr;
            if (!attachment.sprite) {
              // Points at the `sprite` field if the file has one, else at the attachment's name,
              // which supplied the sprite name.
              const DataNode* at = node.IsMap() && node.Find("sprite") ? node.Find("sprite") : &byName.keys[j];
              errors.At(*at, field, "a sprite of the atlas (" + spriteAddress + ".svg)",
                        fmt::format("\"{}\"", spriteName));
            }
          }
          // Names must differ within one slot of one skin. The same name in another skin is
          // allowed, and is how a worn skin replaces an attachment of the default one.
          if (skin->Find(slot, attachment.name)) {
            r.Unknown(byName.keys[j], field, "a name no other attachment of the slot has", attachment.name);
            continue;
          }
          skin->entries.push_back({slot, std::move(attachment)});
        }
      }
    }
  }

  // A slot's setup attachment must exist in some skin.
  if (const DataNode* slots = root.Find("slots"); slots && slots->IsList()) {
    for (std::size_t i = 0; i < data->_slots.size() && i < slots->items.size(); ++i) {
      const SlotData& slot = data->_slots[i];
      if (slot.attachment.empty()) continue;
      bool found = false;
      for (const SkinData& skin : data->_skins) found = found || skin.Find(static_cast<int>(i), slot.attachment);
      if (!found) {
        const DataNode* at = slots->items[i].Find("attachment");
        r.Unknown(at ? *at : slots->items[i], "slots.attachment", "an attachment of the slot in a skin",
                  slot.attachment);
      }
    }
  }

  if (const DataNode* events = root.Find("events"); events && r.List(*events, "events")) {
    for (const DataNode& item : events->items) {
      std::string name;
      if (!r.Name(item, "events", name)) continue;
      // Event keys store a position in this list, so a second entry of the same name could not be
      // reached.
      if (std::find(data->_events.begin(), data->_events.end(), name) != data->_events.end()) {
        r.Unknown(item, "events", "a name no other event has", name);
        continue;
      }
      data->_events.push_back(name);
    }
  }

  const DataNode* animations = root.Find("animations");
  if (animations && r.Map(*animations, "animations", {})) {
    for (std::size_t a = 0; a < animations->keys.size(); ++a) {
      AnimationData anim;
      anim.name = animations->keys[a].text;
      const std::string field = "animations." + anim.name;
      const DataNode& node = animations->items[a];
      // Looks among the animations already added, so the first of two with the same name is kept
      // and the second is reported.
      if (data->FindAnimation(anim.name)) {
        r.Unknown(animations->keys[a], "animations", "a name no other animation has", anim.name);
        continue;
      }
      if (!r.Map(node, field, {"duration", "bones", "slots", "events"})) continue;
      // The latest key time over the bone, slot and event timelines. Bone keys up to 0.8 and an
      // event at 1.2 give 1.2, which becomes the duration when the file names none. Starting at 0
      // keeps the length from going negative.
      float last = 0;
      if (const DataNode* bonesNode = node.Find("bones"); bonesNode && r.Map(*bonesNode, field + ".bones", {})) {
        for (std::size_t b = 0; b < bonesNode->keys.size(); ++b) {
          const int bone = IndexOf(data->_bones, bonesNode->keys[b].text);
          if (bone < 0) {
            r.Unknown(bonesNode->keys[b], field + ".bones", "a bone of the skeleton", bonesNode->keys[b].text);
            continue;
          }
          const std::string boneField = field + ".bones." + bonesNode->keys[b].text;
          const DataNode& kinds = bonesNode->items[b];
          if (!r.Map(kinds, boneField, {"rotate", "translate", "scale"})) continue;
          for (std::size_t k = 0; k < kinds.keys.size(); ++k) {
            const std::string& kindName = kinds.keys[k].text;
            BoneTimeline timeline;
            timeline.bone = bone;
            // An unknown kind also ends up as Scale here. Map has already reported it, so such a
            // timeline is checked but does not reach a finished skeleton.
            timeline.kind = kindName == "rotate"      ? BoneTimeline::Kind::Rotate
                            : kindName == "translate" ? BoneTimeline::Kind::Translate
                                                      : BoneTimeline::Kind::Scale;
            const std::string keyField = boneField + "." + kindName;
            const DataNode& list = kinds.items[k];
            if (!r.List(list, keyField)) continue;
            for (const DataNode& keyNode : list.items) {
              BoneKey key;
              // Scale keys multiply the setup scale, so 1 is the value that changes nothing: a key
              // giving only x = 2 doubles the width and leaves the height at setup.
              if (timeline.kind == BoneTimeline::Kind::Scale) key.x = key.y = 1;
              if (timeline.kind == BoneTimeline::Kind::Rotate) {
                if (!r.Map(keyNode, keyField, {"time", "angle", "curve"})) continue;
                // A rotation uses x alone for its angle in degrees, which is where ApplyAt reads
                // it.
                if (const DataNode* v = keyNode.Find("angle")) r.Float(*v, keyField + ".angle", key.x);
              } else {
                if (!r.Map(keyNode, keyField, {"time", "x", "y", "curve"})) continue;
                if (const DataNode* v = keyNode.Find("x")) r.Float(*v, keyField + ".x", key.x);
                if (const DataNode* v = keyNode.Find("y")) r.Float(*v, keyField + ".y", key.y);
              }
              if (const DataNode* v = keyNode.Find("time")) r.Float(*v, keyField + ".time", key.time);
              if (const DataNode* v = keyNode.Find("curve")) r.Curve(*v, keyField + ".curve", key.curve);
              last = std::max(last, key.time);
              timeline.keys.push_back(key);
            }
            CheckOrder(timeline.keys, list, keyField, errors);
            // Empty timelines are dropped, because sampling reads the first key without checking
            // that there is one.
            if (!timeline.keys.empty()) anim.bones.push_back(std::move(timeline));
          }
        }
      }
      if (const DataNode* slotsNode = node.Find("slots"); slotsNode && r.Map(*slotsNode, field + ".slots", {})) {
        for (std::size_t s = 0; s < slotsNode->keys.size(); ++s) {
          const int slot = IndexOf(data->_slots, slotsNode->keys[s].text);
          if (slot < 0) {
            r.Unknown(slotsNode->keys[s], field + ".slots", "a slot of the skeleton", slotsNode->keys[s].text);
            continue;
          }
          const std::string slotField = field + ".slots." + slotsNode->keys[s].text;
          const DataNode& kinds = slotsNode->items[s];
          if (!r.Map(kinds, slotField, {"color", "attachment"})) continue;
          if (const DataNode* list = kinds.Find("color"); list && r.List(*list, slotField + ".color")) {
            ColorTimeline timeline{slot, {}};
            for (const DataNode& keyNode : list->items) {
              ColorKey key;
              if (!r.Map(keyNode, slotField + ".color", {"time", "color", "curve"})) continue;
              if (const DataNode* v = keyNode.Find("time")) r.Float(*v, slotField + ".color.time", key.time);
              if (const DataNode* v = keyNode.Find("color")) r.ColorValue(*v, slotField + ".color.color", key.color);
              if (const DataNode* v = keyNode.Find("curve")) r.Curve(*v, slotField + ".color.curve", key.curve);
              last = std::max(last, key.time);
              timeline.keys.push_back(key);
            }
            // Colour keys are searched by time like bone keys, so they must be in order too.
            CheckOrder(timeline.keys, *list, slotField + ".color", errors);
            if (!timeline.keys.empty()) anim.colors.push_back(std::move(timeline));
          }
          if (const DataNode* list = kinds.Find("attachment"); list && r.List(*list, slotField + ".attachment")) {
            AttachmentTimeline timeline{slot, {}};
            for (const DataNode& keyNode : list->items) {
              AttachmentKey key;
              // There is no `curve` field, because attachments switch at their key and are not
              // blended.
              if (!r.Map(keyNode, slotField + ".attachment", {"time", "name"})) continue;
              if (const DataNode* v = keyNode.Find("time")) r.Float(*v, slotField + ".attachment.time", key.time);
              // An empty name is a valid key: it takes the attachment off the slot from that time
              // on.
              if (const DataNode* v = keyNode.Find("name")) r.Text(*v, slotField + ".attachment.name", key.name);
              last = std::max(last, key.time);
              timeline.keys.push_back(std::move(key));
            }
            CheckOrder(timeline.keys, *list, slotField + ".attachment", errors);
            // ApplyAt reads a key even before the first one's time, so an empty attachment
            // timeline must not get through.
            if (!timeline.keys.empty()) anim.attachments.push_back(std::move(timeline));
          }
        }
      }
      if (const DataNode* eventsNode = node.Find("events"); eventsNode && r.List(*eventsNode, field + ".events")) {
        for (const DataNode& keyNode : eventsNode->items) {
          EventKey key;
          if (!r.Map(keyNode, field + ".events", {"time", "name"})) continue;
          if (const DataNode* v = keyNode.Find("time")) r.Float(*v, field + ".events.time", key.time);
          std::string name;
          if (const DataNode* v = keyNode.Find("name")) {
            if (r.Name(*v, field + ".events.name", name)) {
              auto it = std::find(data->_events.begin(), data->_events.end(), name);
              if (it == data->_events.end()) {
                r.Unknown(*v, field + ".events.name", "an event listed under events", name);
                // Skips the key, as there is no index to store for it.
                continue;
              }
              // The key keeps the position in the skeleton's event list: with events \"step\" and
              // \"hit\", a key named \"hit\" stores 1.
              key.event = static_cast<int>(it - data->_events.begin());
            }
          } else {
            r.Missing(keyNode, field + ".events.name", "the name of the event");
            continue;
          }
          last = std::max(last, key.time);
          anim.events.push_back(key);
        }
        // Events may stand in the file in any order, unlike the other keys, and are sorted here.
        // The sort is stable, so events at the same time keep their order in the file.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
      }
      anim.duration = last;
      if (const DataNode* v = node.Find("duration")) {
        float duration = 0;
        if (r.Float(*v, field + ".duration", duration)) {
          // A longer duration is allowed and holds the last values to the end. With the last key
          // at 1.2, a duration of 2 is accepted and 1 is an error. An explicit 0 is refused,
          // though a file that leaves the field out may end up with 0.
          if (duration < last || duration <= 0) {
            errors.At(*v, field + ".duration", fmt::format("a length above 0 and not before the last key ({})", last));
          }
          anim.duration = std::max(duration, last);
        }
      }
      data->_animations.push_back(std::move(anim));
    }
  }

  if (errors.Size() > before) {
    // Sorts from `before` on, leaving earlier errors in place. The sections are not read strictly
    // in file order, so the new errors would otherwise come out of line order.
    errors.SortByLine(before);
    return nullptr;
  }
  return data;
}

// The Find methods answer an unknown name with -1 or nullptr, for callers that can go on without
// it; Bone, Slot, Skin and Animation throw instead.
int SkeletonData::FindBone(std::string_view name) const { return IndexOf(_bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexOf(_slots, name); }

// Read uses this as well, to catch duplicates while the list is still growing. The pointer leads
// into that list, so there it must not be kept across an added skin.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
  const int i = IndexOf(_skins, name);
  return i < 0 ? nullptr : &_skins[i];
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  const int i = IndexOf(_animations, name);
  return i < 0 ? nullptr : &_animations[i];
}

float SkeletonData::AnimationDuration(std::string_view name) const {
  const AnimationData* anim = FindAnimation(name);
  // An unknown name gives 0, and so can an animation whose keys all lie at time 0, so 0 alone does
  // not show that the name is unknown.
  return anim ? anim->duration : 0.0f;
}

const AnimationData& SkeletonData::Animation(std::string_view name) const {
  if (const AnimationData* anim = FindAnimation(name)) return *anim;
  // The message names the file and the animation asked for, so a wrong name in content can be
  // traced from the error alone.
  throw ContentError(_address, {fmt::format("{}: no animation \"{}\"", _file, name)});
}

// Gives an index that Skeleton's bone methods can use unchecked, since it throws where FindBone
// would return -1.
int SkeletonData::Bone(std::string_view name) const {
  const int i = FindBone(name);
  if (i < 0) throw ContentError(_address, {fmt::format("{}: no bone \"{}\"", _file, name)});
  return i;
}

int SkeletonData::Slot(std::string_view name) const {
  const int i = FindSlot(name);
  if (i < 0) throw ContentError(_address, {fmt::format("{}: no slot \"{}\"", _file, name)});
  return i;
}

// The reference points into this object and lives as long as it does. Skeleton::SetSkin stores
// such pointers and holds the data by shared pointer to keep them valid.
const SkinData& SkeletonData::Skin(std::string_view name) const {
  if (const SkinData* skin = FindSkin(name)) return *skin;
  throw ContentError(_address, {fmt::format("{}: no skin \"{}\"", _file, name)});
}

}  // namespace Engine
