/*
 * Boots the game for each test, loads the player on a store in the test's folder and records what
 * the player announces. Start adds the listening component before it initializes the player, so
 * events raised while loading are heard, and a completed start replaces the listener the tests
 * read. Restart commits, tears the world down and starts again on the same folder. Saved values
 * are read from the database file with SQL and not through the game, so a frame must have
 * committed them first.
 */
#include "tests/game/progression/player/record_fixture.h"

#include "engine/platform/preference_store.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/items/item_factory.h"
#include "game/views/rewards/get_item_dialog.h"
#include "tests/support/sqlite_file.h"

namespace RecordTests {

using Managers::Event::EventExtensions;

// A new list in the listener must join this sum, or checks that nothing more was announced would
// pass over its events.
std::size_t RecordEvents::Count() const {
  return coins.size() + diamonds.size() + nicknames.size() + exp.size() + energy.size() + added.size() +
         removed.size() + static_cast<std::size_t>(wornChanges) + upgraded.size() + reset.size();
}

void RecordEvents::OnEnable() {
  EventExtensions::Subscribe<Events::CoinsChangedEventArgs>(*this);
  EventExtensions::Subscribe<Events::DiamondsChangedEventArgs>(*this);
  EventExtensions::Subscribe<Events::NicknameChangedEventArgs>(*this);
  EventExtensions::Subscribe<Events::ExpChangedEventArgs>(*this);
  EventExtensions::Subscribe<Events::EnergyChangedEventArgs>(*this);
  EventExtensions::Subscribe<Events::ItemsAddedEventArgs>(*this);
  EventExtensions::Subscribe<Events::ItemsRemovedEventArgs>(*this);
  EventExtensions::Subscribe<Events::WornEquipmentsChangedEventArgs>(*this);
  EventExtensions::Subscribe<Events::EquipmentUpgradedEventArgs>(*this);
  EventExtensions::Subscribe<Events::ItemResetEventArgs>(*this);
}

void Record::SetUp() {
  RoadFixture::SetUp();
  Clock().SetUnixSeconds(kFirstStart);
  Start();
}

Managers::PlayerManager& Record::Player() { return *Managers::GameEntry::Player(); }
Zorvek::Runtime::Managers::SettingsManager& Record::Settings() { return *Managers::GameEntry::Settings(); }

void Record::Start() {
  Boot();
  ASSERT_TRUE(RunUntil([] { return Managers::GameEntry::UI() && Managers::GameEntry::UI()->FormCount() == 1; }));
  Managers::GameEntry::UI()->ClearForms();
  RunFrames(1);
  _events = &World().CreateEntity("RecordEvents").AddComponent<RecordEvents>();
  // The fixed offset comes before Initialize, which already leads to the first recovery stamp; set
  // later, it would miss that stamp.
  Player().SetTimeZone(Zorvek::Runtime::Core::TimeZone::FixedOffset(static_cast<int>(kZoneOffset)));
  Player().Initialize();
}

void Record::Restart(std::int64_t unixSeconds) {
  Commit();
  ResetWorld();
  AssembleProgram();
  Clock().SetUnixSeconds(unixSeconds);
  Start();
}

// quote() keeps types apart, so the text '1' and the number 1 give different output, and the inner
// query sorts by key so that two dumps can be compared.
std::string Record::StoreRows() {
  return Testing::QuerySql(folder / Engine::PreferenceStore::kFileName,
                           "SELECT group_concat(key || '=' || quote(value), ';') FROM "
                           "(SELECT key, value FROM preferences ORDER BY key)");
}

std::string Record::Stored(const std::string& key) {
  return Testing::QuerySql(folder / Engine::PreferenceStore::kFileName,
                           "SELECT value FROM preferences WHERE key = '" + key + "'");
}

// Unlike a plain select, count(*) gives a row even when nothing matches, so a missing key reads as
// 0.
std::string Record::Holds(const std::string& key) {
  return Testing::QuerySql(folder / Engine::PreferenceStore::kFileName,
                           "SELECT count(*) FROM preferences WHERE key = '" + key + "'");
}

ItemPtr Record::Stack(int protoId, int amount) { return Models::ItemFactory::CreateNonEquipmentItem(protoId, amount); }

ItemPtr Record::Piece(int protoId) { return Models::ItemFactory::CreateItems(protoId, 1).at(0); }

ItemPtr Record::Piece(Models::EquipmentParts part, Models::ItemGrade grade) {
  auto protos = Managers::ConfigsManager::Instance().protoConfigs.GetByPartAndGrade(part, grade);
  return Piece(protos.at(0)->id);
}

ItemPtr Record::Give(int protoId) {
  ItemPtr piece = Piece(protoId);
  Player().AddItem(piece, false, false);
  return piece;
}

ItemPtr Record::Give(Models::EquipmentParts part, Models::ItemGrade grade) {
  ItemPtr piece = Piece(part, grade);
  Player().AddItem(piece, false, false);
  return piece;
}

Components::GetItemDialog* OpenDialog() {
  auto* ui = Managers::GameEntry::UI();
  if (!ui || ui->FormCount() == 0) return nullptr;
  // A form of another kind on top gives null as well, so a test can poll this until the reward
  // dialog opens.
  return dynamic_cast<Components::GetItemDialog*>(ui->Forms().back().Raw());
}

}  // namespace RecordTests
