/*
 * Decides which page addresses are accepted and turns them into something that can be opened, with
 * both functions sharing the same two tests.
 */
#include "game/views/page_address.h"

#include "engine/content/asset_ref.h"
#include "engine/platform/device.h"

namespace Components {
namespace {

bool IsWebAddress(std::string_view address) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (address.starts_with(scheme) && address.size() > scheme.size()) return true;
  }
  return false;
}

}  // namespace

bool IsPageAddress(std::string_view address) { return IsWebAddress(address) || Engine::IsAssetAddress(address); }

std::string PageUrl(const std::filesystem::path& root, std::string_view address) {
  if (IsWebAddress(address)) return std::string(address);
  // Tested before the path is joined to root, so a refused address never becomes a file URL.
  if (!Engine::IsAssetAddress(address)) return {};
  return Engine::FileUrl(root / std::string(address));
}

}  // namespace Components
