/*
 * Turns a number of forgings into a level title, a progress text and rate, and a copy of the
 * weights for the next draw. The constructor does all the work in one pass over the level table.
 */
#include "game/progression/player/forging_level.h"

#include <fmt/format.h>

#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/enums_extension.h"

namespace Managers {

ForgingLevel::ForgingLevel(Models::EquipmentParts part, int exp) {
  const ConfigsManager& configs = ConfigsManager::Instance();
  const auto& rows = configs.forgingLevelConfigs.configs;
  const Models::Configs::ForgingLevelConfig* row = nullptr;
  std::size_t index = 0;
  for (; index < rows.size(); ++index) {
    // The end is exclusive and the first fit wins, so rows must be in ascending order: with ends
    // of 10 and 30, a count of 10 falls in the second row.
    if (rows[index].end > exp) {
      row = &rows[index];
      break;
    }
  }
  if (!row) return;

  _title = fmt::format("{0}{1} LV.{2}", Models::EnumsExtension::Description(part), row->title, row->level);
  if (index + 1 == rows.size()) {
    _rate = 1;
    _text = "Max";
  } else {
    // For a row from 10 to 30, a count of 15 gives "5/20" and a rate of 0.25.
    const int done = exp - row->start;
    const int span = row->end - row->start;
    _rate = span == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(span);
    _text = fmt::format("{0}/{1}", done, span);
  }

  // The count before this forging decides; a period of 0 or less never comes round.
  const auto& items = configs.systemBasicConfig.forgingItems;
  const int bigTimes = items ? items->bigTimes : 0;
  const int smallTimes = items ? items->smallTimes : 0;
  // Tested first, because 0 is divisible by any period and would otherwise draw the big weights.
  if (exp == 0) {
    _weightMap = row->commonWeight.Clone();
  } else if (bigTimes > 0 && exp % bigTimes == 0) {
    // Big goes before small: with periods of 10 and 5, a count of 20 is big, 15 small and 12
    // common.
    _weightMap = row->bigWeight.Clone();
  } else if (smallTimes > 0 && exp % smallTimes == 0) {
    _weightMap = row->smallWeight.Clone();
  } else {
    _weightMap = row->commonWeight.Clone();
  }
}

}  // namespace Managers
