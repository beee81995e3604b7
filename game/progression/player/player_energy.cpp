// The player's energy: spent for experience, recovered one point per period of the wall clock.
#include <algorithm>

#include "engine/scene/world.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/player/player_internal.h"
#include "game/progression/player/player_manager.h"

namespace Managers {

using PlayerInternal::Settings;

std::int64_t PlayerManager::LocalNow() {
  using Zorvek::Runtime::Core::TimeHelper;
  return TimeHelper::DateTime2Unix(_zone.ToLocal(TimeHelper::Timestamp(GetWorld().GetClock())));
}

void PlayerManager::SetEnergy(int energy) {
  _energy = energy;
  Settings().Set(KeyEnergy, _energy);
  Raise(Player::Events::EnergyChangedEventArgs{_energy});
}

bool PlayerManager::ConsumeEnergy(int energy) {
  if (energy < 0 || energy > _energy) return false;
  if (energy == 0) return true;
  SetEnergy(_energy - energy);
  IncreaseExp(energy);
  return true;
}

void PlayerManager::IncreaseEnergy(int energy) {
  if (energy <= 0) return;
  SetEnergy(PlayerInternal::SaturatingAdd(_energy, energy));
}

void PlayerManager::RecoverEnergy(int energyRecoverTime, int maxEnergy) {
  const std::int64_t now = LocalNow();
  auto& settings = Settings();
  if (_energy >= maxEnergy || now < _energyRecoverTime) {
    // Full energy keeps the stamp on the clock, so that recovery after spending counts from now. A clock
    // that stands before the stamp (set back, a change of zone) starts the count again and takes nothing.
    _energyRecoverTime = now;
    settings.Set(KeyEnergyRecoverTime, _energyRecoverTime);
    return;
  }
  if (energyRecoverTime <= 0) return;
  const std::int64_t periods = (now - _energyRecoverTime) / energyRecoverTime;
  const int energy = static_cast<int>(std::min<std::int64_t>(_energy + periods, maxEnergy));
  // Partial periods keep gathering across checks and restarts.
  if (energy == _energy) return;
  _energy = energy;
  settings.Set(KeyEnergy, _energy);
  _energyRecoverTime = now;
  settings.Set(KeyEnergyRecoverTime, _energyRecoverTime);
  Raise(Player::Events::EnergyChangedEventArgs{_energy});
}

void PlayerManager::RestartEnergyRecovery() {
  StopCoroutineSafely(_energyRecoverCoroutine);
  _energyRecoverCoroutine = StartRoutine(RecoverEnergyCo(Engine::Ref<PlayerManager>(this)));
}

Engine::Routine PlayerManager::RecoverEnergyCo(Engine::Ref<PlayerManager> self) {
  while (self && self->Enabled()) {
    const auto& config = ConfigsManager::Instance().systemBasicConfig;
    const int period = config.energyRecoverTime;
    self->RecoverEnergy(period, config.maxEnergy);
    // Real time: the recovery goes on while the game is paused.
    co_await Engine::WaitUnscaledSeconds(std::max(period, 1) * 0.5);
  }
}

}  // namespace Managers
