#pragma once

#include <string>
#include <string_view>

namespace Zorvek::Runtime::Core {

/// Digests of text.
class CryptoHelper final {
 public:
  CryptoHelper() = delete;

  /// The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
  static std::string MD5(std::string_view con);
};

}  // namespace Zorvek::Runtime::Core
