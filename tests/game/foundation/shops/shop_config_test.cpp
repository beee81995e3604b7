// Rotating shops with a clock handed in: periods, draws kept in the settings store across a restart,
// limits, a shop that has not opened yet, and a saved row whose offer is gone.
#include "game/foundation/shops/shop_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "engine/content/asset_catalogue.h"
#include "engine/platform/desktop_device.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/register_types.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"
#include "world_assembly.h"

namespace GameTests {
namespace {

using Models::Configs::ShopConfig;
using Models::Configs::ShopItemConfig;
using Zorvek::Runtime::Managers::SettingsManager;

constexpr std::int64_t kStart = 1735660800;  // the shipped shops' first period
constexpr std::int64_t kDay = 86400;

/// A phone's run of the game: a world with a data folder, a clock set by the test, the settings store and
/// the shipped tables. Restart() ends the run and starts another on the same data.
class Shops : public ::testing::Test {
 protected:
  void SetUp() override {
    Game::RegisterTypes();
    Start(kStart + 10 * kDay + 3600);
  }
  void TearDown() override {
    _world.reset();
    _logs.Check();
  }
  void Start(std::int64_t now) {
    _world.reset();
    auto clock = std::make_unique<Engine::ManualClock>(now);
    clock_ = clock.get();
    Engine::WorldOptions options;
    options.fixedDeltaTime = 1.0 / 60;
    options.clock = std::move(clock);
    options.device = std::make_unique<Engine::DesktopDevice>(Engine::DesktopDeviceOptions{.dataFolder = _data.Path()});
    _world = std::make_unique<Engine::World>(std::move(options));
    WorldSystems systems;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    AssembleWorld(*_world, std::move(systems));
    settings_ = &_world->CreateEntity("Settings").AddComponent<SettingsManager>();
    configs_ = &_world->CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  }
  void Restart() {
    _world->Frame();  // the settings store commits what the frame changed
    Start(clock_->UnixSeconds());
  }
  ShopConfig& Shop(int index = 0) { return configs_->shopConfigs.configs.at(index); }
  std::vector<int> Shown(ShopConfig& shop) {
    std::vector<int> ids;
    for (const auto& item : shop.ShowItems()) ids.push_back(item.Id());
    return ids;
  }
  void SetNow(std::int64_t now) { clock_->SetUnixSeconds(now); }

  Engine::ManualClock* clock_ = nullptr;
  SettingsManager* settings_ = nullptr;
  Managers::ConfigsManager* configs_ = nullptr;

 private:
  Testing::LogCapture _logs;
  Testing::TempFolder _data;
  std::unique_ptr<Engine::World> _world;
};

TEST_F(Shops, APeriodStartsAtTheLatestBoundaryOrTheNextOneBeforeTheStart) {
  ShopConfig shop;
  shop.startTimeUnix = 1000;
  shop.refreshPeriodSeconds = 100;
  struct Case {
    std::int64_t now, start;
  };
  for (const Case& c : {Case{1250, 1200}, {1000, 1000}, {1299, 1200}, {970, 1000}, {750, 800}, {900, 900}}) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(shop.PeriodStartAt(c.now), c.start);
  }
  shop.refreshPeriodSeconds = 0;
  EXPECT_EQ(shop.PeriodStartAt(5000), 1000);
  SetNow(kStart + 2 * kDay + 5);
  EXPECT_EQ(Shop().CurrentPeriodStartTime(), kStart + 2 * kDay);
  EXPECT_EQ(Shop().NextPeriodStartTime(), kStart + 3 * kDay);
}

TEST_F(Shops, TheFirstReadDrawsARotationAndSavesIt) {
  EXPECT_FALSE(settings_->Contains("SHOP_1"));
  const auto shown = Shown(Shop());
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(std::set(shown.begin(), shown.end()).size(), 4u);
  const std::string saved = settings_->Get<std::string>("SHOP_1");
  EXPECT_EQ(saved.rfind(R"({"lastRefreshTime":)" + std::to_string(kStart + 10 * kDay) + R"(,"items":[{"id":)", 0), 0u)
      << saved;
  EXPECT_NE(saved.find(R"("sellCount":0})"), std::string::npos) << saved;
  // The same period shows the same rows; the next one draws again, with counts at 0.
  ASSERT_TRUE(Shop().CheckItemSell(shown[0]));
  EXPECT_EQ(Shown(Shop()), shown);
  SetNow(kStart + 11 * kDay);
  std::vector<int> later;
  for (const auto& item : Shop().ShowItems()) {
    later.push_back(item.Id());
    EXPECT_EQ(item.SellCount(), 0);
  }
  EXPECT_EQ(later.size(), 4u);
}

TEST_F(Shops, SalesAreCountedUpToTheLimitAndKeptAcrossARestart) {
  const int offer = Shown(Shop()).at(0);
  const int limit = Shop().GetItemConfig(offer)->limit;
  for (int i = 0; i < limit; ++i) EXPECT_TRUE(Shop().CheckItemSell(offer));
  EXPECT_FALSE(Shop().CheckItemSell(offer));
  Restart();
  const auto rows = Shop().ShowItems();
  EXPECT_EQ(rows.at(0).Id(), offer);
  EXPECT_EQ(rows.at(0).SellCount(), limit);
  EXPECT_FALSE(Shop().CheckItemSell(offer));
  // An offer that is not in the rotation is refused.
  std::set<int> shown;
  for (const auto& row : rows) shown.insert(row.Id());
  for (const ShopItemConfig& item : Shop().items) {
    if (!shown.contains(item.id)) EXPECT_FALSE(Shop().CheckItemSell(item.id));
  }
  EXPECT_FALSE(Shop().CheckItemSell(99));
}

TEST_F(Shops, FewerOffersThanShownAreAllShownInOrder) {
  ShopConfig& shop = Shop(1);
  shop.showCount = 10;
  std::vector<int> all;
  for (const auto& item : shop.items) all.push_back(item.id);
  EXPECT_EQ(Shown(shop), all);
}

TEST_F(Shops, WithoutAPeriodTheRotationNeverChanges) {
  ShopConfig& shop = Shop();
  shop.refreshPeriodSeconds = 0;
  const auto shown = Shown(shop);
  SetNow(clock_->UnixSeconds() + 40 * kDay);
  EXPECT_EQ(Shown(shop), shown);
}

TEST_F(Shops, AShopThatHasNotOpenedShowsItsRowsButSellsNothing) {
  ShopConfig& shop = Shop();
  shop.startTimeUnix = clock_->UnixSeconds() + 3600;
  const auto shown = Shown(shop);
  ASSERT_FALSE(shown.empty());
  EXPECT_FALSE(shop.CheckItemSell(shown[0]));
  SetNow(shop.startTimeUnix);
  // The period that begins now is the one the rows were drawn for.
  EXPECT_EQ(Shown(shop), shown);
  EXPECT_TRUE(shop.CheckItemSell(shown[0]));
}

TEST_F(Shops, BeforeAStartInTheFutureEachBoundaryRollsOnceAndNothingSellsUntilTheStart) {
  ShopConfig& shop = Shop();
  shop.refreshPeriodSeconds = 100;
  const std::int64_t start = clock_->UnixSeconds() + 150;
  shop.startTimeUnix = start;
  SetNow(start - 101);  // a whole second: the clock has not moved since the fixture set it
  // Walk from before the boundary S - 100 past the start in quarter seconds, reading the shop as a store
  // screen would and trying a purchase until one goes through.
  std::vector<std::pair<double, std::int64_t>> rolls;  // (time from the start, the saved period start)
  std::int64_t saved = 0;
  std::optional<double> firstSale;
  for (int step = 0; step <= 4 * 102; ++step) {
    const double now = clock_->UnixTime() - static_cast<double>(start);
    const auto shown = Shown(shop);
    const std::int64_t periodStart = settings_->Get<Models::Configs::ShopCache>("SHOP_1").LastRefreshTime;
    if (periodStart != saved) rolls.emplace_back(now, periodStart - start);
    saved = periodStart;
    EXPECT_EQ(shop.CurrentPeriodStartTime() - start, now <= -100 ? -100 : 0) << now;
    if (!firstSale && shop.CheckItemSell(shown.at(0))) firstSale = now;
    clock_->Advance(0.25);
  }
  EXPECT_EQ(rolls, (std::vector<std::pair<double, std::int64_t>>{{-101, -100}, {-99.75, 0}}));
  ASSERT_TRUE(firstSale);
  EXPECT_EQ(*firstSale, 0.0);
}

TEST_F(Shops, ASavedRowOfAnOfferNoLongerConfiguredDrawsAgain) {
  settings_->Set<std::string>("SHOP_1", R"({"lastRefreshTime":)" + std::to_string(kStart + 10 * kDay) +
                                            R"(,"items":[{"id":1,"sellCount":2},{"id":42,"sellCount":1}]})");
  const auto rows = Shop().ShowItems();
  EXPECT_EQ(rows.size(), 4u);
  for (const auto& row : rows) {
    EXPECT_NE(row.Id(), 42);
    EXPECT_EQ(row.SellCount(), 0);
  }
}

TEST_F(Shops, AnOfferShowsThePrototypesTextsWhereItHasNone) {
  ShopConfig& shop = Shop();
  const ShopItemConfig& plain = *shop.GetItemConfig(1);
  const Models::Configs::ShopItem row(plain, 2);
  EXPECT_EQ(row.Name(), "精铁");
  EXPECT_EQ(row.Grade(), Models::ItemGrade::Rare);
  EXPECT_EQ(row.Icon()->address, "Assets/Arts/Icons/Items/refined_iron");
  EXPECT_EQ(row.SellCount(), 2);
  const Models::Configs::ShopItem named(*shop.GetItemConfig(6), 0);
  EXPECT_EQ(named.Name(), "寿桃三枚");
  EXPECT_EQ(named.Desc(), "一篮新摘的寿桃，出城前带上几枚。");
  const Models::Configs::ShopItem graded(*Shop(1).GetItemConfig(6), 0);
  EXPECT_EQ(graded.Grade(), Models::ItemGrade::Epic);
}

}  // namespace
}  // namespace GameTests
