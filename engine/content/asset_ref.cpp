#include "engine/content/asset_ref.h"

namespace Engine {

std::string NormaliseAddress(std::string_view text, std::string_view suffix) {
  std::string address(text);
  if (address.ends_with(".yaml")) address.resize(address.size() - 5);
  if (suffix.empty()) return address;
  for (std::string_view carried : {".prefab", ".scene", ".table"}) {
    if (address.ends_with(carried)) return address;
  }
  address += suffix;
  return address;
}

}  // namespace Engine
