// Settings reads of every type over any stored value: the input's first byte chooses what the preference
// store holds under the key (an integer, a float or a text, from the bytes that follow), and every type the
// game saves is read from it. A read gives the value or the caller's default; it never throws, crashes or
// trips a sanitizer.
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/world.h"
#include "framework/core/decimal.h"
#include "framework/core/time_helper.h"
#include "framework/services/settings_manager.h"
#include "tests/fuzz/fuzz_support.h"
#include "world_assembly.h"

namespace {

using Zorvek::Runtime::Managers::SettingsManager;

constexpr const char* kKey = "FUZZ_VALUE";

struct Store {
  Store() : world(Options()) {
    Fuzz::QuietLog();
    RegisterAllTypes();
    settings = &world.CreateEntity("Managers").AddComponent<SettingsManager>();
  }
  static Engine::WorldOptions Options() {
    Engine::WorldOptions options = Engine::WorldOptions::FixedStep();
    Engine::DesktopDeviceOptions device;
    device.dataFolder = Fuzz::ScratchFolder() / "data";
    options.device = std::make_unique<Engine::DesktopDevice>(std::move(device));
    return options;
  }
  Engine::World world;
  SettingsManager* settings = nullptr;
};

Store& TheStore() {
  static Store store;
  return store;
}

template <typename T>
void Read(SettingsManager& settings) {
  (void)settings.Get<T>(kKey, T{});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheStore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Store& store = TheStore();
  Engine::PreferenceStore& preferences = store.world.GetDevice().Preferences();
  const std::uint8_t kind = data[0] % 3;
  const std::uint8_t* rest = data + 1;
  const std::size_t left = size - 1;
  if (kind == 0) {
    std::int32_t value = 0;
    std::memcpy(&value, rest, std::min(left, sizeof value));
    preferences.SetInt(kKey, value);
  } else if (kind == 1) {
    float value = 0;
    std::memcpy(&value, rest, std::min(left, sizeof value));
    preferences.SetFloat(kKey, value);
  } else {
    preferences.SetString(kKey, Fuzz::Text(rest, left));
  }
  SettingsManager& settings = *store.settings;
  Read<bool>(settings);
  Read<char>(settings);
  Read<char16_t>(settings);
  Read<std::int8_t>(settings);
  Read<std::uint8_t>(settings);
  Read<std::int16_t>(settings);
  Read<std::uint16_t>(settings);
  Read<std::int32_t>(settings);
  Read<std::uint32_t>(settings);
  Read<std::int64_t>(settings);
  Read<std::uint64_t>(settings);
  Read<float>(settings);
  Read<double>(settings);
  Read<Zorvek::Runtime::Core::Decimal>(settings);
  Read<std::string>(settings);
  Read<std::optional<std::string>>(settings);
  Read<Zorvek::Runtime::Managers::RuntimeEnv>(settings);
  Read<Engine::ScreenOrientation>(settings);
  Read<Zorvek::Runtime::Core::DateTime>(settings);
  Read<std::vector<int>>(settings);
  Read<std::vector<std::string>>(settings);
  Read<std::map<std::string, float>>(settings);
  Read<std::map<int, std::vector<std::int64_t>>>(settings);
  preferences.DeleteAll();
  return 0;
}
