#pragma once

#include <vector>

#include "framework/core/singleton_behaviour.h"
#include "game/foundation/configs/rogue_like_configs.h"

namespace Engine {
class Random;
}

namespace Managers {

namespace Roguelikes::Events {
/// Raised at once by the chosen card after its blessing was applied.
struct RoguelikeApplyEventArgs {
  explicit RoguelikeApplyEventArgs(const Models::Configs::RogueLikeSkill* data) : Skill(data) {}
  const Models::Configs::RogueLikeSkill* Skill = nullptr;
};
}  // namespace Roguelikes::Events

/// The blessings of one run in a scene: the pool the draw takes its cards from, the blessings taken, and
/// what each kind does to the hero.
class RoguelikeManager final : public Zorvek::Runtime::Core::SingletonBehaviour<RoguelikeManager> {
 public:
  using Skill = Models::Configs::RogueLikeSkill;
  using SkillList = std::vector<const Skill*>;

  /// Empties the taken list and fills the pool with every configured blessing, in table order.
  void Initialize();
  /// Up to `count` cards of distinct groups, drawn by weight; a failed draw logs "技能生成失败". The pool
  /// does not change.
  SkillList GenRoguelikeSkills(int count);
  /// One card from the working pool `skills` by weight, of none of the groups of `dist`; the weight of an
  /// entry whose group is drawn passes to the next eligible one in list order, round the end. A card that is
  /// not reproducible leaves `skills`. Null when no entry is eligible.
  static const Skill* GenRoguelikeSkill(SkillList& skills, const SkillList& dist, Engine::Random& random);
  /// Takes the blessing and applies it to the scene's hero.
  void ApplyRoguelikeSkill(const Skill& skill);

  /// The blessings taken in this run, in the order taken.
  const SkillList& RogueLikeSkills() const { return _gotRogueLikeSkills; }
  /// The pool the draws come from.
  const SkillList& Pool() const { return _rogueLikeSkills; }

 protected:
  void OnStart() override;

 private:
  void EnsureInitialized();
  void ApplyEffects(const Skill& skill);

  SkillList _rogueLikeSkills;
  SkillList _gotRogueLikeSkills;
  bool _initialized = false;
};

}  // namespace Managers
