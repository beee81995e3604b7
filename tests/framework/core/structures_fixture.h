#pragma once

#include <string>

#include "engine/content/asset_catalogue.h"
#include "engine/content/type_catalogue.h"
#include "framework/core/reference_collector.h"
#include "framework/core/serialized_dictionary.h"
#include "tests/support/world_fixture.h"

namespace StructureTests {

/// A button's stand-in: something a view asks the binder for.
class Clickable final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<Clickable>& fields) { fields.Add("label", &Clickable::label); }
  std::string label;
};

/// A view that binds its fields from its entity's binder when it wakes, as the game's views do.
class DialogView final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<DialogView>&) {}
  void OnWake() override {
    auto* collector = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
    confirm = collector->GetComponent<Clickable>("ConfirmBtn");
    mask = collector->GetSceneObject("Mask");
  }
  Clickable* confirm = nullptr;
  Engine::Entity* mask = nullptr;
};

enum class Outcome { Bless, Curse, Silence };

class OutcomeWeights final : public Zorvek::Runtime::Core::SerializedDictionary<Outcome, float> {};
class PortraitMap final : public Zorvek::Runtime::Core::SerializedDictionary<std::string, Engine::Ref<Engine::Entity>> {
};

class StatueTable final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<StatueTable>& fields) {
    fields.Add("weights", &StatueTable::weights);
    fields.Add("portraits", &StatueTable::portraits);
  }
  OutcomeWeights weights;
  PortraitMap portraits;
};

struct ForgingRow {
  static void Describe(Engine::Fields<ForgingRow>& fields) {
    fields.Add("id", &ForgingRow::id);
    fields.Add("weights", &ForgingRow::weights);
  }
  int id = 0;
  OutcomeWeights weights;
};

/// A headless world whose asset catalogue reads tests/framework/core/fixtures, with loaders for sprites (an
/// atlas index line) and sound clips (a
/// tone's frequency and length).
class StructuresFixture : public Testing::WorldFixture {
 protected:
  void SetUp() override;
  Engine::AssetCatalogue& Catalogue() { return *_catalogue; }
  /// How many captured log lines are exactly this text.
  int LinesOf(const std::string& text) const;

 private:
  Engine::AssetCatalogue* _catalogue = nullptr;
};

}  // namespace StructureTests

template <>
struct Engine::EnumNames<StructureTests::Outcome> {
  static constexpr Engine::EnumMember<StructureTests::Outcome> members[] = {
      {"Bless", StructureTests::Outcome::Bless},
      {"Curse", StructureTests::Outcome::Curse},
      {"Silence", StructureTests::Outcome::Silence}};
};
