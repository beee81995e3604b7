#pragma once

namespace Managers::Roguelikes::Buffs {

/// The hero loosed a charged blow (a bow shot, or either powerful form): a charge gathered by walking is
/// spent. Raised at once with the attacking character as sender, on every "Attack" event of those forms.
struct ChargeCancelEventArgs {};

}  // namespace Managers::Roguelikes::Buffs
