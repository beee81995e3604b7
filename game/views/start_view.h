#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "framework/services/form.h"
#include "game/views/check_box.h"

namespace Components {

/// The first screen of every run: a spinner for two seconds, then the sign-in panel with the agreement
/// box and the start button, which hands the player to the store platform's compliance kit.
class StartView final : public Zorvek::Runtime::Managers::Form {
 public:
  static void Describe(Engine::Fields<StartView>& fields) {
    fields.Add("imgLoading", &StartView::imgLoading, Engine::Required)
        .Add("signInView", &StartView::signInView, Engine::Required)
        .Add("cbxAgreement", &StartView::cbxAgreement, Engine::Required)
        .Add("btnStart", &StartView::btnStart, Engine::Required)
        .Add("btnAgreement", &StartView::btnAgreement, Engine::Required)
        .Add("btnPrivacy", &StartView::btnPrivacy, Engine::Required);
  }

  static constexpr const char* Prefab = "Assets/Arts/Components/Loading/StartView.prefab";
  static constexpr const char* KeyAgreement = "Agreement";
  static constexpr const char* kNeedAgreement = "请先阅读并同意用户协议与隐私政策";
  static constexpr double kSpinnerSeconds = 2;

  Engine::Ref<Engine::Entity> imgLoading;
  Engine::Ref<Engine::Entity> signInView;
  Engine::Ref<CheckBox> cbxAgreement;
  Engine::Ref<Engine::Button> btnStart;
  Engine::Ref<Engine::Button> btnAgreement;
  Engine::Ref<Engine::Button> btnPrivacy;

  static bool IsAgreement();
  static void SetIsAgreement(bool value);

  /// The start button's action.
  void StartGame();

 protected:
  void OnWake() override;
  void OnInit() override;
  void OnDestroy() override;

 private:
  static Engine::Routine StartRoutineBody(Engine::Ref<StartView> self);
  void OpenPage(const std::string& url);

  Engine::Tween _loadingTween;
};

}  // namespace Components
