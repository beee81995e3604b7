/*
 * Gathers the machine's facts once, in the constructor, and serves them from members afterwards.
 * The identifier comes from a file in the data folder, or is drawn at random and stored there.
 * Clipboard and screen saver go through SDL only while its video part is running. Each opened
 * address starts a child process, whose id stays in a list until a later call or the destructor
 * collects it.
 */
#include "engine/platform/desktop_device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"

extern char** environ;

namespace Engine {
namespace {

std::string Trim(std::string text) {
  // isspace is undefined for negative values, hence the unsigned char.
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  return text;
}

// A missing or unreadable file gives an empty string, which callers take as "no value".
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return Trim(line);
}

std::string Distribution() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
    // Strips one pair of quotes: "Some Linux" in quotes loses both. The size check keeps a lone
    // quote from counting as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

// Accepts just what LoadOrMakeIdentifier makes, 4 x 8 lower-case hex digits; other content leads
// to a new identifier.
bool IsIdentifier(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

DesktopDevice::DesktopDevice(DesktopDeviceOptions options) : _options(std::move(options)) {
  utsname system{};
  if (uname(&system) == 0) {
    _operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    if (std::string distribution = Distribution(); !distribution.empty()) {
      _operatingSystem += fmt::format(" ({})", distribution);
    }
  } else {
    _operatingSystem = "Linux";
  }
  _model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (_model.empty()) _model = "PC";
  // The last byte stays zero, because gethostname need not terminate a name it cuts short.
  char host[256] = {};
  _name = gethostname(host, sizeof host - 1) == 0 && host[0] ? host : "desktop";
  _identifier = LoadOrMakeIdentifier();
}

// Does not wait: openers still running are left to run on.
DesktopDevice::~DesktopDevice() { ReapOpeners(); }

std::string DesktopDevice::LoadOrMakeIdentifier() {
  const auto file = _options.dataFolder / kIdentifierFile;
  if (std::string kept = FirstLine(file); IsIdentifier(kept)) return kept;

  std::random_device entropy;
  std::string made;
  // Padding keeps the length at 32: a draw of 0x1a2b adds "00001a2b".
  for (int i = 0; i < 4; ++i) made += fmt::format("{:08x}", entropy());

  // Written beside and renamed into place, so that a crash never leaves half an identifier.
  std::error_code error;
  std::filesystem::create_directories(_options.dataFolder, error);
  const auto partial = file.string() + ".partial";
  {
    // The inner block closes the file before the rename.
    std::ofstream out(partial, std::ios::trunc);
    out << made << '\n';
    if (!out.flush()) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(partial, file, error);
  if (error) {
    Log::Warning("device: cannot keep the device identifier in {} ({}); it will change on the next run",
                 _options.dataFolder.string(), error.message());
  }
  return made;
}

void DesktopDevice::SetSleepTimeout(int timeout) {
  Device::SetSleepTimeout(timeout);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (timeout == kSleepNever) {
    SDL_DisableScreenSaver();
  } else {
    // Hands blanking back to the desktop; a time-out in seconds is stored but not applied here.
    SDL_EnableScreenSaver();
  }
}

void DesktopDevice::Vibrate() { Log::Info("device: vibrate (this device has no vibration motor)"); }

std::string DesktopDevice::ClipboardText() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return _clipboard;
  // SDL hands over a buffer that the caller must release with SDL_free.
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

void DesktopDevice::SetClipboardText(std::string_view text) {
  _clipboard = std::string(text);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(_clipboard.c_str());
}

bool DesktopDevice::OpenUrl(std::string_view url) {
  ReapOpeners();
  if (!IsOpenableUrl(url)) {
    Log::Warning("device: refused to open an address that is not http, https or file");
    return false;
  }
  // No shell: the address reaches the opener as one argument, whatever characters it holds.
  std::string opener = _options.urlOpener;
  std::string address(url);
  char* argv[] = {opener.data(), address.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno. The program is looked up in PATH and
  // inherits this process's environment.
  const int failed = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    Log::Warning("device: cannot start {} to open an address: {}", opener, std::strerror(failed));
    return false;
  }
  // Success means that the opener started, not that it showed the page.
  _openers.push_back(pid);
  return true;
}

void DesktopDevice::ReapOpeners() {
  std::erase_if(_openers, [](int pid) {
    int status = 0;
    // 0 means still running, so the entry stays; a collected child, or an error such as no such
    // child, drops it.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace Engine
