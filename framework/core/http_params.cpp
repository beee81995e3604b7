#include "framework/core/http_params.h"

namespace Zorvek::Runtime::Core {

namespace {

bool IsEscaped(unsigned char c) {
  if (c < 0x20 || c > 0x7E) return true;
  static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  return kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string QueryParam::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      escaped += '+';
    } else if (IsEscaped(byte)) {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string QueryParam::ToString() const { return Escape(Name) + "=" + Escape(Value); }

}  // namespace Zorvek::Runtime::Core
