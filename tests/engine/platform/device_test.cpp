/*
 * Runs the desktop device against a temporary data folder, then puts a device made up by the test
 * into a world. Several tests build a second DesktopDevice on the same folder to stand for the
 * next run of the game, so what they compare must have gone through the disk. The process tests
 * use a real fork and a real shell script as the URL opener. The world tests cover who owns the
 * device, what happens without one, and how low memory notices follow the life of their listeners.
 */
#include "engine/platform/desktop_device.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::DesktopDevice;
using Engine::DesktopDeviceOptions;

// A warning that a test brings about has to be announced through logs.Expect before the call, as
// the log is checked when the test ends.
class DesktopDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { logs.Check(); }
  DesktopDeviceOptions Options() {
    DesktopDeviceOptions options;
    // Devices made from these options share one folder. A test that wants a stranger changes
    // dataFolder on its own copy.
    options.dataFolder = folder / "data";
    options.applicationVersion = "1.4.2";
    return options;
  }

  Testing::TempFolder folder;
  Testing::LogCapture logs;
};

// Gives the whole content with its line breaks, or an empty string if the file cannot be opened.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DesktopDeviceTest, TheIdentifierIsTheSameInTheNextRunAndDiffersInAnotherDataFolder) {
  // The first run is a process of its own, as a real earlier run of the game would be.
  int pipe[2];
  // The pipe brings the child's identifier back, as the child shares no memory with this process
  // after the fork.
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t firstRun = fork();
  if (firstRun == 0) {
    close(pipe[0]);
    const std::string id = DesktopDevice(Options()).UniqueIdentifier();
    // _exit leaves at once, without destructors or exit handlers. A normal return would carry on
    // with the tests in the child and delete the temporary folder the parent still needs.
    _exit(write(pipe[1], id.data(), id.size()) == static_cast<ssize_t>(id.size()) ? 0 : 1);
  }
  // The parent's copy of the write end must be closed before reading. Otherwise a child that died
  // without writing would leave read waiting for ever.
  close(pipe[1]);
  char buffer[64] = {};
  // One read is enough for a short identifier sent in one write. The buffer is larger than the 32
  // characters expected, so a longer one would show up in the size check.
  const ssize_t got = read(pipe[0], buffer, sizeof buffer);
  close(pipe[0]);
  int status = 0;
  waitpid(firstRun, &status, 0);
  // Zero means that the child exited normally and wrote the identifier in full.
  ASSERT_EQ(status, 0);
  // A failed read returns -1, which becomes an empty string here instead of a huge size.
  const std::string first(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);

  const std::string second = DesktopDevice(Options()).UniqueIdentifier();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second.size(), 32u);

  auto elsewhere = Options();
  elsewhere.dataFolder = folder / "other";
  EXPECT_NE(DesktopDevice(elsewhere).UniqueIdentifier(), first);
}

TEST_F(DesktopDeviceTest, ADamagedIdentifierFileIsReplacedAndTheNewIdentifierKept) {
  std::filesystem::create_directories(folder / "data");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the device looks for it.
  std::ofstream(folder / "data" / DesktopDevice::kIdentifierFile) << "not an identifier\n";
  const std::string made = DesktopDevice(Options()).UniqueIdentifier();
  EXPECT_EQ(made.size(), 32u);
  // A second device must read back the replacement. If it were not stored, each run would make up
  // another one.
  EXPECT_EQ(DesktopDevice(Options()).UniqueIdentifier(), made);
}

TEST_F(DesktopDeviceTest, FactsDescribeADesktop) {
  DesktopDevice device(Options());
  EXPECT_EQ(device.ApplicationVersion(), "1.4.2");
  EXPECT_EQ(device.Type(), Engine::DeviceType::Desktop);
  EXPECT_EQ(Engine::DeviceTypeName(device.Type()), "Desktop");
  EXPECT_EQ(device.Platform(), Engine::RuntimePlatform::Desktop);
  // This ties the test to a Linux machine.
  EXPECT_NE(device.OperatingSystem().find("Linux"), std::string::npos);
  EXPECT_FALSE(device.Model().empty());
  EXPECT_FALSE(device.Name().empty());
  EXPECT_EQ(device.CurrentResolution().ToString(), "540 x 960 @ 60Hz");
  EXPECT_EQ(device.PersistentDataPath(), folder / "data");
}

TEST_F(DesktopDeviceTest, DisplaySettingsAreKeptForTheFrameLoopAndTheRenderer) {
  DesktopDevice device(Options());
  // The starting values are checked first and then changed to others, so a setter without effect
  // would be noticed.
  EXPECT_EQ(device.TargetFrameRate(), 60);
  EXPECT_EQ(device.SleepTimeout(), Engine::kSleepNever);
  device.SetVSyncCount(1);
  device.SetTargetFrameRate(30);
  device.SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
  device.SetSleepTimeout(Engine::kSleepSystemSetting);
  EXPECT_EQ(device.VSyncCount(), 1);
  EXPECT_EQ(device.TargetFrameRate(), 30);
  EXPECT_EQ(device.Orientation(), Engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(device.SleepTimeout(), Engine::kSleepSystemSetting);
}

TEST_F(DesktopDeviceTest, VibrationWritesALineAndTheClipboardKeepsText) {
  DesktopDevice device(Options());
  device.Vibrate();
  EXPECT_TRUE(logs.Contains(Engine::LogType::Log, "vibrate"));
  // The text mixes multi-byte and plain characters, so it must come back byte for byte.
  device.SetClipboardText("邀请码 X7-Q2");
  EXPECT_EQ(device.ClipboardText(), "邀请码 X7-Q2");
}

TEST_F(DesktopDeviceTest, ThePreferenceStoreLivesInTheDataFolderAndIsSavedWhenTheDeviceGoes) {
  {
    // The inner scope ends the device's life. Nothing here asks for a save, so the file checked
    // below has to come from its destruction.
    DesktopDevice device(Options());
    device.Preferences().SetInt("KEY_COINS", 77);
    // Each call gives the same store, so a caller can change it through one reference and read it
    // through another.
    EXPECT_EQ(&device.Preferences(), &device.Preferences());
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / Engine::PreferenceStore::kFileName));
  DesktopDevice nextRun(Options());
  EXPECT_EQ(nextRun.Preferences().GetInt("KEY_COINS"), 77);
}

TEST_F(DesktopDeviceTest, QuitIsAskedOfTheFrameLoop) {
  DesktopDevice device(Options());
  EXPECT_FALSE(device.QuitRequested());
  // Quit only raises a flag and returns. The process goes on, and it is up to the frame loop to
  // read the flag.
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
}

struct UrlCase {
  std::string url;
  bool opens;
};

TEST_F(DesktopDeviceTest, OnlyWebAndFileAddressesOpenAndEachReachesTheOpenerAsOneArgument) {
  // The opener writes how many arguments it got and the first one.
  const auto opener = folder / "opener.sh";
  const auto received = folder / "received";
  // The script writes to a .tmp file and then renames it, so the waiting loop below never finds a
  // half-written file under the final name.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " << received.string() << ".tmp\nmv "
                        << received.string() << ".tmp " << received.string() << "\n";
  // A new file is not executable, and without this the device could not start the script.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  auto options = Options();
  options.urlOpener = opener.string();
  DesktopDevice device(options);

  // This file comes into being only if a shell runs the commands embedded in the addresses below.
  const std::string injected = (folder / "injected").string();
  // Schemes match in either case, and a space, a line break or nothing after the scheme is
  // refused. Rows with shell characters but no space are accepted and must arrive unchanged: a
  // shell would expand ${IFS} to a space and run touch.
  const std::vector<UrlCase> cases = {
      {"https://example.com/store?item=7&from=game", true},
      {"HTTP://EXAMPLE.COM/", true},
      {"file:///usr/share/doc/readme.html", true},
      {"https://example.com/$(touch${IFS}" + injected + ");`touch${IFS}" + injected + "`", true},
      {"https://example.com/ $(touch " + injected + ")", false},
      {"https://example.com/a;touch%20" + injected + "&&$HOME", true},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"--help", false},
      {"https://example.com/\nsecond-line", false},
      {"https:", false},
      {"", false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    // The previous row's output has to go first, or the waiting loop would end at once and compare
    // the old address.
    std::filesystem::remove(received);
    if (!c.opens) logs.Expect(Engine::LogType::Warning, "refused");
    ASSERT_EQ(device.OpenUrl(c.url), c.opens);
    if (!c.opens) continue;
    // The opener is a process of its own and may finish after OpenUrl returns, so its file is
    // waited for. The steady clock keeps the limit of ten seconds true even if the system time is
    // changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(received) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The 1 is the number of arguments. If the wait ran out, ReadAll gives an empty string and the
    // row fails here.
    EXPECT_EQ(ReadAll(received), "1|" + c.url);
  }
  EXPECT_FALSE(std::filesystem::exists(injected));
}

TEST_F(DesktopDeviceTest, AMissingOpenerIsAWarningNotACrash) {
  auto options = Options();
  options.urlOpener = (folder / "no-such-program").string();
  DesktopDevice device(options);
  logs.Expect(Engine::LogType::Warning, "cannot start");
  // A program that cannot be started has to be reported to the caller as false, besides the
  // warning in the log.
  EXPECT_FALSE(device.OpenUrl("https://example.com/"));
}

// A phone as a test describes it: fixed facts, and a motor that counts.
class TestPhone final : public Engine::Device {
 public:
  std::string ApplicationVersion() const override { return "2.0.0"; }
  std::string OperatingSystem() const override { return "Android OS 13 / API-33"; }
  Engine::DeviceType Type() const override { return Engine::DeviceType::Handheld; }
  std::string Model() const override { return "Pixel 7"; }
  std::string Name() const override { return "Qi's phone"; }
  std::string UniqueIdentifier() const override { return "phone-0001"; }
  Engine::Resolution CurrentResolution() const override { return {1080, 2400, 90}; }
  Engine::RuntimePlatform Platform() const override { return Engine::RuntimePlatform::Android; }
  const std::filesystem::path& PersistentDataPath() const override { return _path; }
  void Vibrate() override { ++vibrations; }
  std::string ClipboardText() const override { return _clipboard; }
  // The text is copied into a string of the phone's own, so the caller's buffer need not outlive
  // the call.
  void SetClipboardText(std::string_view text) override { _clipboard = text; }
  // Nothing is opened. The answer is the engine's own rule for which addresses are allowed.
  bool OpenUrl(std::string_view url) override { return Engine::IsOpenableUrl(url); }

  int vibrations = 0;

 private:
  // PersistentDataPath returns a reference, so the path has to be a member that lives as long as
  // the phone.
  std::filesystem::path _path = "/data/user/0/game/files";
  std::string _clipboard;
};

// Low memory listeners are registered together with a component, and this one just counts its
// notices.
class Listener final : public Engine::Component {
 public:
  int notices = 0;
};

// The world takes over the device, and null makes a world without one. With the manual clock no
// real time enters the test.
std::unique_ptr<Engine::World> WorldWith(std::unique_ptr<Engine::Device> device) {
  Engine::WorldOptions options;
  options.fixedDeltaTime = 1.0 / 60;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.device = std::move(device);
  return std::make_unique<Engine::World>(std::move(options));
}

TEST(DeviceInTheWorld, ATestHandsTheWorldItsOwnDevice) {
  Testing::LogCapture logs;
  auto world = WorldWith(std::make_unique<TestPhone>());
  ASSERT_TRUE(world->HasDevice());
  Engine::Device& device = world->GetDevice();
  EXPECT_EQ(device.Platform(), Engine::RuntimePlatform::Android);
  EXPECT_EQ(fmt::format("{} {} {}", Engine::DeviceTypeName(device.Type()), device.Model(), device.Name()),
            "Handheld Pixel 7 Qi's phone");
  device.Vibrate();
  // The cast to a reference throws if the world holds some other device, so it also proves that
  // this is the phone handed in.
  EXPECT_EQ(dynamic_cast<TestPhone&>(device).vibrations, 1);
  world->Frame();
  logs.Check();
}

TEST(DeviceInTheWorld, AskingAWorldWithoutADeviceThrows) {
  auto world = WorldWith(nullptr);
  EXPECT_FALSE(world->HasDevice());
  // HasDevice is the question to ask first, since GetDevice never returns an empty result.
  EXPECT_THROW(world->GetDevice(), std::logic_error);
}

TEST(DeviceInTheWorld, TheLowMemoryNoticeReachesListenersWhileTheyLive) {
  Testing::LogCapture logs;
  auto world = WorldWith(std::make_unique<TestPhone>());
  Engine::Device& device = world->GetDevice();
  auto& kept = world->CreateEntity("Cache").AddComponent<Listener>();
  auto& dropped = world->CreateEntity("Pool").AddComponent<Listener>();
  auto& leaver = world->CreateEntity("Once").AddComponent<Listener>();
  Engine::Ref<Listener> keptRef = kept;
  Engine::Ref<Listener> leaverRef = leaver;
  device.AddLowMemoryListener(kept, [keptRef] { ++keptRef->notices; });
  // This callback holds a plain reference, which dangles once the entity is gone. The second
  // notice must therefore skip it, not merely ignore its result.
  device.AddLowMemoryListener(dropped, [&dropped] { ++dropped.notices; });
  // A listener that takes itself off the list while the list is being called.
  device.AddLowMemoryListener(leaver, [&device, leaverRef] {
    ++leaverRef->notices;
    // The list changes while it is being walked, and the walk has to survive that.
    device.RemoveLowMemoryListeners(*leaverRef);
  });

  device.NotifyLowMemory();
  dropped.GetEntity().Destroy();
  // The frame lets the destruction take effect before the second notice.
  world->Frame();
  device.NotifyLowMemory();

  // The kept listener hears both notices, while the leaver hears only the first, in which it
  // removed itself. The dropped one can no longer be read.
  EXPECT_EQ(keptRef->notices, 2);
  EXPECT_EQ(leaverRef->notices, 1);
  logs.Check();
}

}  // namespace
