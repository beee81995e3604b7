/*
 * Brings authored addresses to one spelling and checks that they stay under Assets/, by text alone
 * without touching the disk.
 */
#include "engine/content/asset_ref.h"

namespace Engine {

std::string NormaliseAddress(std::string_view text, std::string_view suffix) {
  std::string address(text);
  // Dropped first so that the suffix beneath shows: "Wolf.prefab.yaml" is seen to carry ".prefab".
  if (address.ends_with(".yaml")) address.resize(address.size() - 5);
  if (suffix.empty()) return address;
  for (std::string_view carried : {".prefab", ".scene", ".table", ".tree", ".skeleton"}) {
    if (address.ends_with(carried)) return address;
  }
  address += suffix;
  return address;
}

bool IsAssetAddress(std::string_view address) {
  if (!address.starts_with("Assets/") || address.find('\\') != std::string_view::npos) return false;
  while (!address.empty()) {
    const auto slash = address.find('/');
    const auto part = address.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    address = address.substr(slash + 1);
    // A trailing slash, as in "Assets/", would otherwise end the loop and pass.
    if (address.empty()) return false;
  }
  return true;
}

}  // namespace Engine
