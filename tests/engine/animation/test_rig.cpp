/*
 * Supplies a small skeleton, made in memory, to animation tests. TestRig sends the YAML text
 * through ReadRig, which parses it and has SkeletonData read the document, with Find answering for
 * sprites by address. The caller's sprite travels to Find in a Lookup behind a void pointer.
 * Problems gather in a ContentErrors, and TestRig reports them as test failures.
 */
#include "tests/engine/animation/test_rig.h"

#include <gtest/gtest.h>

#include "engine/content/yaml_document.h"

namespace Testing {

// The events of strike are out of time order, and Late falls exactly on the clip's end at 0.12.
// The default skin has nothing for Hand, so its Sword comes only from the skin Weapon/Sword.
const char* const kTestRig = R"(atlas: Assets/Test
bones:
  - {name: root}
  - {name: Body, parent: root, y: 1}
  - {name: Arm, parent: Body, x: 0.5}
  - {name: WeaponNode, parent: Arm, x: 0.5}
  - {name: Weapon_03, parent: WeaponNode, x: 1}
slots:
  - {name: Back, bone: Body, attachment: Back}
  - {name: Front, bone: Arm, attachment: Front}
  - {name: Hand, bone: WeaponNode, attachment: Sword}
skins:
  default:
    Back: {Back: {sprite: Square}}
    Front: {Front: {sprite: Square, x: -0.25}}
  skin/Cloak:
    Back: {Back: {sprite: Square, scaleX: 2}}
  Weapon/Sword:
    Hand: {Sword: {sprite: Square}}
events: [Early, Middle, Late, Attack]
animations:
  strike:
    duration: 0.12
    events:
      - {time: 0.06, name: Middle}
      - {time: 0.012, name: Early}
      - {time: 0.12, name: Late}
  raise:
    bones:
      Arm:
        rotate: [{time: 0, angle: 0}, {time: 1, angle: 90}]
        translate: [{time: 0, x: 0, y: 0}, {time: 0.5, x: 1, y: 0, curve: stepped}, {time: 1, x: 2, y: 0}]
    slots:
      Hand:
        attachment: [{time: 0, name: Sword}, {time: 0.5, name: ""}]
      Back:
        color: [{time: 0, color: "#ffffff"}, {time: 1, color: "#ff000080"}]
  idle:
    duration: 1
    bones:
      Body:
        rotate: [{time: 0, angle: 0}, {time: 0.5, angle: 10}, {time: 1, angle: 0}]
)";

namespace {
struct Lookup {
  std::shared_ptr<const Engine::Sprite> square;
};
// The test for a missing name comes before the shared sprite, so such a name stays missing even
// when a square was given. Without a square, a call makes a new sprite that holds only its
// address.
std::shared_ptr<const Engine::Sprite> Find(std::string_view address, void* user) {
  if (address.ends_with("/Missing")) return nullptr;
  auto& lookup = *static_cast<Lookup*>(user);
  if (lookup.square) return lookup.square;
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->address = std::string(address);
  return sprite;
}
}  // namespace

std::shared_ptr<const Engine::SkeletonData> ReadRig(std::string_view text, Engine::ContentErrors& errors,
                                                    std::shared_ptr<const Engine::Sprite> square) {
  auto document = Engine::ParseYaml(text, "Assets/Test/Rig.skeleton.yaml", errors);
  if (!document) return nullptr;
  // The lookup is a local, so the pointer given to Read is good only until this function returns.
  Lookup lookup{std::move(square)};
  return Engine::SkeletonData::Read(*document, "Assets/Test/Rig.skeleton", errors, &Find, &lookup);
}

std::shared_ptr<const Engine::SkeletonData> TestRig(std::shared_ptr<const Engine::Sprite> square) {
  Engine::ContentErrors errors;
  auto rig = ReadRig(kTestRig, errors, std::move(square));
  // ADD_FAILURE does not stop the test, so a caller can still receive null after the messages.
  for (const auto& message : errors.Messages()) ADD_FAILURE() << message;
  return rig;
}

}  // namespace Testing
