// Images fetched by address through the download manager, with its memory and disk caches.
#include "framework/services/download_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/platform/desktop_device.h"
#include "framework/core/crypto_helper.h"
#include "framework/services/register_types.h"
#include "tests/support/http_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using Engine::LogType;
using Zorvek::Runtime::Core::CryptoHelper;
using Zorvek::Runtime::Core::Texture2D;
using Zorvek::Runtime::Managers::DownloadManager;
using Zorvek::Runtime::Managers::DownloadMode;
using Zorvek::Runtime::Managers::DownloadTask;

// The two colours differ clearly in red (58 and 200) and green (154 and 55), so one channel is
// enough to tell them apart. PNG is lossless, which allows exact comparisons.
constexpr Engine::Color32 kJade{58, 154, 122, 255};
constexpr Engine::Color32 kVermilion{200, 55, 45, 255};

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a routine that awaited a download got.
struct Fetch {
  // Set last, on success and on failure alike; the other two fields are final once it is true.
  bool ended = false;
  std::shared_ptr<Texture2D> texture;
  std::string failure;
};

class FetchHost final : public Engine::Component {};

// Both parameters are taken by value, so the coroutine's frame owns them while it is suspended;
// references could dangle once the caller has moved on. The result is shared with the test, which
// can read it after the routine has ended.
Engine::Routine AwaitFetch(Engine::Future<std::shared_ptr<Texture2D>> future, std::shared_ptr<Fetch> fetch) {
  try {
    fetch->texture = co_await future;
  } catch (const std::exception& failure) {
    // A broken future arrives here as an exception, and its text is kept for the test to compare.
    fetch->failure = failure.what();
  }
  fetch->ended = true;
}

class Downloads : public Testing::HttpFixture {
 protected:
  // Puts the device's data under the test's own folder, where CacheFile looks for the cached
  // downloads.
  void ConfigureWorld(Engine::WorldOptions& options) override {
    Engine::DesktopDeviceOptions device;
    device.dataFolder = folder / "data";
    options.device = std::make_unique<Engine::DesktopDevice>(device);
  }

  void SetUp() override {
    HttpFixture::SetUp();
    Zorvek::Runtime::Managers::RegisterTypes();
    manager = &World().CreateEntity("Download").AddComponent<DownloadManager>();
    Engine::Image picture(4, 2, kJade);
    // A single vermilion pixel in one corner shows whether the picture arrives the right way round
    // and is not just one flat colour.
    picture.Set(0, 0, kVermilion);
    picture.SavePng(folder / "hero.png");
    // The handlers below send this member when a request comes in, so it must stay filled as long
    // as the server may answer.
    png = ReadBytes(folder / "hero.png");
    Server().Route("/hero.png", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(png, "image/png");
    });
    Server().Answer("/broken.png", 500, "oops");
    // A failed status with a perfectly readable image as its body: the case where a failure still
    // brings something that could be handed back.
    Server().Route("/broken-but-sent.png", [this](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content(png, "image/png");
    });
    Server().Answer("/not-an-image.png", 200, "<html>hello</html>", "text/html");
  }

  std::string Url(const std::string& path) { return Server().Base() + path; }
  // The name depends on the address alone, so a test can work it out without asking the manager.
  std::filesystem::path CacheFile(const std::string& url) {
    return folder / "data" / "DownloadCache" / CryptoHelper::MD5(url);
  }

  // Starts the download and passes its future on to the overload below, which does the waiting.
  std::shared_ptr<Fetch> Get(std::string url, DownloadMode mode = DownloadManager::DefaultMode) {
    return Get(manager->DownloadTexture(std::move(url), mode));
  }
  std::shared_ptr<Fetch> Get(Engine::Future<std::shared_ptr<Texture2D>> future) {
    auto fetch = std::make_shared<Fetch>();
    Host().StartRoutine(AwaitFetch(std::move(future), fetch));
    // The answer comes from an actual server, so the frames are run until the routine reports its
    // end instead of for a fixed count.
    RunUntilReal([&] { return fetch->ended; });
    return fetch;
  }

  // The ASSERT macros need a function that returns void. They leave this function only, so a test
  // that calls it goes on after a failure.
  static void ExpectThePicture(const std::shared_ptr<Texture2D>& texture) {
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->Width(), 4);
    ASSERT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels().At(0, 0).r, kVermilion.r);
    EXPECT_EQ(texture->Pixels().At(3, 1).g, kJade.g);
  }

  Testing::TempFolder folder;
  std::string png;
  DownloadManager* manager = nullptr;
};

TEST_F(Downloads, AFetchedImageLandsInMemoryAndOnDiskAndASecondFetchTransfersNothing) {
  const std::string url = Url("/hero.png");
  auto first = Get(url);
  ExpectThePicture(first->texture);
  // The same object, not an equal copy: the pointers are compared.
  EXPECT_EQ(manager->Cached(url), first->texture);
  ASSERT_TRUE(std::filesystem::is_regular_file(CacheFile(url)));
  // An MD5 digest written in hexadecimal has 32 digits.
  EXPECT_EQ(CacheFile(url).filename().string().size(), 32u);
  ExpectThePicture(Texture2D::Load(CacheFile(url)));

  auto second = Get(url);
  EXPECT_EQ(second->texture, first->texture);
  // One request after two fetches: the second was answered from memory.
  EXPECT_EQ(Server().Count(), 1);
  EXPECT_EQ(DownloadManager::DefaultMode, static_cast<DownloadMode>(7));
}

TEST_F(Downloads, ANewTaskReadsTheCacheFileNotTheNetwork) {
  const std::string url = Url("/hero.png");
  Get(url, DownloadMode::Persistent);
  EXPECT_FALSE(manager->Cached(url));  // not kept in memory without Cache
  // The task picks its address as it is made: the earlier fetch left a cache file, so this one
  // points at that file. Made before that fetch, it would point at the server.
  auto task = std::make_shared<DownloadTask>(url, DownloadMode::Persistent | DownloadMode::Cache,
                                             World().GetDevice().PersistentDataPath());
  EXPECT_EQ(task->DownloadURL(), "file://" + CacheFile(url).string());
  auto fromDisk = Get(manager->DownloadTexture(task));
  ExpectThePicture(fromDisk->texture);
  // The memory cache is keyed by the original address, not by the file address the task read from.
  EXPECT_EQ(manager->Cached(url), fromDisk->texture);
  EXPECT_EQ(Server().Count(), 1);
}

TEST_F(Downloads, AFetchWithoutCacheStillAnswersFromMemoryAndLowMemoryEmptiesIt) {
  const std::string url = Url("/hero.png");
  auto cached = Get(url, DownloadMode::Cache);
  // The mode decides whether a result is kept, not whether the memory is consulted, so Default
  // gets the texture that the Cache fetch left there.
  EXPECT_EQ(Get(url, DownloadMode::Default)->texture, cached->texture);
  EXPECT_EQ(Server().Count(), 1);
  EXPECT_FALSE(std::filesystem::exists(CacheFile(url)));

  World().GetDevice().NotifyLowMemory();
  EXPECT_FALSE(manager->Cached(url));
  ExpectThePicture(Get(url, DownloadMode::Cache)->texture);
  // Memory was emptied and Cache alone wrote no file, so the picture had to be transferred again.
  EXPECT_EQ(Server().Count(), 2);
}

struct FailureCase {
  std::string path;
  DownloadMode mode;
  // True when the caller gets the texture in spite of the failure; it is still not cached.
  bool handsBackWhatCame;
};

// The cases share one manager and repeat addresses, so a failure that was cached after all could
// also spoil the cases that follow. The page sent with status 200 counts as a failure as well,
// because its body is no image.
TEST_F(Downloads, AFailedTransferIsNeverCachedInMemoryOrOnDisk) {
  for (const FailureCase& c : std::vector<FailureCase>{
           {"/broken.png", DownloadMode::Persistent, false},
           {"/broken.png", DownloadMode::Cache, false},
           {"/broken.png", DownloadManager::DefaultMode, false},  // with Anyway, but an error page is no image
           {"/broken-but-sent.png", DownloadMode::Persistent | DownloadMode::Cache, false},
           {"/broken-but-sent.png", DownloadManager::DefaultMode, true},
           {"/not-an-image.png", DownloadManager::DefaultMode, false},
       }) {
    SCOPED_TRACE(c.path + " mode " + std::to_string(static_cast<int>(c.mode)));
    const std::string url = Url(c.path);
    ExpectLog(LogType::Error, "do request exception: ");
    ExpectLog(LogType::Error, "Zorvek.Runtime: DownloadTexture error: " + url);
    auto fetch = Get(url, c.mode);
    EXPECT_TRUE(fetch->ended);
    // A failed transfer does not throw into the awaiting routine: the future completes, with or
    // without a texture.
    EXPECT_EQ(fetch->failure, "");
    if (c.handsBackWhatCame) {
      ExpectThePicture(fetch->texture);
    } else {
      EXPECT_FALSE(fetch->texture);
    }
    EXPECT_FALSE(std::filesystem::exists(CacheFile(url)));
    EXPECT_FALSE(manager->Cached(url));
    // Checked inside the loop, while the trace still names the case the expected lines belong to.
    Logs().Check();
  }
}

TEST_F(Downloads, ADamagedCacheFileIsFetchedAgainAndReplaced) {
  const std::string url = Url("/hero.png");
  // No download has made the cache folder yet, and an output stream does not create missing
  // folders.
  std::filesystem::create_directories(CacheFile(url).parent_path());
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // fetch looks at it.
  std::ofstream(CacheFile(url)) << "half a png";
  auto fetch = Get(url, DownloadMode::Persistent);
  ExpectThePicture(fetch->texture);
  EXPECT_EQ(Server().Count(), 1);
  EXPECT_TRUE(Logs().Contains(LogType::Warning, "DownloadTexture cache file unreadable, fetching again: " + url));
  // Loading the file again shows that the damaged content was replaced and not just passed over.
  ExpectThePicture(Texture2D::Load(CacheFile(url)));
}

TEST_F(Downloads, ADownloadWhoseManagerGoesBreaksItsFutureAndLeavesNoFile) {
  Server().Stall("/slow.png");
  const std::string url = Url("/slow.png");
  auto fetch = std::make_shared<Fetch>();
  Host().StartRoutine(AwaitFetch(manager->DownloadTexture(url), fetch));
  // Waits until the request has reached the server, so that the manager is destroyed in the middle
  // of a transfer and not before it began.
  RunUntilReal([&] { return Server().Count() == 1; });
  manager->GetEntity().Destroy();
  RunFrames(2);
  EXPECT_TRUE(fetch->ended);
  // The awaiting routine is not left hanging: it gets an exception with this text.
  EXPECT_EQ(fetch->failure, "The download was stopped.");
  EXPECT_FALSE(std::filesystem::exists(CacheFile(url)));
}

TEST_F(Downloads, ATaskForgetsItsAddressWhenCleared) {
  DownloadTask task(Url("/hero.png"), DownloadMode::Persistent, folder / "data");
  const std::string dir = task.CacheDir();
  // The folder exists before a download has run.
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  // There is no cache file for the address in this fresh folder, so the task keeps to the network
  // address.
  EXPECT_EQ(task.DownloadURL(), Url("/hero.png"));
  task.Clear();
  EXPECT_EQ(task.URL(), "");
  EXPECT_EQ(task.Mode(), DownloadMode::Default);
  EXPECT_EQ(task.CacheDir(), dir);
  // The folder survives the clearing, while the file name is worked out again from the address the
  // task has now.
  EXPECT_EQ(task.CachePath(), (std::filesystem::path(dir) / CryptoHelper::MD5("")).string());
}

TEST_F(Downloads, ADownloadedTextureDraws) {
  Engine::RendererOptions options;
  options.window.width = 64;
  options.window.height = 64;
  options.window.headless = true;
  options.bakedDir = MOXIA_BAKED_DIR;
  auto& renderer = World().AddSystem<Engine::Renderer>(std::move(options));
  auto& cameraEntity = World().CreateEntity("Camera");
  cameraEntity.SetPosition({0, 0, -10});
  auto& camera = cameraEntity.AddComponent<Engine::Camera>();
  // Half the height of the view in world units. In a square window the view is 2 x 2 units, so one
  // unit covers 32 pixels.
  camera.orthographicSize = 1;

  auto fetch = Get(Url("/hero.png"));
  ASSERT_TRUE(fetch->texture);
  ASSERT_TRUE(fetch->texture->Texture());
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->name = "Downloaded";
  sprite->texture = fetch->texture->Texture();
  sprite->rect = {0, 0, 4, 2};
  sprite->pixelsPerUnit = 2;  // 2 x 1 units: the whole width of the view
  auto& drawn = World().CreateEntity("Downloaded").AddComponent<Engine::SpriteRenderer>();
  drawn.sprite = sprite;
  RunFrames(1);
  const Engine::Image frame = renderer.ReadPixels();
  // The top-left texel is vermilion, the rest jade; the picture fills the middle band of the view.
  const Engine::Color32 topLeft = frame.At(4, 20);
  const Engine::Color32 bottomRight = frame.At(60, 44);
  EXPECT_EQ(topLeft.r, kVermilion.r);
  EXPECT_EQ(bottomRight.g, kJade.g);
}

}  // namespace
