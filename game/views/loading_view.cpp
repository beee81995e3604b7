#include "game/views/loading_view.h"

#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "framework/core/reference_collector.h"

namespace Components {

LoadingView::LoadingView()
    : _texts{
          "要是战斗感觉吃力，记得去铁匠铺多多升级装备。",
          "多和身边的NPC互动，说不定会触发隐藏任务。",
          "闲游的商人一般都比较富有，找到他们会有惊喜。",
          "森林之主是一头巨大野猪，在森中守护者的指引下成了森林的主宰。",
          "森中守护者的本体是一只鹿，但没有人知道它多少岁了。",
          "乱世之中，一身好的本领永远是你的底气。",
          "你拥有武神的祝福，在战斗中击败敌人可以领悟到新的技能。",
          "你所拥有的武神技能，会在你回到主城的时候消失。",
          "如果进入了冒险场景，就不可以再切换装备了哦！",
          "打造装备累计一定次数，可能会有锻造暴击！",
          "如果想离开当前的场景，驿站会是最方便的地方。",
          "注意的你的攻击速度，适当的进攻节奏才可以输出最大化。",
          "毒雾花妖平时会隐藏成毒雾花的样子，请小心！",
          "毒雾花累计受到踩踏或者攻击6次就会盛开，注意这点可以帮你消灭敌人。",
          "装备每升级10次会提升1次附加属性，最多4次。",
      } {}

std::string LoadingView::CurrentTip() const { return _tipText ? _tipText->text : std::string(); }

void LoadingView::OnWake() {
  Form::OnWake();
  if (auto* rc = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>()) {
    _icon = rc->GetSceneObject("Icon");
    _tipText = rc->GetComponent<Engine::Text>("TipText");
  }
}

void LoadingView::OnInit() {
  Form::OnInit();
  StartRoutine(TipRoutine(Engine::Ref<LoadingView>(this)));
  if (_icon) _tween = Engine::RotateZ(*_icon, -360, 2).SetLoops(-1).SetUnscaled();
}

void LoadingView::OnDestroy() {
  _tween.Kill(false);
  Form::OnDestroy();
}

Engine::Routine LoadingView::TipRoutine(Engine::Ref<LoadingView> self) {
  while (self && !self->_texts.empty()) {
    const int index = self->GetWorld().GetRandom().Range(0, static_cast<int>(self->_texts.size()));
    if (self->_tipText) self->_tipText->SetPlainText(self->_texts[index]);
    co_await Engine::WaitUnscaledSeconds(kTipSeconds);
  }
}

}  // namespace Components
