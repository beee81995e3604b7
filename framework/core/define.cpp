#include "framework/core/define.h"

namespace Zorvek::Runtime::Core {

const FrameworkModule& Define::Assembly() {
  static const FrameworkModule module{"Zorvek.Runtime", "1.0.2.0"};
  return module;
}

const std::string& Define::FrameworkName() { return Assembly().name; }

const std::string& Define::FrameworkVersion() { return Assembly().version; }

}  // namespace Zorvek::Runtime::Core
