#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Components {

/// The pages the start view opens (the user agreement, the privacy policy) are named by the design
/// tables: a file shipped under Assets/ ("Assets/Pages/UserAgreement.html") or a web page ("https://…").
/// Anything else, a path that climbs out of Assets/ included, is refused.
bool IsPageAddress(std::string_view address);

/// The address to open for a page: a shipped file as a file:// address under the game's folder `root`
/// (percent-encoded), a web page as it is; empty for an empty or refused address.
std::string PageUrl(const std::filesystem::path& root, std::string_view address);

}  // namespace Components
