/*
 * Drives the first screen from spinner to game start. OnWake restores the stored consent and wires
 * the buttons, OnInit starts the spinner, and a routine later swaps it for the sign-in panel.
 * StartGame goes on only with the box ticked, then prepares settings, player data and the platform
 * kit in that order before it starts the kit's check. The two page buttons resolve their address
 * from the configs at the moment of the press.
 */
#include "game/views/start_view.h"

#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tap_tap_manager.h"
#include "game/progression/progression_managers.h"
#include "game/views/check_box.h"
#include "game/views/page_address.h"
#include "game/views/toast.h"

namespace Components {
namespace {

using Managers::GameEntry;

Zorvek::Runtime::Managers::SettingsManager& Settings() {
  return Engine::DependOn(GameEntry::Settings(), "StartView", "SettingsManager");
}

/// A page of the design tables, under the catalogue's root; a refused address is logged and opens nothing.
std::string OpenablePage(Engine::World& world, const std::string& address) {
  // An unset address gives an empty result without a log entry; only one that PageUrl turns down
  // is reported.
  if (address.empty()) return {};
  auto* catalogue = world.GetSystem<Engine::AssetCatalogue>();
  const std::filesystem::path root = catalogue ? catalogue->Root() : Engine::AssetCatalogue::SourceRoot();
  std::string url = PageUrl(root, address);
  if (url.empty())
    Engine::Log::Error("StartView: the page address '{}' is neither under Assets/ nor a web page", address);
  return url;
}

const Models::Configs::SystemBasicConfig& SystemBasic() {
  return Engine::DependOn(GameEntry::Configs(), "StartView", "ConfigsManager").systemBasicConfig;
}

std::string AgreementUrl(Engine::World& world) { return OpenablePage(world, SystemBasic().userAgreementUrl); }
std::string PrivacyUrl(Engine::World& world) { return OpenablePage(world, SystemBasic().privacyPolicyUrl); }

}  // namespace

// Reads as not agreed until a value has been stored.
bool StartView::IsAgreement() { return Settings().Get<bool>(KeyAgreement, false); }
void StartView::SetIsAgreement(bool value) { Settings().Set<bool>(KeyAgreement, value); }

void StartView::OnWake() {
  Form::OnWake();
  // The box is filled before its handler is attached, so restoring the stored answer does not
  // write it back. Without a settings service it starts unticked.
  cbxAgreement->SetIsChecked(GameEntry::Settings() ? IsAgreement() : false);
  cbxAgreement->OnValueChanged = [](bool value) { SetIsAgreement(value); };
  btnStart->onClick.AddListener(*this, [this] { StartGame(); });
  btnAgreement->onClick.AddListener(*this, [this] { OpenPage(AgreementUrl(GetWorld())); });
  btnPrivacy->onClick.AddListener(*this, [this] { OpenPage(PrivacyUrl(GetWorld())); });
}

void StartView::OnInit() {
  Form::OnInit();
  imgLoading->SetActive(true);
  // Turns once per second at an even speed, on unscaled time. It loops without end, so OnDestroy
  // has to kill it.
  _loadingTween = Engine::RotateZ(*imgLoading, -360, 1).SetLoops(-1).SetEase(Engine::Ease::Linear).SetUnscaled();
  signInView->SetActive(false);
  StartRoutine(StartRoutineBody(Engine::Ref<StartView>(this)));
}

void StartView::OnDestroy() {
  _loadingTween.Kill(false);
  Form::OnDestroy();
}

Engine::Routine StartView::StartRoutineBody(Engine::Ref<StartView> self) {
  co_await Engine::WaitUnscaledSeconds(kSpinnerSeconds);
  // The screen may be gone after the wait, so the reference is tested before its entities are
  // touched.
  if (!self) co_return;
  self->imgLoading->SetActive(false);
  self->signInView->SetActive(true);
}

void StartView::StartGame() {
  if (!cbxAgreement->IsChecked()) {
    Toast::Add(kNeedAgreement);
    return;
  }
  auto* tapTap = GameEntry::TapTap();
  // One check at a time: a second press while the kit is answering would start the kit over.
  if (tapTap && tapTap->IsChecking()) return;
  Settings().Initialize();
  Engine::DependOn(GameEntry::Player(), "StartView", "PlayerManager").Initialize();
  // The callback that enters the game is handed over before the check starts. The device id is
  // read last, after the settings have been initialised above.
  Engine::DependOn(tapTap, "StartView", "TapTapManager").Initialize([] { GameEntry::EnterGame(); });
  tapTap->StartupWithTapTap(Settings().DeviceID());
}

void StartView::OpenPage(const std::string& url) {
  if (url.empty()) return;
  GetWorld().GetDevice().OpenUrl(url);
}

}  // namespace Components
