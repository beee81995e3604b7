// A character's health with its notifications, bonuses on the maximum, revivals, and the damage formula
// drawn from a seeded source.
#include "game/characters/attributes/character_attributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace CharacterTests {
namespace {

using Characters::CharacterAttributes;
using Models::Enums::AttributeType;

/// Attributes at a health of `health` out of `max`, with a log of every notification.
struct Fighter {
  // A negative health stands for full health, so 0 can be passed to build a dead fighter. The
  // first health is written before the listeners are added, which keeps it out of the log.
  explicit Fighter(float max = 100, float health = -1) {
    attributes.MaxHealth().BasicMap.AddValue("ATTR_KEY_BASIC", max);
    attributes.SetHealth(health < 0 ? max : health);
    // The handlers capture this, so a Fighter must stay where it was built. Values are cut to
    // whole numbers for the log, which is why the cases notify only at whole healths.
    attributes.OnHealthChangedEvent.Add(listener, [this](float current, float maximum) {
      heard.push_back("health " + std::to_string(static_cast<int>(current)) + "/" +
                      std::to_string(static_cast<int>(maximum)));
    });
    attributes.OnDeathEvent.Add(listener, [this] { heard.push_back("death"); });
    attributes.OnReviveEvent.Add(listener, [this] { heard.push_back("revive"); });
  }
  Engine::Object listener;
  CharacterAttributes attributes;
  std::vector<std::string> heard;
};

TEST(CharacterHealth, RestoringAndDeductingFollowTheirFloors) {
  // returned is the amount by which health really moved, not the amount asked for, and an empty
  // heard means that no notification may be sent at all.
  struct Case {
    const char* name;
    float health;
    bool restore;
    float value;
    bool percent, noDie;
    float returned, after;
    std::vector<std::string> heard;
  };
  // Half of a maximum of 100 is 50, but at 80 only 20 fits and 20 is returned. With noDie a blow
  // of 200 at 50 stops at 1 and returns 49. Health of 150 less 10 would be 140, which is brought
  // down to the maximum, so the call returns 50.
  const Case cases[] = {
      {"half of the maximum back at 10", 10, true, 0.5f, true, false, 50, 60, {"health 60/100"}},
      {"half of the maximum back at 80 fills it", 80, true, 0.5f, true, false, 20, 100, {"health 100/100"}},
      {"already within 0.0001 of full", 99.99995f, true, 5, false, false, 0, 99.99995f, {}},
      {"nothing to restore", 50, true, 0, false, false, 0, 50, {}},
      {"a dead character is not healed", 0, true, 30, false, false, 0, 0, {}},
      {"not a number heals nothing", 50, true, std::nanf(""), false, false, 0, 50, {}},
      {"a blow that cannot kill leaves 1", 50, false, 200, false, true, 49, 1, {"health 1/100"}},
      {"a blow that kills", 50, false, 200, false, false, 50, 0, {"health 0/100", "death"}},
      {"a share of the maximum", 50, false, 0.25f, true, false, 25, 25, {"health 25/100"}},
      {"no blow writes nothing", 50, false, 0, false, false, 0, 50, {}},
      {"not a number takes nothing", 50, false, std::nanf(""), false, false, 0, 50, {}},
      {"health above the maximum comes down to it", 150, false, 10, false, false, 50, 100, {"health 100/100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter fighter(100, c.health);
    const float returned = c.restore ? fighter.attributes.RestoreHealth(c.value, c.percent)
                                     : fighter.attributes.DeductHealth(c.value, c.percent, c.noDie);
    EXPECT_FLOAT_EQ(returned, c.returned);
    EXPECT_FLOAT_EQ(fighter.attributes.Health(), c.after);
    // The whole log is compared, so the order counts: the health change is announced before the
    // death it causes.
    EXPECT_EQ(fighter.heard, c.heard);
  }
}

TEST(CharacterHealth, NeverBecomesNotANumber) {
  Fighter fighter(100, 40);
  fighter.attributes.SetHealth(std::nanf(""));
  // Not a number equals nothing, itself included, so this comparison would fail if the value had
  // got through.
  EXPECT_EQ(fighter.attributes.Health(), 40);
  EXPECT_TRUE(fighter.heard.empty());
  // A maximum that is not a number does not carry its way into health either.
  fighter.attributes.MaxHealth().BonusMap.AddValue(std::nanf(""));
  fighter.attributes.InitVariables();
  EXPECT_EQ(fighter.attributes.Health(), 40);
}

TEST(CharacterHealth, EveryWriteAtOrBelowZeroReportsADeath) {
  Fighter fighter(100, 0);
  fighter.attributes.SetHealth(0);
  fighter.attributes.SetHealth(-3);
  // The first write changes nothing, since health was already 0, and is announced all the same. A
  // negative value is stored as it is. A listener must therefore expect more than one death for
  // the same character.
  EXPECT_EQ(fighter.heard, (std::vector<std::string>{"health 0/100", "death", "health -3/100", "death"}));
}

TEST(CharacterHealth, BonusesOnTheMaximumHealOrTakeWithoutKilling) {
  struct Case {
    const char* name;
    float health;
    bool rate;
    float bonus;
    float after, max;
  };
  // Health moves by the same amount as the maximum, down to a floor of 1. At 80, +50 gives 130 of
  // 150; at 30, -50 would give -20 and leaves 1. A rate is taken from the basic 100, so -50 % at
  // 20 also takes 50 and leaves 1.
  const Case cases[] = {
      {"+50 at 80 of 100", 80, false, 50, 130, 150},
      {"-50 at 30 of 100 never kills", 30, false, -50, 1, 50},
      {"-50 at 90 of 100", 90, false, -50, 40, 50},
      {"+20 % at full health", 100, true, 0.2f, 120, 120},
      {"-50 % at 20 of 100 never kills", 20, true, -0.5f, 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter fighter(100, c.health);
    if (c.rate) {
      fighter.attributes.AddBonusRate(AttributeType::MaxHealth, c.bonus);
    } else {
      fighter.attributes.AddBonus(AttributeType::MaxHealth, c.bonus);
    }
    EXPECT_FLOAT_EQ(fighter.attributes.Health(), c.after);
    EXPECT_FLOAT_EQ(fighter.attributes.MaxHealth().Float(), c.max);
    EXPECT_EQ(std::count(fighter.heard.begin(), fighter.heard.end(), "death"), 0);
  }
}

TEST(CharacterHealth, ABonusOnAnotherAttributeTouchesNoHealth) {
  Fighter fighter(100, 30);
  fighter.attributes.AddBonus(AttributeType::AttackPower, 12);
  fighter.attributes.AddBonusRate(AttributeType::AttackPower, 0.5f);
  // The rate applies to the basic value, which is 0 here, and the flat bonus is added afterwards:
  // 0 × 1.5 + 12 = 12. Rating the sum would give 18.
  EXPECT_EQ(fighter.attributes.AttackPower().Float(), 12) << "a flat bonus is not rated";
  EXPECT_EQ(fighter.attributes.Health(), 30);
  EXPECT_TRUE(fighter.heard.empty());
}

TEST(CharacterHealth, AReviveHealsUsesOneAndThenAnnouncesItself) {
  Fighter fighter(100, 0);
  fighter.attributes.NumOfRevive().BasicMap.AddValue("ATTR_KEY_BASIC", 1);
  fighter.attributes.Revive();
  EXPECT_EQ(fighter.attributes.NumOfRevive().Int(), 0);
  EXPECT_EQ(fighter.attributes.Health(), 100);
  // The order is part of the contract: a listener to the revival already finds the character at
  // full health.
  EXPECT_EQ(fighter.heard, (std::vector<std::string>{"health 100/100", "revive"}));
}

TEST(CharacterHealth, ASubscriptionEndsWithItsSubscriber) {
  CharacterAttributes attributes;
  attributes.MaxHealth().BasicMap.AddValue(10);
  int heard = 0;
  {
    // The subscriber lives only in this block, so its subscription has to be dropped by the
    // closing brace. The handler writes to heard, which outlives it, so a call that still came
    // would be counted.
    Engine::Object gone;
    attributes.OnHealthChangedEvent.Add(gone, [&](float, float) { ++heard; });
  }
  attributes.InitVariables();
  EXPECT_EQ(heard, 0);
}

/// A source seeded as the game's, and a copy of it to tell how many numbers a call drew.
// The table a fight reads from follows every way a value changes, for the attributes the game knows and
// for a value of the type it does not.
TEST(CharacterAttributeTable, FollowsEveryChangeOfAValue) {
  CharacterAttributes attributes;
  // A number outside the enumeration's known attributes. It has to be stored and read like the
  // others.
  const auto unknown = static_cast<AttributeType>(99);
  for (AttributeType type : {AttributeType::HuntingRange, AttributeType::MultiShot, unknown}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(attributes.FloatOf(type), 0.0f);  // never made
    // The reference is kept through the changes below, while FloatOf looks the value up by type.
    // Each pair of lines checks that the lookup has not gone stale.
    Characters::AttributeValue& value = attributes.Get(type);
    value.BasicMap.AddValue("ATTR_KEY_BASIC", 8);
    EXPECT_EQ(attributes.FloatOf(type), 8.0f);
    value.BonusRateMap.AddValue("blessing", 0.5f);
    value.BonusMap.AddValue("boots", 1);
    // The rate raises the basic value first and the flat bonus comes on top: 8 × 1.5 + 1 = 13.
    // Rating the bonus too would give 13.5.
    EXPECT_EQ(attributes.FloatOf(type), 13.0f);
    value.RemoveAllBonuses();
    EXPECT_EQ(attributes.FloatOf(type), 8.0f);
    value.SetFloat(2.5f);
    EXPECT_EQ(attributes.FloatOf(type), 2.5f);
    EXPECT_EQ(attributes.FloatOf(type), value.Float());
  }
}

// Both sources start from one seed. The test hands random to the call under test and leaves probe
// alone, so that Drawn can tell how far random has moved.
struct Draws {
  explicit Draws(std::uint64_t seed) : random(seed), probe(seed) {}
  // Advances a copy of probe by 0, 1, 2 and 3 draws until its next number matches the next one of
  // random. Only copies are drawn from, so asking changes neither source. -1 means that more than
  // three numbers were drawn.
  int Drawn() {
    Engine::Random after = random;
    for (int n = 0; n < 4; ++n) {
      Engine::Random copy = probe;
      for (int i = 0; i < n; ++i) copy.Value();
      if (copy.Next() == Engine::Random(after).Next()) return n;
    }
    return -1;
  }
  Engine::Random random;
  Engine::Random probe;
};

/// The first seed whose first two draws satisfy the test.
template <typename F>
std::uint64_t SeedWhere(F wanted) {
  // The search makes a test independent of the generator's actual numbers: it states what the
  // first two draws must be like and takes the first seed that gives them.
  for (std::uint64_t seed = 1; seed < 10000; ++seed) {
    Engine::Random r(seed);
    const float first = r.Value();
    const float second = r.Value();
    if (wanted(first, second)) return seed;
  }
  // The failure is recorded without stopping, and a usable seed is still returned so that the
  // caller can run on.
  ADD_FAILURE() << "no seed";
  return 1;
}

TEST(DamageFormula, AMissDrawsOnceAndAHitTwice) {
  CharacterAttributes attacker, target;
  attacker.AttackPower().BasicMap.AddValue(100);
  attacker.KnockCoefficient().BasicMap.AddValue(2);
  target.Agility().BasicMap.AddValue(500);  // dodges half the hits
  const CharacterAttributes::DamageTuning tuning{300, 1.4f};

  // CalcDamage decides the dodge with its first draw, and agility 500 makes it a miss below 0.5. A
  // miss must not take the second draw, or whatever reads the same source next would get different
  // numbers.
  Draws miss(SeedWhere([](float first, float) { return first < 0.5f; }));
  const auto dodged = attacker.CalcDamage(target, miss.random, tuning);
  EXPECT_TRUE(dodged.Miss);
  EXPECT_EQ(dodged.Damage, 0);
  EXPECT_EQ(dodged.KnockBack, 0);
  EXPECT_FALSE(dodged.Critical);
  EXPECT_EQ(miss.Drawn(), 1);

  Draws hit(SeedWhere([](float first, float) { return first >= 0.5f; }));
  const auto landed = attacker.CalcDamage(target, hit.random, tuning);
  EXPECT_FALSE(landed.Miss);
  EXPECT_EQ(landed.Damage, 100);
  EXPECT_EQ(landed.KnockBack, 2);
  EXPECT_EQ(hit.Drawn(), 2);
}

TEST(DamageFormula, DefenceCriticalHitsAndKnockBack) {
  struct Case {
    const char* name;
    float defense, criticalRate, antiKnock, knockFactor;
    bool critical;
    float damage, knockBack;
  };
  // Attack power 90, critical damage 2, knock coefficient 1.5, defence factor 300.
  const Case cases[] = {
      {"no defence takes the whole blow", 0, 0, 0, 1.4f, false, 90, 1.5f},
      {"defence equal to the factor halves it", 300, 0, 0, 1.4f, false, 45, 1.5f},
      {"defence of three factors leaves a quarter", 900, 0, 0, 1.4f, false, 22.5f, 1.5f},
      {"a sure critical doubles it and multiplies the knock-back", 0, 1, 0, 1.4f, true, 180, 2.1f},
      {"the target resists part of the knock-back", 300, 1, 0.5f, 2, true, 90, 1.5f},
      {"a rate of 0 never crits", 0, 0, 0, 1.4f, false, 90, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterAttributes attacker, target;
    attacker.AttackPower().BasicMap.AddValue(90);
    attacker.CriticalDamage().BasicMap.AddValue(2);
    attacker.CriticalRate().BasicMap.AddValue(c.criticalRate);
    attacker.KnockCoefficient().BasicMap.AddValue(1.5f);
    target.Defense().BasicMap.AddValue(c.defense);
    target.AntiKnockCoefficient().BasicMap.AddValue(c.antiKnock);
    // The second draw decides the critical hit: below 1 it lands for a rate of 1, never for 0.
    Engine::Random random(SeedWhere([](float, float second) { return second < 1; }));
    const auto data = attacker.CalcDamage(target, random, {300, c.knockFactor});
    // The target has no agility, so the first draw can never turn the blow into a miss, whichever
    // seed was found.
    EXPECT_FALSE(data.Miss);
    EXPECT_EQ(data.Critical, c.critical);
    EXPECT_FLOAT_EQ(data.Damage, c.damage);
    EXPECT_FLOAT_EQ(data.KnockBack, c.knockBack);
  }
}

TEST(DamageFormula, NoAgilityNeverDodgesAndFullAgilityDodgesAllButADrawOfOne) {
  CharacterAttributes attacker, nimble, clumsy;
  attacker.AttackPower().BasicMap.AddValue(10);
  // An agility of 500 dodges half the blows, so 1000 dodges with a chance of 1.
  nimble.Agility().BasicMap.AddValue(1000);
  Engine::Random random(7);
  int nimbleHits = 0, clumsyMisses = 0;
  for (int i = 0; i < 2000; ++i) {
    nimbleHits += !attacker.CalcDamage(nimble, random, {}).Miss;
    clumsyMisses += attacker.CalcDamage(clumsy, random, {}).Miss;
  }
  EXPECT_EQ(clumsyMisses, 0);
  // The dodge asks for a draw below the chance, so a draw of exactly 1 would still hit. One such
  // draw in the 2000 blows is tolerated, while without agility no draw lies below 0 and the misses
  // must be exactly none.
  EXPECT_LE(nimbleHits, 1);
}

}  // namespace
}  // namespace CharacterTests
