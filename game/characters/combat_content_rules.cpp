/*
 * Checks content ahead of play for what fighting relies on, so that a missing animation or event
 * becomes a reported error. AddCombatContentRules hands the checker one rule; it loads the two
 * rigs through Rig, passes the human one to CheckForms and tests the trap's rig itself. Findings
 * are gathered in the errors object and no finding stops the next check, so one run can report
 * several.
 */
#include "game/characters/combat_content_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "game/characters/attacks/player/player_weapon_actions.h"
#include "game/views/effects/imprisoned_effect.h"

namespace Characters {
namespace {

constexpr const char* kHumanRig = "Assets/Arts/Characters/Human.skeleton";
constexpr const char* kHero = "Assets/Arts/Characters/Prefabs/Hero.prefab";
constexpr const char* kTrapRig = "Assets/Arts/Characters/Twine.skeleton";

// One weapon form: the action's name, used only in messages, and the animations it plays.
struct Form {
  const char* action;
  std::vector<const char*> phases;
};

// Null means the rig could not be loaded; the rule then skips that rig's checks, since complaints
// about its animations would only bury the loading error.
std::shared_ptr<const Engine::SkeletonData> Rig(Engine::AssetCatalogue& catalogue, const char* address,
                                                Engine::ContentErrors& errors) {
  try {
    return catalogue.Get<Engine::SkeletonData>(address);
  } catch (const Engine::ContentError&) {
    return nullptr;  // the file's own errors are already reported
  } catch (const std::exception& e) {
    errors.Add(fmt::format("{}: cannot be read: {}", address, e.what()));
    return nullptr;
  }
}

void CheckForms(const Engine::SkeletonData& rig, Engine::ContentErrors& errors) {
  // The animation names are the constants of the action classes themselves, so a changed constant
  // is checked here without an edit; a new phase or form has to be added by hand.
  const std::vector<Form> forms = {
      {"ActionPlayerBow", {ActionPlayerBow::kDraw, ActionPlayerBow::kRelease}},
      {"ActionPlayerBowPowerful", {ActionPlayerBowPowerful::kDraw, ActionPlayerBowPowerful::kRelease}},
      {"ActionPlayerHalberd", {ActionPlayerHalberd::kThrust, ActionPlayerHalberd::kFollow}},
      {"ActionPlayerHalberdPowerful",
       {ActionPlayerHalberdPowerful::kWindUp, ActionPlayerHalberdPowerful::kStrike,
        ActionPlayerHalberdPowerful::kRecover}},
  };
  for (const Form& form : forms) {
    bool struck = false;
    for (const char* phase : form.phases) {
      const Engine::AnimationData* animation = rig.FindAnimation(phase);
      // The negated comparison rejects a NaN length as well as zero and negative ones.
      if (!animation || !(animation->duration > 0)) {
        errors.Add(
            fmt::format("{}: the hero's {} plays the animation {}, which the rig lacks or which has no "
                        "length",
                        rig.File(), form.action, phase));
        continue;
      }
      // One phase with the event is enough for the form: a draw without it and a release with it
      // leave struck true. The index is tested against the event list before it is used to look up
      // the name.
      struck |= std::ranges::any_of(animation->events, [&rig](const Engine::EventKey& key) {
        return key.event >= 0 && key.event < static_cast<int>(rig.Events().size()) &&
               rig.Events()[key.event] == "Attack";
      });
    }
    if (!struck) {
      errors.Add(fmt::format("{}: no animation of the hero's {} has the event Attack, so its blow never comes",
                             rig.File(), form.action));
    }
  }
}

}  // namespace

void AddCombatContentRules() {
  Engine::ContentChecker::AddRule([](Engine::AssetCatalogue& catalogue, Engine::ContentErrors& errors) {
    // Content without the hero (a test's own folder) is not the game's.
    if (!catalogue.Exists(kHero)) return;
    if (auto human = Rig(catalogue, kHumanRig, errors)) CheckForms(*human, errors);
    if (auto trap = Rig(catalogue, kTrapRig, errors)) {
      for (const char* name : {Components::ImprisonedEffect::kCloseAnim, Components::ImprisonedEffect::kOpenAnim}) {
        const Engine::AnimationData* animation = trap->FindAnimation(name);
        if (!animation || !(animation->duration > 0)) {
          errors.Add(
              fmt::format("{}: the vine trap plays the animation {}, which the rig lacks or which has no "
                          "length",
                          trap->File(), name));
        }
      }
    }
    // Tested by address alone, so a missing template is reported even when the rig above failed to
    // load.
    if (!catalogue.Exists(Components::ImprisonedEffect::AssetName)) {
      errors.Add(fmt::format("{}: the vine trap's template is missing", Components::ImprisonedEffect::AssetName));
    }
  });
}

}  // namespace Characters
