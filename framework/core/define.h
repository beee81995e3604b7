#pragma once

#include <string>

namespace Zorvek::Runtime::Core {

/// The framework's module as the program knows it: its name and four-part version.
struct FrameworkModule {
  std::string name;
  std::string version;
};

/// The framework's name and version, for log tags and the HTTP user agent.
class Define final {
 public:
  Define() = delete;

  static const FrameworkModule& Assembly();
  /// "Zorvek.Runtime".
  static const std::string& FrameworkName();
  /// "1.0.2.0".
  static const std::string& FrameworkVersion();
};

}  // namespace Zorvek::Runtime::Core
