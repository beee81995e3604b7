/*
 * Fills the type catalogue with the UI components, each under the qualified name by which content
 * refers to it. Changing one of these strings breaks content that uses the old name.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/content/type_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Engine {

void RegisterUiTypes() {
  auto& c = TypeCatalogue::Get();
  c.Register<RectTransform>("Engine::RectTransform");
  c.Register<Canvas>("Engine::Canvas");
  c.Register<CanvasGroup>("Engine::CanvasGroup");
  c.Register<RectMask>("Engine::RectMask");
  c.Register<Graphic>("Engine::Graphic");
  // The second type argument is the base component. In this list a base is registered before the
  // types that name it; keep that order when adding one.
  c.Register<UiImage, Graphic>("Engine::UiImage");
  c.Register<Text, Graphic>("Engine::Text");
  c.Register<Button>("Engine::Button");
  c.Register<Toggle, Button>("Engine::Toggle");
  c.Register<InputField>("Engine::InputField");
  c.Register<ScrollRect>("Engine::ScrollRect");
  c.Register<LayoutElement>("Engine::LayoutElement");
  // Abstract, since PreferredSize and Arrange are pure virtual: it stands here as the base of the
  // concrete groups.
  c.Register<LayoutGroup>("Engine::LayoutGroup");
  c.Register<LinearLayoutGroup, LayoutGroup>("Engine::LinearLayoutGroup");
  c.Register<HorizontalLayoutGroup, LinearLayoutGroup>("Engine::HorizontalLayoutGroup");
  c.Register<VerticalLayoutGroup, LinearLayoutGroup>("Engine::VerticalLayoutGroup");
  c.Register<GridLayoutGroup, LayoutGroup>("Engine::GridLayoutGroup");
  c.Register<ContentSizeFitter>("Engine::ContentSizeFitter");
}

}  // namespace Engine
