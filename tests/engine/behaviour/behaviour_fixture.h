#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour_runner.h"
#include "engine/behaviour/behaviour_system.h"
#include "engine/behaviour/behaviour_task.h"
#include "engine/content/asset_catalogue.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace BehaviourTests {

/// What the tasks of a test did, in order: "start chase", "end chase", "tick step".
std::vector<std::string>& Journal();
/// How many times the journal holds this line.
int Count(std::string_view line);

/// How far the hero is from this entity, as a test sets it.
class Sight final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Sight>& fields) { fields.Add("distance", &Sight::distance); }
  float distance = 100;
};

/// Succeeds while the hero is closer than `range`.
class Near : public Engine::ConditionTask {
 public:
  static void Describe(Engine::Fields<Near>& fields) { fields.Add("range", &Near::range); }
  Engine::SharedFloat range{2.0f};

 protected:
  void OnStart() override { Journal().push_back("start near"); }
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override { Journal().push_back("end near"); }
};

/// Succeeds while the hero is closer than `range` less `margin`: a kind that takes in its base's fields.
class Close final : public Near {
 public:
  static void Describe(Engine::Fields<Close>& fields) {
    fields.Include<Near>();
    fields.Add("margin", &Close::margin);
  }
  float margin = 0;

 protected:
  Engine::TaskStatus OnUpdate() override;
};

/// Runs for `ticks` updates (0: for ever), then answers `result`; notes its hooks under `label`.
class Act final : public Engine::ActionTask {
 public:
  static void Describe(Engine::Fields<Act>& fields) {
    fields.Add("label", &Act::label);
    fields.Add("ticks", &Act::ticks);
    fields.Add("result", &Act::result);
  }
  std::string label = "act";
  int ticks = 1;
  Engine::TaskStatus result = Engine::TaskStatus::Success;
  int done = 0;

 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override { Journal().push_back("end " + label); }
};

/// Throws from its update hook while its entity's Sight says the hero is closer than 1.
class Stumble final : public Engine::ActionTask {
 protected:
  Engine::TaskStatus OnUpdate() override;
};

/// Starts a routine that counts frames in `Pulse::beats` until it is stopped; runs for ever.
class Pulse final : public Engine::ActionTask {
 public:
  static int beats;

 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override { return Engine::TaskStatus::Running; }
};

/// Writes what its shared fields hold to the journal on each update, and adds the frame time to `clock`.
class Report final : public Engine::ActionTask {
 public:
  static void Describe(Engine::Fields<Report>& fields) {
    fields.Add("speed", &Report::speed);
    fields.Add("charges", &Report::charges);
    fields.Add("angry", &Report::angry);
    fields.Add("target", &Report::target);
    fields.Add("clock", &Report::clock);
  }
  Engine::SharedFloat speed;
  Engine::SharedInt charges;
  Engine::SharedBool angry;
  Engine::SharedEntity target;
  Engine::SharedFloat clock;

 protected:
  Engine::TaskStatus OnUpdate() override;
};

void RegisterTypes();

/// A headless world with an asset catalogue over a fresh folder, where a test writes its tree files.
class BehaviourFixture : public Testing::WorldFixture {
 protected:
  void SetUp() override;

  Engine::AssetCatalogue& Catalogue() { return *_catalogue; }
  const Testing::TempFolder& Folder() const { return _folder; }
  /// Writes `Assets/<name>.yaml` under the folder.
  void Write(std::string_view address, std::string_view text);
  /// An entity with a Sight and a runner of the tree at `address`, tracing.
  Engine::BehaviourRunner& Spawn(std::string name, std::string_view address, float distance = 100);
  Sight& SightOf(Engine::BehaviourRunner& runner) { return *runner.GetComponent<Sight>(); }

 private:
  Testing::TempFolder _folder;
  Engine::AssetCatalogue* _catalogue = nullptr;
};

}  // namespace BehaviourTests
