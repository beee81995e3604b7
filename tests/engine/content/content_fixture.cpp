/*
 * Gives content tests a world with registered types, an empty journal and a catalogue over the
 * fixture folder. SetUp runs these steps in that order before a test body starts.
 */
#include "tests/engine/content/content_fixture.h"

namespace ContentTests {

// Built on first use and kept for the whole process, which is why SetUp has to clear it between
// tests.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Bases are registered before the types that name them: Component, then Actor, then Boss.
void RegisterTypes() {
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<Engine::Component>("Engine::Component");
  catalogue.Register<Actor, Engine::Component>("ContentTests::Actor");
  catalogue.Register<Boss, Actor>("ContentTests::Boss");
  catalogue.Register<Follower, Engine::Component>("ContentTests::Follower");
  catalogue.Register<Recorder, Engine::Component>("ContentTests::Recorder");
  catalogue.Register<Plain, Engine::Component>("ContentTests::Plain");
  catalogue.Register<Doubler, Engine::Component>("ContentTests::Doubler");
  Engine::RowTypes::Register<EnemyRow>("EnemyRow");
  Engine::RowTypes::Register<TuningRecord>("TuningRecord");
}

std::filesystem::path ContentFixture::FixtureRoot() {
  return Engine::AssetCatalogue::SourceRoot() / "tests" / "engine" / "content" / "fixtures";
}

void ContentFixture::SetUp() {
  WorldFixture::SetUp();
  RegisterTypes();
  Journal().clear();
  _catalogue = &UseAssets(FixtureRoot());
}

}  // namespace ContentTests
