#pragma once

#include <string>
#include <vector>

#include "engine/content/asset_catalogue.h"
#include "engine/content/type_catalogue.h"
#include "tests/support/world_fixture.h"

namespace ContentTests {

enum class Mood { Calm, Angry, Sleepy };

/// What happened, in order, to the components of a test ("wake Alpha", "start Alpha", "afterload Alpha").
std::vector<std::string>& Journal();

struct Stats {
  static void Describe(Engine::Fields<Stats>& fields) {
    fields.Add("health", &Stats::health);
    fields.Add("speed", &Stats::speed);
  }
  int health = 0;
  float speed = 0;
};

/// A component with one field of each kind.
class Actor : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Actor>& fields) {
    fields.Add("name", &Actor::name);
    fields.Add("level", &Actor::level);
    fields.Add("mood", &Actor::mood);
    fields.Add("speed", &Actor::speed);
    fields.Add("brave", &Actor::brave);
    fields.Add("home", &Actor::home);
    fields.Add("offset", &Actor::offset);
    fields.Add("tint", &Actor::tint);
    fields.Add("tags", &Actor::tags);
    fields.Add("weights", &Actor::weights);
    fields.Add("stats", &Actor::stats);
    fields.Add("target", &Actor::target);
    fields.Add("buddy", &Actor::buddy);
    fields.Add("icon", &Actor::icon);
  }
  void OnAfterLoad() override {
    ++afterLoads;
    Journal().push_back("afterload " + GetEntity().Name());
  }
  void OnWake() override { Journal().push_back("wake " + GetEntity().Name()); }
  void OnStart() override { Journal().push_back("start " + GetEntity().Name()); }

  std::string name;
  int level = 0;
  Mood mood = Mood::Calm;
  float speed = 0;
  bool brave = false;
  glm::vec2 home{0.0f};
  glm::vec3 offset{0.0f};
  Engine::Color tint;
  std::vector<std::string> tags;
  tsl::ordered_map<Mood, int> weights;
  Stats stats;
  Engine::Ref<Engine::Entity> target;
  Engine::Ref<Actor> buddy;
  Engine::AssetRef<Engine::Template> icon;
  // Not authored: a clone starts without it.
  int afterLoads = 0;
  int hitsTaken = 0;
};

/// Derives its base's fields.
class Boss final : public Actor {
 public:
  static void Describe(Engine::Fields<Boss>& fields) { fields.Add("phase", &Boss::phase); }
  int phase = 0;
};

class Follower final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Follower>& fields) {
    fields.Add("leader", &Follower::leader);
    fields.Add("friends", &Follower::friends);
  }
  Engine::Ref<Engine::Entity> leader;
  std::vector<Engine::Ref<Actor>> friends;
};

/// Notes its wakes and starts in the journal under its label.
class Recorder final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Recorder>& fields) { fields.Add("label", &Recorder::label); }
  void OnWake() override { Journal().push_back("wake " + label); }
  void OnStart() override { Journal().push_back("start " + label); }
  void OnDestroy() override { Journal().push_back("destroy " + label); }
  std::string label;
};

/// Changes its own authored field after loading: what it writes back does not load to the same data.
class Doubler final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Doubler>& fields) { fields.Add("value", &Doubler::value); }
  void OnAfterLoad() override { value *= 2; }
  int value = 0;
};

/// A component without authored fields: copied by its copy constructor.
class Plain final : public Engine::Component {
 public:
  int counter = 0;
};

struct EnemyRow {
  static void Describe(Engine::Fields<EnemyRow>& fields) {
    fields.Add("id", &EnemyRow::id);
    fields.Add("name", &EnemyRow::name);
    fields.Add("stats", &EnemyRow::stats);
    fields.Add("drops", &EnemyRow::drops);
  }
  int id = 0;
  std::string name;
  Stats stats;
  tsl::ordered_map<std::string, float> drops;
};

/// Global tuning: one record, no rows.
struct TuningRecord {
  static void Describe(Engine::Fields<TuningRecord>& fields) {
    fields.Add("defenseFactor", &TuningRecord::defenseFactor);
    fields.Add("maxEnergy", &TuningRecord::maxEnergy);
    fields.Add("weights", &TuningRecord::weights);
  }
  float defenseFactor = 0;
  int maxEnergy = 0;
  tsl::ordered_map<std::string, int> weights;
};

void RegisterTypes();

/// A headless world with an asset catalogue over the fixture folder tests/engine/content/fixtures.
class ContentFixture : public Testing::WorldFixture {
 protected:
  void SetUp() override;
  Engine::AssetCatalogue& Catalogue() { return *_catalogue; }
  static std::filesystem::path FixtureRoot();

  template <typename T>
  T& On(Engine::Entity& entity) {
    T* found = entity.GetComponent<T>();
    if (!found) throw std::runtime_error("no such component on " + entity.Path());
    return *found;
  }

 private:
  Engine::AssetCatalogue* _catalogue = nullptr;
};

}  // namespace ContentTests

template <>
struct Engine::EnumNames<ContentTests::Mood> {
  static constexpr Engine::EnumMember<ContentTests::Mood> members[] = {
      {"Calm", ContentTests::Mood::Calm}, {"Angry", ContentTests::Mood::Angry}, {"Sleepy", ContentTests::Mood::Sleepy}};
};
